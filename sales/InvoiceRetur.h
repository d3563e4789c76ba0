// InvoiceRetur: the sales-return window (menu T05, "Sales Return"). A return is
// entered against one sales invoice: New proposes the user's next number, the
// invoice's number (typed, or found with the invoice search) brings its
// customer, date, tax and the lines with something left to return, each
// offering all that is left; the user cuts the quantities down (0 up to what
// is left; "." sets a line to 0) and saves. A stored return is shown by its
// number or found with Find, deleted, and printed as "InvoiceRetur".
// Stored returns are never changed here. The window's screen mechanics are
// SalesDocumentScreen's; the books are SalesReturnStore's.
#pragma once

#include "documents/ReturnScreenParts.h"
#include "sales/SalesDocumentScreen.h"
#include "sales/SalesReturnSearch.h"
#include "sales/SalesReturnStore.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;

namespace lumerak {

class InvoiceRetur : public SalesDocumentScreen {
    Q_OBJECT
public:
    explicit InvoiceRetur(const ScreenContext &context, QWidget *parent = nullptr);
    ~InvoiceRetur() override;

    static SalesDocumentSettings returnSettings();

    QLineEdit *TxtReturID() const { return numberBox(); }
    QDateEdit *TxtTglRetur() const { return TxtTglSalesOrder(); }
    QLineEdit *TxtNoInvoice() const { return m_noInvoice; }
    QLineEdit *TxtTglInvoice() const { return m_tglInvoice; }
    QComboBox *Combo1() const { return m_reason; }
    QToolButton *bttnSearch() const { return m_bttnSearch; }
    // The lines as the window keeps them (parallel to the grid's rows).
    const QList<SalesReturnLine> &returnLines() const { return m_lines.lines(); }
    ReturnTotals returnTotals() const { return m_lines.totals(); }

    // Leaving the invoice number box while a return is keyed: the invoice taken over.
    void SalinData(const QString &noInvoice);
    // The invoice search (bttnSearch).
    void openInvoiceSearch();

    bool CetakData(const QString &number) override;

    // The return print of that number.
    // How Print shows its report (tests put their own in place); true once produced.
    using Printer = ReportPrinter;
    void setPrinter(Printer printer) { m_printer = std::move(printer); }

    // LineEditorHost: a line's quantity, from 0 up to what is left.
    std::optional<DocumentLine> lineForQuantity(int row, double qty) override;
    bool takeQuantity(int row, double qty) override;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    QString NomorDokumen() override;
    bool RekamData() override;
    bool HapusData(const QString &number) override;
    QStringList searchCriteria() const override;
    int searchNumberColumn() const override { return 2; }
    bool searchValueOk(int criterion, const QString &value) override;
    void CariData(int criterion, const QString &value) override;
    bool takeSearchRow(int row) override;
    void CetakLaporan() override;
    bool documentExists(const QString &number) override;
    void recomputeTotals() override;

private:
    SalesReturnStore store();
    void setReturnSearchCaptions();

    ReturnLineSet<SalesReturnStore, SalesReturnLine> m_lines;
    QLineEdit *m_noInvoice;
    QLineEdit *m_tglInvoice;
    QComboBox *m_reason;
    QToolButton *m_bttnSearch;
    ReturnSourceBox *m_source;
    bool m_invoiceSearch = false;
    Printer m_printer;
};

} // namespace lumerak
