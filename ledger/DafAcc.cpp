/*
 * Maintains the chart of accounts: a form of code, name, debit/credit side and detail tick above a
 * list of every account, on the MasterScreen flow. Reads and writes go through the AccountStore
 * m_store, whose save and delete results this screen turns into messages. Typing a four-character
 * code shows its class and, for a new code, proposes the class's normal side and the detail tick.
 * The list serves as the search, and Enter takes a row. Adding, editing, deleting and printing
 * each check their right first.
 */
#include "ledger/DafAcc.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/AccountCode.h"
#include "ledger/LedgerPrint.h"
#include "report/CetakLaporan.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F11", [](const ScreenContext &c) -> QWidget * { return new DafAcc(c); })

namespace {
// Used both by the live check as the side is typed and by validate at save.
const char *const kSideMessage = "Enter D for Debit Account or C for Credit Account ";
const char *const kCannotDelete = "This account can not be deleted...";
const char *const kInUse =
    "This account is in use: only its name can be changed, not its [D]ebit/[C]redit side or Details Account...";
const char *const kBadCode =
    "Invalid account code: four digits, the first the class 1 to 8, zeros only at the end (1000, 1100, 1110, 1111)...";
} // namespace

DafAcc::DafAcc(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("DafAcc"));
    auto *grid = new QGridLayout(dataArea());
    auto label = [this](const QString &name, const QString &text) {
        auto *l = new QLabel(text, dataArea());
        l->setObjectName(name);
        return l;
    };
    m_lblKode = label(QStringLiteral("LblKode"), QStringLiteral("Code"));
    m_lblNama = label(QStringLiteral("LblNama"), QStringLiteral("Account Name"));
    m_lblDK = label(QStringLiteral("LblDK"), QStringLiteral("[D]ebit/[C]redit"));
    // Shows the class name of the typed code; showClass fills and clears it.
    m_kelas = label(QStringLiteral("lblKelAcc"), QString());
    m_kelas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_kode = new QLineEdit(dataArea());
    m_kode->setObjectName(QStringLiteral("TxtKodeAcc"));
    // Four characters, the length that showClass, codeLookUp and NomorKode wait for.
    TextLimit::fit(m_kode, 4);
    m_nama = new QLineEdit(dataArea());
    m_nama->setObjectName(QStringLiteral("TxtNamaAcc"));
    TextLimit::fit(m_nama, 50);
    m_dk = new QLineEdit(dataArea());
    m_dk->setObjectName(QStringLiteral("txtDK"));
    TextLimit::fit(m_dk, 1);
    m_dk->setMaximumWidth(40);
    m_detail = new QCheckBox(QStringLiteral("Details Account"), dataArea());
    m_detail->setObjectName(QStringLiteral("Check1"));

    grid->addWidget(m_lblKode, 0, 0);
    grid->addWidget(m_kode, 0, 1);
    grid->addWidget(m_kelas, 0, 2);
    grid->addWidget(m_lblNama, 1, 0);
    grid->addWidget(m_nama, 1, 1, 1, 2);
    grid->addWidget(m_lblDK, 2, 0);
    grid->addWidget(m_dk, 2, 1, Qt::AlignLeft);
    grid->addWidget(m_detail, 3, 1);
    grid->setColumnStretch(2, 1);

    setCodeField(m_kode, true);
    addField(m_nama);
    addField(m_dk);
    addField(m_detail);

    // Every code change, typed or set by CetakData, refreshes the class label and, when adding,
    // the proposed side.
    connect(m_kode, &QLineEdit::textChanged, this, [this] { showClass(); });
    // Names and sides are typed in capitals, as the chart keeps them.
    connect(m_nama, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            // The cursor is put back so that typing in the middle of the name does not jump to its
            // end.
            const int pos = m_nama->cursorPosition();
            m_nama->setText(t.toUpper());
            m_nama->setCursorPosition(pos);
        }
    });
    // The side is capitalised and checked on each keystroke, so anything other than D or C is
    // cleared at once.
    connect(m_dk, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper())
            m_dk->setText(t.toUpper());
        sideCheck();
    });
    // Lets eventFilter see the keys pressed on the list.
    grdCari()->installEventFilter(this);
}

void DafAcc::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    m_lblKode->setText(id ? QStringLiteral("Kode") : QStringLiteral("Code"));
    m_lblNama->setText(id ? QStringLiteral("N a m a") : QStringLiteral("Account Name"));
    m_detail->setText(id ? QStringLiteral("Akun Detil") : QStringLiteral("Details Account"));
    if (id)
        setGridColumns({QStringLiteral("KODE"), QStringLiteral("N a m a  A k u n"), QStringLiteral("D/C"),
                        QStringLiteral("Tipe"), QStringLiteral("Level")});
    else
        setGridColumns({QStringLiteral("CODE"), QStringLiteral("Account Name"), QStringLiteral("D/C"),
                        QStringLiteral("Types"), QStringLiteral("Level")});
    // The widths are set again after setGridColumns names the columns; the Level column keeps its
    // own width.
    grdCari()->setColumnWidth(0, 75);
    grdCari()->setColumnWidth(1, 484);
    grdCari()->setColumnWidth(2, 27);
    grdCari()->setColumnWidth(3, 75);
}

