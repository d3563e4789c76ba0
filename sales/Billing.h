// Billing: the sales-invoice window (menu T03, "Sales Invoice"). An invoice is
// keyed line by line — or built from a sales order not yet invoiced (the order
// button btnSO), whose down payment it then carries — with its tax rate and
// cash-on-delivery mark (chkCOD); saved, cancelled, deleted, paid and un-paid
// through InvoiceStore and the receipt dialog (Bayar); shown again by its
// number or found with Find (InvoiceQueries: one row per invoice with its
// latest packing and delivery dates; "Remain Greater Than" reads
// Invoice.PcsSisa); and printed as "InvoiceLumerak", every print after the
// first marked "REPRINT". The search frame has two modes (ModeCari): a row
// taken in order mode copies the order in (takeSearchRow). A cancel given up
// in the box of a conflict with another workstation leaves the cancel frame
// open as typed.
// The window's screen mechanics are SalesDocumentScreen's with the invoice's
// settings (its own date and time boxes, no customer P.O. or Letter, "&Cancel
// Bill" / "&Delete Bill"); this class shows, finds and gathers, hands the store
// lines priced by LinePricing::storedLine, and reads only the print's
// statement itself. Paid and Print go through replaceable callables so tests
// can stand in for the dialog and the preview.
#pragma once

#include "report/ReportRequest.h"
#include "sales/InvoiceQueries.h"
#include "sales/InvoiceStore.h"
#include "sales/SalesDocumentScreen.h"

#include <functional>

namespace lumerak {

class Billing : public SalesDocumentScreen {
    Q_OBJECT
public:
    explicit Billing(const ScreenContext &context, QWidget *parent = nullptr);
    ~Billing() override;

    static SalesDocumentSettings invoiceSettings();

    // Header boxes of the invoice: its own date and time, and the source order's number, date and time.
    QLineEdit *TxtNoInvoice() const { return numberBox(); }
    QDateEdit *TxtTglInvoice() const { return SalesDocumentScreen::TxtTglSalesOrder(); }
    QDateTimeEdit *txtJamInvoice() const { return SalesDocumentScreen::txtJamSalesOrder(); }
    QLineEdit *TxtNoSalesOrder() const { return m_noSO; }
    QDateEdit *TxtTglSalesOrder() const { return m_tglSO; }
    QDateTimeEdit *txtJamSalesOrder() const { return m_jamSO; }
    QCheckBox *chkCOD() const { return m_chkCOD; }
    QToolButton *btnSO() const { return m_btnSO; }

    // Form state
    int ModeCOD() const { return m_modeCOD; }   // 1 cash on delivery ticked, 2 not
    int ModeCari() const { return m_modeCari; } // 1 the search finds orders, 0 invoices
    double JumBayar() const { return totals().bayar; }

    // The invoice on screen as the store is handed it.
    InvoiceHeader gatherHeader() const;
    QList<InvoiceLine> gatherLines();

    // The order button and leaving the order-number box.
    void btnSOClick();
    void noSalesOrderLeft();
    // Copies the order of that number into the invoice being keyed.
    void SalinData(const QString &noSO);

    bool CetakData(const QString &number) override;

    // The invoice print: number, reprint mark and the window's print right.
    static ReportRequest printRequest(const QString &number, bool reprint, bool printRight);

    // How Paid reaches the receipt dialog and how Print shows its report
    // (tests put their own in place). The printer returns true once the report was produced.
    using PaymentDialog = std::function<void(Db &db, const QString &number, const QString &kodeCus,
                                             const QString &namaCus, const Rights &rights)>;
    using Printer = std::function<bool(Db &db, const ReportRequest &request)>;
    void setPaymentDialog(PaymentDialog dialog) { m_payment = std::move(dialog); }
    void setPrinter(Printer printer) { m_printer = std::move(printer); }

protected:
    void SetBahasa() override;
    void BlankForm() override;
    QString NomorDokumen() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    QStringList searchCriteria() const override;
    int searchNumberColumn() const override { return 2; }
    bool searchValueOk(int criterion, const QString &value) override;
    void CariData(int criterion, const QString &value) override;
    void searchHeadings() override;
    bool takeSearchRow(int row) override;
    void CetakLaporan() override;
    bool documentExists(const QString &number) override;
    void paidCommand() override;
    void cancelCommand() override;
    void processCancel() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InvoiceQueries &queries();
    InvoiceStore store();
    void setSearchMode(int mode);
    void setCOD(bool ticked, bool runHandler);

    std::unique_ptr<InvoiceQueries> m_queries;
    QLineEdit *m_noSO;
    QDateEdit *m_tglSO;
    QDateTimeEdit *m_jamSO;
    QCheckBox *m_chkCOD;
    QToolButton *m_btnSO;
    int m_modeCOD = 2;
    int m_modeCari = 0;
    bool m_payAfterSave = false;
    PaymentDialog m_payment;
    Printer m_printer;
};

} // namespace lumerak
