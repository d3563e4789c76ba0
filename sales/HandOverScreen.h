// HandOverScreen: what the packing and delivery windows share. Both hand the
// goods of a saved sales invoice over in stages — a packing, a delivery — each
// stage a document of its own, with the quantity it hands over per invoice
// line. The window shows an invoice not handed over yet as it was billed, and
// one handed over with the latest of its documents in the document frame
// (FrameDO) and, per line, the quantity all its documents handed over
// (column 4, found by the line key). The hand-over command starts a new
// document with the lines that have something left, the line editor keys
// column 4 alone (0 to what is left, "." sets 0), Save stores it through the
// stage's store, Delete undoes the document shown, Find searches invoices or
// the orders waiting for the stage (PackingSearch), Print prints the stage's
// paper.
//
// A concrete window is the stage: it says how its store answers the four
// questions of the display and the start (handedOver, handedLines,
// latestDocument, startLines) and stores, undoes and prints; what differs
// besides (the hand-over command, the document's caption, the undo frame or a
// plain question, the search's criteria and waiting orders) is a
// HandOverSettings value.
//   class SalesMutation : public HandOverScreen { ... PackingStore ... };
#pragma once

#include "core/UnitOfWork.h"
#include "report/ReportRequest.h"
#include "sales/HandOverStore.h"
#include "sales/InvoiceQueries.h"
#include "sales/PackingSearch.h"
#include "sales/SalesDocumentScreen.h"

#include <optional>

class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QLineEdit;
class QToolButton;

namespace lumerak {

// A new document of the stage: the lines with something left (handed and
// handLimit: what is left), the number proposed, whether earlier documents exist.
struct HandOverStart {
    bool ok = false;
    QString message; // the refusal told
    QString proposal;
    bool earlier = false;
    QList<DocumentLine> lines;
    qint64 pieces = 0; // Qty x Qty2 over every line of the invoice
};

// The fields a grid line and a stage line share, in pairs: copy(grid's, stage's).
template <typename Line, typename StageLine, typename Copy>
void handOverFields(Line &l, StageLine &d, Copy &&copy)
{
    copy(l.kodeBrg, d.kodeBrg);
    copy(l.diskripsi, d.namaBrg);
    copy(l.qty, d.qty);
    copy(l.satuan, d.satuan);
    copy(l.gross, d.bruto);
    copy(l.disc, d.disc);
    copy(l.amount, d.total);
    copy(l.merk, d.itemMerk);
    copy(l.remark, d.itemRemark);
    copy(l.special, d.specialPrice);
    copy(l.panjang, d.panjang);
    copy(l.lebar, d.lebar);
    copy(l.faktor, d.qty2);
    copy(l.itemKe, d.itemKe);
    copy(l.itemTotal, d.itemTotal);
    copy(l.hargaAsli, d.originalPrice);
}

// A line of a stage's store (PackingLine, DeliveryLine: a HandOverLine) as
// the grid shows it, and back.
template <typename StoreLine> DocumentLine handOverLine(const StoreLine &d, double handed, double limit)
{
    DocumentLine l;
    handOverFields(l, d, [](auto &grid, const auto &stage) { grid = stage; });
    l.handed = handed;
    l.handLimit = limit;
    return l;
}

template <typename StoreLine> StoreLine storeLine(const DocumentLine &l)
{
    StoreLine d;
    handOverFields(l, d, [](const auto &grid, auto &stage) { stage = grid; });
    return d;
}

// A stage store's lines as the grid shows them: handed(line) the quantity
// all its documents handed over.
template <typename StoreLine, typename Handed>
QList<DocumentLine> handOverLines(const QList<StoreLine> &lines, Handed &&handed)
{
    QList<DocumentLine> out;
    for (const StoreLine &d : lines)
        out << handOverLine(d, handed(d), 0);
    return out;
}

// A stage store's start as the window offers it: each line at what left(line)
// gives, and at most that.
template <typename StoreLine, typename Left>
HandOverStart handOverStart(const HandOverStartOf<StoreLine> &s, Left &&left)
{
    HandOverStart h;
    h.ok = s.ok;
    h.message = s.message;
    h.proposal = s.proposal;
    h.earlier = s.earlier;
    h.pieces = s.totalPieces;
    for (const StoreLine &d : s.lines)
        h.lines << handOverLine(d, left(d), left(d));
    return h;
}

struct HandOverSettings {
    LineGridLayout::HandOver stage = LineGridLayout::PackingStage;
    PackingSearch::Screen search = PackingSearch::Packing; // the search's criteria and waiting orders
    QString handOverObjectName = QStringLiteral("bttnQC"); // the toolbar command that starts a document
    QString handOverCaption = QStringLiteral("Pac&kaging");
    QString handOverTip = QStringLiteral("Edit");
    QString handOverPicture = QStringLiteral("packing.bmp");
    QString documentCaption = QStringLiteral("Packing ID"); // the document frame's number
    // Delete: the undo frame (its Process undoes, after the question when the
    // invoice was handed over), or, without it, the question and the undo at once.
    bool undoFrame = true;
    QString undoQuestion;
    QString undoCaption;             // the undo frame's Process caption on a handed-over invoice
    QString nothingLeft;             // the start's "nothing left" refusal: back to browse
};

class HandOverScreen : public SalesDocumentScreen {
    Q_OBJECT
public:
    HandOverScreen(const ScreenContext &context, const SalesDocumentSettings &settings,
                   const HandOverSettings &handOver, QWidget *parent = nullptr);
    ~HandOverScreen() override;

    static SalesDocumentSettings documentSettings(int entryMode);
    const HandOverSettings &handOverSettings() const { return m_handOver; }

