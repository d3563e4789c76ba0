/*
 * Registers the vendor screen under menu code F01 and builds it from the partner screen's shared
 * boxes: code, contact rows, purchase terms, payables account, balance row and notes, each added
 * as a field and put in tab order. The settings switch listing and finding to the search frame,
 * ask with OK and Cancel when a box is left, and start a new record after a confirmed add. Search
 * rows come from SupplierStore over the signed-in branch. When a purchase document opened the
 * window, SupplierLookUpTarget decides that and receives the vendor handed back.
 */
#include "masterdata/fSupplier.h"
#include "core/AppState.h"
#include "core/Formats.h"
#include "core/ScreenRegistry.h"
#include "ledger/LedgerPrint.h"
#include "masterdata/SupplierLookUpTarget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace lumerak {

LUMERAK_REGISTER_SCREEN("F01", [](const ScreenContext &c) -> QWidget * { return new fSupplier(c); })

namespace {
// The settings the partner screen reads: a ten-character code, and a blank form after Cancel.
PartnerScreenSettings vendorSettings()
{
    PartnerScreenSettings p;
    MasterSettings &s = p.master;
    s.list = MasterSettings::List::SearchFrame;
    s.find = MasterSettings::Find::SearchFrame;
    s.codeWidth = 10;
    s.confirmOn = MasterSettings::ConfirmOnLeave;
    s.confirmButtons = Prompter::OkCancel;
    s.afterConfirmedAdd = MasterSettings::AfterConfirmedAdd::New;
    // While adding, a code that already exists is not told as the user types.
    s.tellExistingWhileAdding = false;
    s.cancelShows = MasterSettings::CancelShows::Blank;
    p.notesName = "txtket";
    p.notesScrollBar = true;
    p.accountClass = QLatin1Char('2');
    return p;
}

// The search criteria in the order the list offers them.
SupplierStore::Criterion criterionOf(int index)
{
    // Indices 0 to 3 follow the order SetBahasa gives the criteria; any other index, such as 4 or
    // a negative one, searches all.
    switch (index) {
    case 0: return SupplierStore::Criterion::Code;
    case 1: return SupplierStore::Criterion::Name;
    case 2: return SupplierStore::Criterion::Address;
    case 3: return SupplierStore::Criterion::Balance;
    default: return SupplierStore::Criterion::All;
    }
}
} // namespace

fSupplier::fSupplier(const ScreenContext &context, QWidget *parent)
    : PartnerScreenOf(context, vendorSettings(), &VendorRecord::kodeSup, &VendorRecord::namaSup, parent)
{
    setObjectName(QStringLiteral("fSupplier"));
    addRow(m_lblCode, m_kode);
    addContactRows();
    addRow(m_lblTerm, m_terms->row());
    addRow(m_lblAcc, m_kodeAcc);
    addRow(m_lblSaldo1, balanceRow());
    addRow(m_lblKet, m_ket);

    setCodeField(m_kode, true);
    for (QWidget *w : std::initializer_list<QWidget *>{m_nama, m_alamat[0], m_alamat[1], m_alamat[2], m_kota, m_telp,
                                                       m_fax, m_contax, m_jabatan, m_terms->nDis(), m_terms->nwDis(),
                                                       m_terms->nJTP(), m_kodeAcc, m_saldoAwal, m_saldoAkhir, m_ket})
        addField(w);
    // The same boxes as the fields above, in the order the rows are laid out, with the code first.
    tabOrder({m_kode, m_nama, m_alamat[0], m_alamat[1], m_alamat[2], m_kota, m_telp, m_fax, m_contax, m_jabatan,
              m_terms->nDis(), m_terms->nwDis(), m_terms->nJTP(), m_kodeAcc, m_saldoAwal, m_saldoAkhir, m_ket});
    // With ConfirmOnLeave set above, leaving the notes box is what asks before saving.
    setConfirmField(m_ket);
}

void fSupplier::SetBahasa()
{
    const bool id = AppState::instance().indonesian();
    auto t = [id](const char *en, const char *ind) { return QString::fromUtf8(id ? ind : en); };
    setSharedTexts();
    m_lblCode->setText(t("Vendor ID", "Kode"));
    m_lblName->setText(t("Vendor Name", "Nama"));
    m_lblZip->setText(t("Zip", "Kode Pos"));
    m_lblTerm->setText(t("Purchases Term", "Termin"));
    m_lblAcc->setText(t("Account Payable", "Akun Hutang"));
    m_lblSaldo1->setText(t("Beginning Balances", "Saldo Awal"));
    m_lblKet->setText(t("Notes", "Keterangan"));
    // Four columns, in the order searchRows fills each row: code, name, address, current balance.
    setGridColumns({t("Vendor ID", "Kode"), t("Vendor Name", "N a m a"), t("Address", "Alamat"),
                    t("Current Balances", "Saldo Akhir")});
    setSearchCriteria({t("Vendor ID", "Kode Suplier"), t("Vendor Name", "Nama Suplier"), t("Address", "Alamat"),
                       t("Balance", "Saldo")});
}

bool fSupplier::openedForDocument() const
{
    // No target means the window was not opened through a look-up, so it is not keying a document.
    const SupplierLookUpTarget *t = SupplierLookUpTarget::of(this);
    return t && t->keyingDocument();
}

void fSupplier::handBack(const LookedUpPartner &partner)
{
    SupplierLookUpTarget::handBack(this, partner);
}

void fSupplier::accountShown()
{
    // A vendor's account found: on to the beginning balance.
    if (ModeForm() != Browse && m_saldoAwal->isEnabled())
        m_saldoAwal->setFocus();
}

bool fSupplier::validate()
{
    // Trimmed, so a code of spaces only counts as missing.
    if (m_kode->text().trimmed().isEmpty())
        return missing(m_lblCode, m_kode);
    // The account is checked only after the amounts read without error.
    return amountsRead() && accountFits(SupplierStore::accountClasses());
}

QList<QStringList> fSupplier::searchRows(int criterion, const QString &value)
{
    QList<QStringList> rows;
    for (const SupplierStore::Vendor &v :
         m_store.search(criterionOf(criterion), value, AppState::instance().SesiKodeCabang))
        rows.append({v.kodeSup, v.namaSup, v.alamat1 + QLatin1Char(' ') + v.alamat2, Formats::wholeAmount(v.saldoAkhir)});
    return rows;
}

ReportRequest fSupplier::printRequest() const
{
    // The print right decides the headers that LedgerPrint adds to the store's request.
    return LedgerPrint::withHeaders(SupplierStore::printRequest(), rights().print);
}

} // namespace lumerak