Rights DafAcc::toolbarCommands() const
{
    Rights r = Rights::all();
    r.view = false; // the list below is the search: there is no Find
    return r;
}

void DafAcc::BlankForm()
{
    MasterScreen::BlankForm();
    // The class label is not registered with addField, so it is cleared here.
    m_kelas->clear();
}

void DafAcc::showClass()
{
    const QString code = m_kode->text();
    // Under four characters no class is shown, and the side and tick are left as they are.
    if (code.size() < 4) {
        m_kelas->clear();
        return;
    }
    const int cls = AccountCode::accountClass(code.trimmed());
    m_kelas->setText(AccountCode::className(cls));
    // A new account gets its class's normal side, and the detail tick when its
    // code has no zero (a code ending in zeros heads the accounts below it).
    if (ModeForm() == Adding && !m_store.exists(code)) {
        m_dk->setText(AccountCode::normalSide(cls));
        m_detail->setChecked(!code.trimmed().left(4).contains(QLatin1Char('0')));
    }
}

void DafAcc::sideCheck()
{
    const QString side = m_dk->text().trimmed().toUpper();
    // An empty field is allowed so it can be cleared while typing. For example, "x" becomes "X",
    // is cleared and the message is shown.
    if (m_dk->text().isEmpty() || side == QLatin1String("D") || side == QLatin1String("C"))
        return;
    m_dk->clear();
    Prompter::get().tell(QLatin1String(kSideMessage), AppState::instance().NamaAplikasi);
}

void DafAcc::codeLookUp()
{
    // A short code in Browse blanks the form so that no earlier account stays shown; in the other
    // modes typing simply goes on.
    if (m_kode->text().size() < 4) {
        if (ModeForm() == Browse)
            BlankForm();
        return;
    }
    // After the lookup the class label is refreshed, and while adding or editing the cursor moves
    // on to the name.
    MasterScreen::codeLookUp();
    showClass();
    if (ModeForm() != Browse)
        m_nama->setFocus();
}

bool DafAcc::codeExists(const QString &code)
{
    return m_store.exists(code);
}

bool DafAcc::CetakData()
{
    // An unknown code returns false and leaves the form as typed; otherwise every field, the code
    // included, takes its stored value.
    const auto a = m_store.find(m_kode->text());
    if (!a)
        return false;
    m_kode->setText(a->kodeAcc);
    m_nama->setText(a->namaAcc);
    m_dk->setText(a->dk);
    m_detail->setChecked(a->detail);
    showClass();
    return true;
}

QString DafAcc::NomorKode()
{
    // New keeps a free code the user has already typed. The field is emptied
    // so that setting the code again proposes the class's side and detail tick.
    const QString typed = m_kode->text().trimmed();
    // For example, a typed free "1234" is returned and the field is emptied, so setting it again
    // fires showClass. A taken code or one of another length returns empty.
    m_kode->clear();
    if (typed.size() == 4 && !m_store.exists(typed))
        return typed;
    return QString();
}

bool DafAcc::validate()
{
    const AppState &a = AppState::instance();
    const QString code = m_kode->text().trimmed();
    // The checks run code, then name, then side. Only the first failure is told and focused, so
    // one problem is reported at a time.
    if (!AccountCode::isValid(code)) {
        Prompter::get().tell(QLatin1String(kBadCode), a.NamaAplikasi);
        m_kode->setFocus();
        return false;
    }
    if (m_nama->text().trimmed().isEmpty()) {
        // The message uses the label's current text, so it follows the language SetBahasa chose.
        Prompter::get().tell(a.PesanIsikan + m_lblNama->text() + QStringLiteral("..."), a.NamaAplikasi);
        m_nama->setFocus();
        return false;
    }
    const QString side = m_dk->text().trimmed().toUpper();
    if (side != QLatin1String("D") && side != QLatin1String("C")) {
        Prompter::get().tell(QLatin1String(kSideMessage), a.NamaAplikasi);
        m_dk->setFocus();
        return false;
    }
    return true;
}

