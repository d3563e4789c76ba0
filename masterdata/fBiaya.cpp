/*
 * Runs the expense item screen on MasterScreen's record flow. Each item has a code, an upper-case
 * description, a category, a ledger account (shown only while the general ledger is in use) and a
 * COGS flag. Categories come from JenisBiayaStore and are shown as "code | name". typed() reduces
 * the category and the account back to codes before BiayaStore saves them. The grid lists every
 * item with its category, and a clicked row loads that item through the code look-up.
 */
#include "masterdata/fBiaya.h"
#include "core/PickBox.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/Akuntansi.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/JenisBiayaStore.h"
#include "masterdata/LedgerAccount.h"
#include "masterdata/SetupOutcome.h"
#include "report/CetakLaporan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>

namespace lumerak {

// Each time "F08" is opened, a new fBiaya is built for the given context.
LUMERAK_REGISTER_SCREEN("F08", [](const ScreenContext &c) -> QWidget * { return new fBiaya(c); })

namespace {
// A category as the list shows it: the code padded to three, " | ", the name.
QString categoryText(const QString &code, const QString &name)
{
    // Code "A1" and name "Travel" give "A1  | Travel". A code longer than three is kept whole,
    // since leftJustified does not cut it by default.
    return code.leftJustified(3, QLatin1Char(' ')) + QStringLiteral(" | ") + name;
}
} // namespace

fBiaya::fBiaya(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("fBiaya"));
    // Apart from a click picking a grid row and a ten-character code, MasterSettings keeps its
    // defaults.
    MasterSettings s;
    s.gridPick = MasterSettings::GridPick::Click;
    s.codeWidth = 10;
    setSettings(s);

    auto *grid = new QGridLayout(dataArea());
    auto label = [this](const char *name) {
        auto *l = new QLabel(dataArea());
        l->setObjectName(QLatin1String(name));
        return l;
    };
    m_lblCode = label("LblCode");
    m_lblName = label("LblName");
    m_lblJenis = label("lblJenis");
    m_lblAcc = label("LblAcc");
    m_kode = new QLineEdit(dataArea());
    m_kode->setObjectName(QStringLiteral("txtKode"));
    m_kode->setMaximumWidth(140);
    m_nama = new QLineEdit(dataArea());
    m_nama->setObjectName(QStringLiteral("txtNama"));
    TextLimit::fit(m_nama, 50);
    m_jenis = new QComboBox(dataArea());
    m_jenis->setObjectName(QStringLiteral("TxtJenisBiaya"));
    m_jenis->setEditable(true);
    // What is typed is never added as a new list entry; the list holds only stored categories.
    m_jenis->setInsertPolicy(QComboBox::NoInsert);
    m_kodeAcc = new QComboBox(dataArea());
    m_kodeAcc->setObjectName(QStringLiteral("TxtKodeAcc"));
    m_kodeAcc->setEditable(true);
    m_kodeAcc->setInsertPolicy(QComboBox::NoInsert);
    PickBox::takesTypedCodes(m_jenis); // a typed code takes its category's entry
    PickBox::typedStays(m_kodeAcc);
    // The account editor's limit is fitted to the AccountTab code and name columns, and the
    // category editor's to the JenisBiaya columns.
    TextLimit::fitToPick(m_kodeAcc->lineEdit(), db(), QStringLiteral("AccountTab"), QStringLiteral("KodeAcc"), QStringLiteral("NamaAcc"));
    TextLimit::fitToPick(m_jenis->lineEdit(), db(), QStringLiteral("JenisBiaya"), QStringLiteral("KodeJenisBiaya"),
                         QStringLiteral("JenisBiaya"));
    m_cop = new QCheckBox(dataArea());
    m_cop->setObjectName(QStringLiteral("ChkCOP"));
    grid->addWidget(m_lblCode, 0, 0);
    grid->addWidget(m_kode, 0, 1);
    grid->addWidget(m_lblName, 1, 0);
    grid->addWidget(m_nama, 1, 1);
    grid->addWidget(m_lblJenis, 2, 0);
    grid->addWidget(m_jenis, 2, 1);
    grid->addWidget(m_lblAcc, 3, 0);
    grid->addWidget(m_kodeAcc, 3, 1);
    grid->addWidget(m_cop, 4, 1);
    grid->setColumnStretch(1, 1);

    setCodeField(m_kode, true);
    addField(m_nama);
    addField(m_jenis);
    addField(m_kodeAcc);
    addField(m_cop);
    // textEdited fires only for the user's typing, so the setText below does not retrigger it. The
    // position is saved before the text is replaced and then restored, because setText moves the
    // cursor.
    connect(m_nama, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = m_nama->cursorPosition();
            m_nama->setText(t.toUpper());
            m_nama->setCursorPosition(pos);
        }
    });
    if (QLineEdit *accEdit = m_kodeAcc->lineEdit())
        connect(accEdit, &QLineEdit::editingFinished, this, [this] { guarded([this] { accountLookUp(); }); });
    m_nama->installEventFilter(this);
}