    // Header
    QLineEdit *TxtNoInvoice() const { return numberBox(); }
    QDateEdit *TxtTglInvoice() const { return SalesDocumentScreen::TxtTglSalesOrder(); }
    QDateTimeEdit *txtJamInvoice() const { return SalesDocumentScreen::txtJamSalesOrder(); }
    QLineEdit *TxtNoSalesOrder() const { return m_noSO; }
    QDateEdit *TxtTglSalesOrder() const { return m_tglSO; }
    QDateTimeEdit *txtJamSalesOrder() const { return m_jamSO; }
    QToolButton *btnSO() const { return m_btnSO; }
    // The document frame
    QFrame *FrameDO() const { return m_frameDO; }
    QLineEdit *TxtNoDo() const { return m_noDo; }
    QDateEdit *txtTglDo() const { return m_tglDo; }
    QDateTimeEdit *TxtJamTglDo() const { return m_jamDo; }
    QLineEdit *TxtCatatanDO() const { return m_catatanDo; }
    QToolButton *handOverButton() const;
    int ModeCari() const { return m_modeCari; } // 1 the search finds orders, 0 invoices

    // Shows the invoice: as billed, or with its stage's documents. False when no invoice has the number.
    bool CetakData(const QString &number) override;
    // The header locks of browse and entry state.
    void formon();
    void formoff();
    // The sales-order button: the search looks for the orders waiting for the stage.
    void btnSOClick();

    // Toolbar commands: the hand-over (in the place of New) and the undo frame (Delete).
    void New() override;
    void Delete() override;

    // The customer window opened from here never hands a customer back: the header is display only.
    bool keyingDocument() const override { return false; }

    // How Print shows its report (tests put their own in place); true once the report was produced.
    using Printer = std::function<bool(Db &db, const ReportRequest &request)>;
    void setPrinter(Printer printer) { m_printer = std::move(printer); }

protected:
    // The stage.
    virtual bool handedOver(const InvoiceShownHeader &invoice) const = 0;
    virtual QList<DocumentLine> handedLines(const QString &noInvoice) = 0; // handed: over all documents
    virtual HandOverDocument latestDocument(const QString &noInvoice) = 0;
    virtual HandOverStart startLines(const QString &noInvoice) = 0;     // tells its refusal
    // Undoes the document shown; tells its refusal.
    virtual void undoDocument(const QString &noInvoice, const QString &number) = 0;
    virtual QString aboveLimitMessage() const = 0;
    // Is anything of the invoice left for the stage? The hand-over command is
    // greyed while an invoice with nothing left is shown.
    virtual bool somethingLeft(const QString &noInvoice) { Q_UNUSED(noInvoice) return true; }
    void ShowButtons() override;
    // Launches a report; true once it was produced.
    bool produce(const ReportRequest &request);

    void SetBahasa() override;
    void LoadLists() override;
    void BlankForm() override;
    QStringList searchCriteria() const override;
    bool searchValueOk(int criterion, const QString &value) override;
    void CariData(int criterion, const QString &value) override;
    bool takeSearchRow(int row) override;
    bool documentExists(const QString &number) override;
    void cancelCommand() override;
    void processCancel() override;

    // The lines of the document keyed, as the grid holds them (the empty rows left out).
    QList<DocumentLine> keyedLines() { return lines().lines(); }
    // The keyed document's invoice and lines for the stage's store, each
    // line's keyed quantity in `quantity`.
    template <typename StoreLine> HandOverDraftOf<StoreLine> keyedDraft(double StoreLine::*quantity)
    {
        HandOverDraftOf<StoreLine> d;
        d.noInvoice = TxtNoInvoice()->text().trimmed();
        for (const DocumentLine &l : keyedLines()) {
            StoreLine s = storeLine<StoreLine>(l);
            s.*quantity = l.handed;
            d.lines << s;
        }
        return d;
    }
    // Save through the stage's store: the editor closed, then the document
    // gather() gives stored; the refusals name the handed column's caption.
    template <typename Store, typename Gather> DocumentStore::Result saveKeyed(Store &&store, Gather &&gather)
    {
        editor()->hide();
        m_saveWatch.emplace(db());
        return store.save(gather(), rights(), lines().gridLayout().captions.value(LineModel::ColHarga));
    }
    // After a save through the stage's store: true when stored; Abort, or a
    // refusal that ends the keying (the invoice can no longer be handed
    // over), goes back to browsing; Cancel in the box of a conflict with
    // another workstation keeps the document as keyed.
    bool saved(const DocumentStore::Result &r, bool endsKeying);
    InvoiceQueries &queries();

private:
    void fillHeader(const InvoiceShownHeader &h, bool withStaffName);
    void setLayoutFor(LineGridLayout::HandOverState state);
    void setSearchMode(int mode);
    void searchHeadings() override;

    HandOverSettings m_handOver;
    std::optional<ConflictWatch> m_saveWatch; // made as Save begins: a conflict given up since
    std::unique_ptr<InvoiceQueries> m_queries;
    QLineEdit *m_noSO;
    QDateEdit *m_tglSO;
    QDateTimeEdit *m_jamSO;
    QToolButton *m_btnSO;
    QFrame *m_frameDO;
    QLineEdit *m_noDo, *m_catatanDo;
    QDateEdit *m_tglDo;
    QDateTimeEdit *m_jamDo;
    int m_modeCari = 0;
    QString m_nothingLeftOf; // the invoice shown when it has nothing left for the stage
    std::shared_ptr<PackingSearch::Pages> m_found; // the search the value was checked for
    Printer m_printer;
};

} // namespace lumerak
