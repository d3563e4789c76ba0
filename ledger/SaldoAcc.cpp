/*
 * Screen T16 shows and edits the active period's balance rows held in BalanceStore, through five
 * labelled boxes and a grid. Showing a row records the three amounts in m_figures. Save then
 * passes setAmounts only the amounts typed since the row was shown, and each store result is
 * mapped to a message or to a refresh. After a refusal, followOpenPeriod reloads the account's
 * open-period row and the grid.
 */
#include "ledger/SaldoAcc.h"
#include "core/TypedNumber.h"
#include "core/TextLimit.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/Helpers.h"
#include "core/Prompter.h"
#include "core/ScreenRegistry.h"
#include "ledger/LedgerPrint.h"
#include "report/CetakLaporan.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace lumerak {

// Registers a factory under "T16" that builds the window from its ScreenContext.
LUMERAK_REGISTER_SCREEN("T16", [](const ScreenContext &c) -> QWidget * { return new SaldoAcc(c); })

namespace {
const char *const kNotFound = "This Account is not detail...";
const char *const kNotDetailEdit = "This Account is not details account ... ";
const char *const kNotDetailDelete = "This record is not detail account...";
const char *const kCannotDelete = "This account can not be deleted ...";
} // namespace

SaldoAcc::SaldoAcc(const ScreenContext &context, QWidget *parent)
    : MasterScreen(context, parent)
    , m_store(*context.db)
{
    setObjectName(QStringLiteral("SaldoAcc"));
    auto *grid = new QGridLayout(dataArea());
    auto line = [this](const QString &name) {
        auto *e = new QLineEdit(dataArea());
        e->setObjectName(name);
        return e;
    };
    m_kode = line(QStringLiteral("TxtKodeAcc"));
    TextLimit::fit(m_kode, 4);
    m_nama = line(QStringLiteral("TxtNamaAcc"));
    m_nama->setReadOnly(true); // shown, never stored here
    m_awal = line(QStringLiteral("TxtSaldoAwal"));
    m_akhir = line(QStringLiteral("TxtSaldoAkhir"));
    m_anggaran = line(QStringLiteral("txtAnggaran"));
    for (QLineEdit *e : {m_awal, m_akhir, m_anggaran})
        TextLimit::fitNumber(e);
    for (QLineEdit *e : {m_awal, m_akhir, m_anggaran})
        e->setAlignment(Qt::AlignRight);
    // Box i sits in grid row i beside Label(i+1); SetBahasa's captions follow this same order.
    QLineEdit *boxes[5] = {m_kode, m_nama, m_awal, m_akhir, m_anggaran};
    for (int i = 0; i < 5; ++i) {
        m_labels[i] = new QLabel(dataArea());
        m_labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(boxes[i], i, 1);
    }
    grid->setColumnStretch(2, 1);

    setCodeField(m_kode, true);
    // Edit takes any code; Save tells a code without a row of the period.
    MasterSettings s = settings();
    s.editNeedsRecord = false;
    // Edit with a code lacking a row, and a later NotFound from the store, both show this same
    // text.
    s.notFoundText = QLatin1String(kNotFound);
    setSettings(s);
    addField(m_awal);
    addField(m_akhir);
    addField(m_anggaran);
}

void SaldoAcc::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    const QStringList en = {QStringLiteral("Account ID"), QStringLiteral("Account Name"),
                            QStringLiteral("Beginning Balance"), QStringLiteral("Current Balance"),
                            QStringLiteral("Budget")};
    const QStringList in = {QStringLiteral("Kode Akun"), QStringLiteral("Nama Akun"), QStringLiteral("Saldo Awal"),
                            QStringLiteral("Saldo Akhir"), QStringLiteral("Anggaran")};
    // The same five captions name the grid's columns, matching the five items LoadGrid puts in
    // each row.
    const QStringList &captions = id ? in : en;
    for (int i = 0; i < 5; ++i)
        m_labels[i]->setText(captions.at(i));
    setGridColumns(captions);
}

Rights SaldoAcc::toolbarCommands() const
{
    // Starts from every command and turns off Add and View only.
    Rights r = Rights::all();
    r.add = false;  // rows come from the chart of accounts and the closing
    r.view = false; // the list is the search
    return r;
}

QWidget *SaldoAcc::firstField() const
{
    return m_awal;
}

bool SaldoAcc::codeExists(const QString &code)
{
    // Only the active period counts: a code whose row exists in another period reads as absent.
    return m_store.find(AppState::instance().PeriodeAktif, code).has_value();
}

void SaldoAcc::showRow(const BalanceStore::Row &row)
{
    m_kode->setText(row.kodeAcc);
    m_nama->setText(row.namaAcc);
    showFigures(Formats::amount(row.saldoAwal), Formats::amount(row.saldoAkhir), Formats::amount(row.anggaran));
}

void SaldoAcc::showFigures(const QString &awal, const QString &akhir, const QString &anggaran)
{
    m_awal->setText(awal);
    m_akhir->setText(akhir);
    m_anggaran->setText(anggaran);
    // Remembering the shown text lets typed() tell later whether the user changed a box.
    for (QLineEdit *e : {m_awal, m_akhir, m_anggaran})
        m_figures.remember(e);
}