void fBiaya::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    m_lblCode->setText(t("ID", "Kode"));
    m_lblName->setText(t("Description", "Deskripsi"));
    m_lblAcc->setText(t("Ladger Account", "Akun Ladger"));
    m_lblJenis->setText(t("Category", "Jenis"));
    m_cop->setText(t("Cek Cost of Goods Sold (COGS)", "Cek Sebagai Akun HPP"));
    // Two column groups: the category's two columns, then the item's four.
    const QString g1 = t("Category", "Jenis Biaya"), g2 = t("Cost Description", "Diskripsi Biaya");
    auto under = [](const QString &group, const QString &column) { return group + QLatin1Char('\n') + column; };
    setGridColumns({under(g1, t("ID", "Kode")), under(g1, t("Category", "Jenis")), under(g2, t("ID", "Kode")),
                    under(g2, t("Description", "Deskripsi")), under(g2, t("COGS", "HPP")),
                    under(g2, t("Ledger Account", "Akun Ladger"))});
    // Categories are reloaded every time the language is set.
    loadCategories();
}

void fBiaya::loadCategories()
{
    m_jenis->clear();
    // Built on db() for each load, so categories added on another screen show up the next time
    // this runs.
    for (const JenisBiayaStore::Category &c : JenisBiayaStore(db()).list())
        m_jenis->addItem(categoryText(c.kodeJenisBiaya, c.jenisBiaya));
    m_jenis->setCurrentIndex(-1);
}

void fBiaya::BlankForm()
{
    MasterScreen::BlankForm();
    // The account list is refilled only while the ledger is in use; otherwise the box stays empty
    // and hidden.
    const bool ledger = AppState::instance().ledgerInUse();
    m_lblAcc->setVisible(ledger);
    m_kodeAcc->setVisible(ledger);
    m_kodeAcc->clear();
    if (ledger)
        m_kodeAcc->addItems(Akuntansi::LoadAkunDetail(db()));
    m_kodeAcc->setCurrentIndex(-1);
    // Both calls are needed: index -1 drops the selection, and clearEditText empties what an
    // editable combo still shows.
    m_kodeAcc->clearEditText();
}

void fBiaya::formHidup()
{
    MasterScreen::formHidup();
    m_lblAcc->setVisible(AppState::instance().ledgerInUse());
    m_kodeAcc->setVisible(AppState::instance().ledgerInUse());
}

void fBiaya::formMati()
{
    MasterScreen::formMati();
    m_lblAcc->setVisible(AppState::instance().ledgerInUse());
    m_kodeAcc->setVisible(AppState::instance().ledgerInUse());
}

bool fBiaya::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool fBiaya::CetakData()
{
    const auto item = m_store.find(m_kode->text());
    if (!item)
        return false;
    m_kode->setText(item->kodeBiaya);
    m_nama->setText(item->diskripsi);
    QString category = item->kodeJenisBiaya;
    // The category appears as "code | name" only when it is found and its code is non-empty;
    // otherwise the raw stored code is shown.
    if (const auto c = JenisBiayaStore(db()).find(item->kodeJenisBiaya); c && !category.isEmpty())
        category = categoryText(c->kodeJenisBiaya, c->jenisBiaya);
    m_jenis->setCurrentIndex(-1);
    m_jenis->setEditText(category);
    m_cop->setChecked(item->cop);
    // Without the ledger the account box keeps the text from BlankForm.
    if (AppState::instance().ledgerInUse())
        m_kodeAcc->setEditText(LedgerAccount::displayOf(db(), item->kodeAcc));
    return true;
}

void fBiaya::accountLookUp()
{
    const QString text = m_kodeAcc->currentText().trimmed();
    // Nothing to do for an empty box or for text that already has a "|", which is the "code |
    // name" form.
    if (text.isEmpty() || text.contains(QLatin1Char('|')))
        return;
    m_kodeAcc->setEditText(LedgerAccount::displayOf(db(), text));
}

BiayaStore::Item fBiaya::typed() const
{
    BiayaStore::Item item;
    item.kodeBiaya = m_kode->text().trimmed();
    item.diskripsi = m_nama->text();
    // Both combos show "code | name", so codeOf() is applied to each before the item is built.
    item.kodeJenisBiaya = LedgerAccount::codeOf(m_jenis->currentText());
    item.kodeAcc = LedgerAccount::codeOf(m_kodeAcc->currentText());
    item.cop = m_cop->isChecked();
    return item;
}

