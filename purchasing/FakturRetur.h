// FakturRetur: the purchase-return window (menu T08, "Purchases Return").
// Goods go back to the vendor against one purchase invoice: New proposes the
// user's next number; the invoice's number (typed, or found with the invoice
// search) brings its vendor, date and tax — shown only — and one line per
// purchase batch with something left, each offering all that is left; the
// user cuts the quantities down (0 up to what is left; "." sets a line to 0)
// and saves. A stored return is shown by its number or found with Find,
// deleted (its effects taken back) and printed as "PORetur". Stored returns
// are never changed here. The screen mechanics are PurchaseDocumentScreen's,
// the invoice box and the quantities the return windows' shared parts
// (documents/ReturnScreenParts); the books are PurchaseReturnStore's.
#pragma once

#include "documents/ReturnScreenParts.h"
#include "purchasing/PurchaseDocumentScreen.h"
#include "purchasing/PurchaseReturnStore.h"

class QLineEdit;
class QToolButton;

namespace lumerak {

class FakturRetur : public PurchaseDocumentScreen {
    Q_OBJECT
public:
    explicit FakturRetur(const ScreenContext &context, QWidget *parent = nullptr);
    ~FakturRetur() override;

    static TradeDocumentSettings returnSettings();

    QLineEdit *TxtNoFaktur() const { return numberBox(); }
    QDateEdit *TxtTglFaktur() const { return dateBox(); }
    QLineEdit *TxtNoPO() const { return m_noPO; }
    QLineEdit *TxtTglPO() const { return m_tglPO; }
    QToolButton *bttnSearch() const { return m_bttnSearch; }
    // The window's entry mode: 0 while browsing, 1 while a return is keyed.
    int ModeRetur() const { return keying() ? 1 : 0; }
    // The lines as the window keeps them (parallel to the grid's rows).
    const QList<PurchaseReturnLine> &returnLines() const { return m_lines.lines(); }
    ReturnTotals returnTotals() const { return m_lines.totals(); }
    // The invoice whose batches the lines are (empty before one is taken over).
    QString takenInvoice() const { return m_taken; }

    // Leaving the invoice box while a return is keyed: the invoice taken over
    // (again only when the number changed).
    void SalinData(const QString &invoiceNo);
    // The invoice search (bttnSearch).
    void openInvoiceSearch();

    bool CetakData(const QString &number) override;
    void setPrinter(ReportPrinter printer) { m_printer = std::move(printer); }

    // LineEditorHost: a line's quantity, from 0 up to what is left.
    std::optional<DocumentLine> lineForQuantity(int row, double qty) override;
    bool takeQuantity(int row, double qty) override;

protected:
    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    QString NomorDokumen() override;
    bool validate() override;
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
    void recomputeTotals() override;

private:
    PurchaseReturnStore store();
    void buildHeader();
    void showInvoice(const PurchaseReturnInvoice &invoice);
    void setSearch(bool invoices);

    ReturnLineSet<PurchaseReturnStore, PurchaseReturnLine> m_lines;
    QString m_taken;    // the invoice taken over
    QString m_proposed; // the number New proposed
    bool m_invoiceSearch = false;
    QLineEdit *m_noPO;
    QLineEdit *m_tglPO;
    QToolButton *m_bttnSearch;
    ReturnSourceBox *m_source;
    ReportPrinter m_printer;
};

} // namespace lumerak