void SaldoAcc::followOpenPeriod()
{
    // The code being edited wins over the box text, so the follow-up concerns the account the
    // refused save was for.
    const QString code = editedCode().isEmpty() ? m_kode->text() : editedCode();
    const auto row = m_store.find(AppState::instance().PeriodeAktif, code);
    // With no row in the open period, the amounts follow 0 and the name is cleared.
    m_figures.follow(m_awal, Formats::amount(row ? row->saldoAwal : 0));
    m_figures.follow(m_akhir, Formats::amount(row ? row->saldoAkhir : 0));
    m_figures.follow(m_anggaran, Formats::amount(row ? row->anggaran : 0));
    m_nama->setText(row ? row->namaAcc : QString());
    // Reloads the list so it shows the open period's rows.
    LoadGrid();
}

bool SaldoAcc::CetakData()
{
    // With no row for the code, it returns false and the boxes stay as they are.
    const auto row = m_store.find(AppState::instance().PeriodeAktif, m_kode->text());
    if (!row)
        return false;
    showRow(*row);
    return true;
}

void SaldoAcc::codeLookUp()
{
    if (m_kode->text().trimmed().isEmpty())
        return;
    // The zeros go through showFigures, so they count as shown, not typed; the base lookup is
    // skipped.
    if (!codeExists(m_kode->text())) {
        // A code without a row in the period: nothing to show.
        m_nama->clear();
        const QString zero = QStringLiteral("0");
        showFigures(zero, zero, zero);
        return;
    }
    MasterScreen::codeLookUp();
}

bool SaldoAcc::validate()
{
    for (QLineEdit *e : {m_awal, m_akhir, m_anggaran}) {
        double v = 0;
        // The first box that is not a plain number stops validation; the value read is discarded.
        if (!ReadNumberBox(e, &v)) // a plain number, else told
            return false;
    }
    return true;
}

bool SaldoAcc::RekamData2()
{
    // Without the edit right, the save fails with no message.
    if (!rights().edit)
        return false;
    const AppState &a = AppState::instance();
    double awal = 0, akhir = 0, anggaran = 0;
    // All three boxes are read, typed or not, so one bad box stops the save before anything is
    // written.
    if (!ReadNumberBox(m_awal, &awal) || !ReadNumberBox(m_akhir, &akhir) || !ReadNumberBox(m_anggaran, &anggaran))
        return false;
    const QString periode = a.PeriodeAktif;
    // A box the user did not type in since the row was shown keeps the
    // figure stored when the unit runs (another window may have posted).
    const auto typed = [this](const QLineEdit *box, double v) {
        // Shown 1,000 / 1,000 / 0 with only the budget changed to 500, setAmounts gets (none,
        // none, 500).
        return m_figures.typed(box) ? std::optional<double>(v) : std::nullopt;
    };
    switch (m_store.setAmounts(m_kode->text(), typed(m_awal, awal), typed(m_akhir, akhir), typed(m_anggaran, anggaran),
                               periode, a.KodeAccLabaBerjalan)) {
    case BalanceStore::Result::Saved:
        return true;
    case BalanceStore::Result::NotFound:
        Prompter::get().tell(QLatin1String(kNotFound), a.NamaAplikasi);
        return false;
    case BalanceStore::Result::NotDetail:
        Prompter::get().tell(QLatin1String(kNotDetailEdit), a.NamaAplikasi);
        return false;
    // Every other result lands here, including a save refused because the month was closed
    // meanwhile.
    default:
        // Refused by a closing made meanwhile: the open period's row, as typed.
        ShownFigures::followAfterRefusal(periode, [this] { followOpenPeriod(); });
        return false;
    }
}

bool SaldoAcc::HapusData()
{
    // Without the delete right, nothing is removed and no message is shown.
    if (!rights().hapus)
        return false;
    const AppState &a = AppState::instance();
    switch (m_store.remove(m_kode->text(), a.PeriodeAktif)) {
    case BalanceStore::Result::Deleted:
        // The code box is cleared once the row is gone.
        m_kode->clear();
        return true;
    case BalanceStore::Result::NotFound:
        Prompter::get().tell(QLatin1String(kNotFound), a.NamaAplikasi);
        return false;
    case BalanceStore::Result::NotDetail:
        Prompter::get().tell(QLatin1String(kNotDetailDelete), a.NamaAplikasi);
        return false;
    case BalanceStore::Result::HasBalance:
    // A row holding a balance and an account still in the chart get the same message.
    case BalanceStore::Result::InChart:
        Prompter::get().tell(QLatin1String(kCannotDelete), a.NamaAplikasi);
        return false;
    default:
        // Any other result fails without a message here.
        return false;
    }
}

void SaldoAcc::LoadGrid()
{
    QStandardItemModel *model = gridModel();
    // Clearing first keeps repeated loads from stacking duplicate rows.
    model->removeRows(0, model->rowCount());
    for (const BalanceStore::Row &r : m_store.rows(AppState::instance().PeriodeAktif)) {
        QList<QStandardItem *> line;
        line.append(new QStandardItem(r.kodeAcc));
        line.append(new QStandardItem(r.namaAcc));
        for (double v : {r.saldoAwal, r.saldoAkhir, r.anggaran}) {
            auto *item = new QStandardItem(Formats::amount(v));
            // Amounts are right-aligned, as in the edit boxes.
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line.append(item);
        }
        model->appendRow(line);
    }
}

ReportRequest SaldoAcc::printRequest() const
{
    // The store's request for the active period, plus the header lines and this window's print
    // right.
    return LedgerPrint::withHeaders(BalanceStore::printRequest(AppState::instance().PeriodeAktif), rights().print);
}

void SaldoAcc::CetakLaporan()
{
    // Without the print right, nothing is printed.
    if (!rights().print)
        return;
    lumerak::CetakLaporan::launchOrTell(db(), printRequest(), this);
}

} // namespace lumerak