bool fBiaya::validate()
{
    const AppState &s = AppState::instance();
    if (m_kode->text().trimmed().isEmpty()) {
        Prompter::get().tell(s.PesanIsikan + m_lblCode->text(), s.NamaAplikasi);
        m_kode->setFocus();
        return false;
    }
    // The account is checked only while the ledger is in use, against BiayaStore's account
    // classes.
    if (s.ledgerInUse() &&
        LedgerAccount::check(db(), typed().kodeAcc, BiayaStore::accountClasses()) != LedgerAccount::Check::Fits) {
        Prompter::get().tell(LedgerAccount::refusalText(), s.NamaAplikasi);
        m_kodeAcc->setFocus();
        return false;
    }
    return true;
}

// Returns true only for Saved. NoCode and AccountRefused rerun validate() to show the matching
// message and focus. A missing item and a missing category share the "not found" message.
bool fBiaya::tell(BiayaStore::SaveResult r)
{
    const AppState &s = AppState::instance();
    switch (r) {
    case BiayaStore::SaveResult::Saved: return true;
    case BiayaStore::SaveResult::NoCode:
    case BiayaStore::SaveResult::AccountRefused: validate(); return false;
    case BiayaStore::SaveResult::Duplicate: Prompter::get().tell(s.PesanSudahAda, s.NamaAplikasi); return false;
    case BiayaStore::SaveResult::NotFound:
    case BiayaStore::SaveResult::NoCategory: Prompter::get().tell(s.PesanTidakAda, s.NamaAplikasi); return false;
    case BiayaStore::SaveResult::Aborted: return false;
    }
    return false;
}

bool fBiaya::RekamData()
{
    if (!rights().add)
        return false;
    BiayaStore::Item item = typed();
    // A category that is not stored is refused unless the user answers OK; after that the item is
    // saved with an empty category code.
    if (!m_store.categoryExists(item.kodeJenisBiaya)) {
        // A new item may go without a category, when the user says so.
        if (Prompter::get().ask(Prompter::OkCancel, Prompter::Question, AppState::instance().NamaAplikasi,
                                categoryQuestion()) != Prompter::AnswerOk)
            return false;
        item.kodeJenisBiaya.clear();
    }
    return tell(m_store.RekamData(item, AppState::instance().ledgerInUse()));
}

bool fBiaya::RekamData2()
{
    if (!rights().edit)
        return false;
    BiayaStore::Item item = typed();
    // The code of the record being edited is used in place of the code box, so a change never
    // writes under a different code.
    item.kodeBiaya = editedCode();
    return tell(m_store.RekamData2(item, AppState::instance().ledgerInUse()));
}

bool fBiaya::deleteRefused()
{
    return SetupOutcome::refused(m_store.deletable(m_kode->text()));
}

bool fBiaya::HapusData()
{
    if (!rights().hapus)
        return false;
    // SetupOutcome turns the delete result into the message and the return value, with the "not
    // found" text supplied here.
    return SetupOutcome::deleted(m_store.remove(m_kode->text()), AppState::instance().PesanTidakAda);
}

void fBiaya::LoadGrid()
{
    QList<QStringList> rows;
    // Each row follows the six grid columns set in SetBahasa(): category code and name, then item
    // code, description, COGS flag ("-1" or "0") and account code.
    for (const BiayaStore::Row &r : m_store.list())
        rows.append({r.item.kodeJenisBiaya, r.jenisBiaya, r.item.kodeBiaya, r.item.diskripsi,
                     r.item.cop ? QStringLiteral("-1") : QStringLiteral("0"), r.item.kodeAcc});
    fillGridRows(rows);
}

void fBiaya::gridRowTaken(int row)
{
    // The item's code is the third column, after the category's two.
    if (ModeForm() == Editing)
        return;
    // Ignored while editing, so a click cannot replace the record being changed. The code is read
    // from column 2 and loaded through the normal code look-up.
    m_kode->setText(gridModel()->index(row, 2).data().toString());
    codeLookUp();
}

QString fBiaya::NomorKode()
{
    return m_store.NomorKode();
}

ReportRequest fBiaya::printRequest() const
{
    return LedgerPrint::withHeaders(BiayaStore::printRequest(), rights().print);
}

void fBiaya::CetakLaporan()
{
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

bool fBiaya::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_nama && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && ModeForm() != Browse) {
        // Same as fBank: outside Browse, Esc in the name box cancels the entry inside guarded(),
        // and the key is consumed.
        guarded([this] { Cancel(); });
        return true;
    }
    return MasterScreen::eventFilter(watched, event);
}

} // namespace lumerak
