// Billing: the sales-invoice window (menu T03, "Sales Invoice"). An invoice is
// keyed line by line — or built from a sales order not yet invoiced, whose down
// payment it then carries — with its tax rate and cash-on-delivery mark; saved,
// cancelled, deleted, paid and un-paid through InvoiceStore and the receipt
// dialog; shown again by its number or found with Find; and printed as
// "InvoiceLumerak", every print after the first marked "REPRINT".
// The window's screen mechanics are SalesDocumentScreen's; this class shows,
// finds and gathers, and holds no SQL.
//
// The invoice window `Billing` (T03) is the same screen with the invoice's settings: its own date
// and time boxes (`dateObjectName`, `timeObjectName`), no customer P.O. or delivery boxes
// (`orderHeaderFields`), no Letter (`letterCommand`), "&Cancel Bill" / "&Delete Bill"
// (`cancelCaption`, `deleteCaption`), a changed line written without the quantity check
// (`checkQuantityOnEdit`), and the number box's browse rule (`numberLeftInBrowse`: a stored number
// shown, an unknown one told and blanked). It adds the source order's boxes, `chkCOD` and the order
// button `btnSO`. It reads through `InvoiceQueries` (one invoice with its customer and lines, the
// invoice search — one row per invoice with its latest packing and delivery dates, found first on
// the invoice's and customer's own columns and only then reading the found rows' lines, order
// lines, packings and deliveries; "Remain Greater Than" reads `Invoice.PcsSisa`, the pieces left to
// deliver that the save, cancel, delivery and its undo keep (`sales/InvoiceRemain.h`) — and the
// print flags), copies an unbilled order in through `SalesOrderQueries::load` (the order's down
// payment becomes the invoice's `JumBayar`), hands the store `InvoiceHeader` + `InvoiceLine`s
// priced by `LinePricing::storedLine` (the same walk as the running totals), and writes only
// through `InvoiceStore` (save, cancel, remove, unpay, `markPrinted` once the report was produced).
// Its search frame has two modes (`ModeCari`): a row taken in order mode goes to the screen's
// `takeSearchRow` (a `DocumentScreen` hook) instead of being shown by number. Paid opens `Bayar`,
// Print the template "InvoiceLumerak"; both go through replaceable callables so tests can stand in
// for the dialog and the preview.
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