bool DafAcc::writeAccount()
{
    AccountStore::Account acc;
    acc.kodeAcc = m_kode->text();
    acc.namaAcc = m_nama->text();
    acc.dk = m_dk->text();
    acc.detail = m_detail->isChecked();
    // The store gets the active period and the current-profit account along with the account, and
    // answers with one result per outcome.
    switch (m_store.save(acc, AppState::instance().PeriodeAktif, AppState::instance().KodeAccLabaBerjalan)) {
    case AccountStore::SaveResult::Saved:
        return true;
    case AccountStore::SaveResult::BadCode:
    case AccountStore::SaveResult::BadSide:
    case AccountStore::SaveResult::NoName:
        // Running the form checks again shows the message for the field that failed and focuses
        // it.
        validate(); // tells which
        return false;
    case AccountStore::SaveResult::InUse:
        Prompter::get().tell(QLatin1String(kInUse), AppState::instance().NamaAplikasi);
        // Reloading the stored account undoes the side or detail change the store refused.
        CetakData(); // back to what is stored
        return false;
    case AccountStore::SaveResult::Aborted:
        return false;
    }
    return false;
}

bool DafAcc::RekamData()
{
    // The add right is checked here as well, so saving is refused without it however this is
    // reached.
    if (!rights().add)
        return false;
    return writeAccount();
}

bool DafAcc::RekamData2()
{
    if (!rights().edit)
        return false;
    return writeAccount();
}

// An account that cannot go is told so at once; otherwise the question, and a
// No says whether the account had a (zero) row in the active period.
bool DafAcc::confirmDelete(const QString &code)
{
    const AppState &a = AppState::instance();
    const AccountStore::DeleteResult why = m_store.canDelete(code);
    // An unknown code gets the not-found message; every other refusal gets the generic one.
    if (why != AccountStore::DeleteResult::Deletable) {
        Prompter::get().tell(why == AccountStore::DeleteResult::NotFound ? a.PesanTidakAda : QLatin1String(kCannotDelete),
                             a.NamaAplikasi);
        return false;
    }
    if (Prompter::get().ask(Prompter::YesNo, Prompter::Question, QStringLiteral("Delete"), a.PesanHapus) ==
        Prompter::AnswerYes)
        return true;
    if (m_store.hasPeriodRow(code, a.PeriodeAktif))
        Prompter::get().tell(QStringLiteral("Cancel..."), a.NamaAplikasi, Prompter::NoIcon);
    else
        Prompter::get().tell(QStringLiteral("Canceled of process..."), a.NamaAplikasi, Prompter::Information);
    return false;
}

bool DafAcc::HapusData()
{
    if (!rights().hapus)
        return false;
    const AppState &a = AppState::instance();
    // The store checks again before it deletes. Deletable and Aborted return false without any
    // message.
    switch (m_store.remove(m_kode->text(), a.PeriodeAktif)) {
    case AccountStore::DeleteResult::Deleted:
        m_kode->clear();
        BlankForm();
        return true;
    case AccountStore::DeleteResult::NotFound:
        Prompter::get().tell(a.PesanTidakAda, a.NamaAplikasi);
        return false;
    case AccountStore::DeleteResult::HasBalance:
    case AccountStore::DeleteResult::HasJournal:
    case AccountStore::DeleteResult::HasChildren:
    case AccountStore::DeleteResult::UsedByMaster:
        Prompter::get().tell(QLatin1String(kCannotDelete), a.NamaAplikasi);
        return false;
    case AccountStore::DeleteResult::Deletable:
    case AccountStore::DeleteResult::Aborted:
        return false;
    }
    return false;
}

void DafAcc::LoadGrid()
{
    QStandardItemModel *model = gridModel();
    // The model is rebuilt on every load, with one row per account in the store's order. Its five
    // columns match SetBahasa's headings, and the detail flag shows as DETAIL or HEADER.
    model->removeRows(0, model->rowCount());
    for (const AccountStore::Account &acc : m_store.list()) {
        QList<QStandardItem *> line;
        for (const QString &text : {acc.kodeAcc, acc.namaAcc, acc.dk,
                                    acc.detail ? QStringLiteral("DETAIL") : QStringLiteral("HEADER"),
                                    Formats::plain(acc.level)})
            line.append(new QStandardItem(text));
        model->appendRow(line);
    }
}

ReportRequest DafAcc::printRequest() const
{
    ReportRequest r;
    r.reportName = QStringLiteral("DaftarAccount");
    r.sql = AccountStore::printSql();
    r.windowTitle = QStringLiteral("Chat of Account");
    // The print SQL comes from the store; withHeaders completes the request according to the print
    // right.
    return LedgerPrint::withHeaders(r, rights().print);
}

void DafAcc::CetakLaporan()
{
    if (!rights().print)
        return;
    // Runs the report or shows a message in place of the print.
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

bool DafAcc::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a row of the list takes it, as a double click does.
    if (watched == grdCari() && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter with no current row falls through to the base filter; returning true stops the key
        // from going further.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && grdCari()->currentIndex().isValid()) {
            gridRowTaken(grdCari()->currentIndex().row());
            return true;
        }
    }
    return MasterScreen::eventFilter(watched, event);
}

} // namespace lumerak
