// HandOverStore: what the packing and delivery stores share (a DocumentStore).
// Both hand the goods of a saved sales invoice over in stages, each stage a
// document of its own (header and lines) with a quantity per invoice line. A
// stage's line finds its invoice line by the line key (KodeBrg, ItemKe,
// ItemTotal); what a line was handed over is the sum of its stage lines over
// all the invoice's documents, and the invoice line's own column carries the
// same sum, moved by arithmetic updates. The base reads an invoice's lines
// with that sum, proposes and draws the stage's number inside the unit (a
// number another workstation took meanwhile gives way to the next free one),
// holds the invoice row first in save and undo (two workstations on one
// invoice take turns), checks a new document's quantities against what is
// left inside the unit, reads back a document's own lines for its undo and
// removes it; a stage says where its documents live (`Stage`), what an
// invoice must be, what else a line carries and what else moves.
//   class PackingStore : public HandOverStore { ... };
#pragma once

#include "core/Rights.h"
#include "documents/DocumentStore.h"
#include "sales/InvoiceStore.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <cmath>

namespace lumerak {

// What a stage's line holds of its invoice line, as the grid holds it.
struct HandOverLine {
    QString kodeBrg;
    QString namaBrg;
    double qty = 0; // the invoice line's quantity (Order)
    QString satuan;
    double bruto = 0;
    double disc = 0;
    double total = 0;
    QString itemMerk;
    QString itemRemark;
    QString specialPrice;
    double panjang = 1;
    double lebar = 1;
    double qty2 = 1;
    double originalPrice = 0;
    int itemKe = 0;
    int itemTotal = 0;
};

// The latest document of an invoice's stage, as the document frame shows it.
struct HandOverDocument {
    bool found = false;
    QString number;
    QDate date;
    QDateTime time;
    QString notes;
};

// A document of the stage to store: the invoice and the lines.
template <typename Line> struct HandOverDraftOf {
    QString noInvoice;
    QList<Line> lines;
};

// A new document of an invoice: the lines with something left.
template <typename Line> struct HandOverStartOf {
    bool ok = false;
    QString message;        // the refusal shown
    QString proposal;       // the number proposed (not reserved)
    bool earlier = false;   // the invoice has documents of the stage already
    QList<Line> lines;
    qint32 totalPieces = 0; // Qty x Qty2 over every line of the invoice
};

class HandOverStore : public DocumentStore {
public:
    // By language: "Qty is greater than the remaining qty ...".
    static QString aboveRemaining();

    // The number a new document would get now (nothing reserved).
    QString proposal();
    // The latest document of an invoice (entry time, then number).
    HandOverDocument latest(const QString &noInvoice);

    // Where a stage keeps its documents.
    struct Stage {
        QString table;    // the header: QC, Collected
        QString number;   // its number column
        QString date;     // its date and time columns
        QString time;
        QString lines;    // the lines' table
        QString quantity; // the lines' quantity, and the invoice line's column that sums it
        QString lineColumns; // what else the stage reads of an invoice line (d.), from column 18 on
    };
    // A stage line as stored: its invoice line's key and its quantity.
    struct StoredRow {
        QString kodeBrg;
        int itemKe = 0, itemTotal = 0;
        double quantity = 0;
    };

protected:
    HandOverStore(Db &db, SalesSettings settings, Stage stage, QString AppState::*title);

    static qint64 cents(double v) { return std::llround(v * 100.0); }
    static double nullToOne(double v) { return cents(v) == 0 ? 1.0 : v; }
    static QString keyOf(const QString &code, int itemKe, int itemTotal);
    // Holds the invoice row to the end of the unit: two workstations acting
    // on one invoice take turns, and each reads what the other stored.
    static void holdInvoice(UnitOfWork &unit, const QString &noInvoice);

    // Every line of an invoice in line order (bound: the invoice's number
    // twice): columns 0 to 15 the invoice line (readLine), 16 what the
    // stage's documents handed over of it, 17 how many stage lines did, then
    // the stage's lineColumns.
    const QString &linesSql() const { return m_linesSql; }
    static void readLine(const QSqlQuery &q, HandOverLine &line);
    // Each line read by read(query, &offered) in line order; with pieces,
    // only the lines offered, and *pieces Qty x Qty2 over every line.
    template <typename Line, typename Read>
    QList<Line> readLines(const QString &noInvoice, Read &&read, qint32 *pieces = nullptr) const
    {
        QList<Line> out;
        double all = 0;
        QSqlQuery q = m_db.query(m_linesSql, {noInvoice, noInvoice});
        while (q.next()) {
            bool offered = true;
            const Line l = read(q, &offered);
            all += l.qty * l.qty2;
            if (offered || !pieces)
                out << l;
        }
        q.finish();
        if (pieces)
            *pieces = qint32(std::lrint(all));
        return out;
    }

    // A new document of an invoice: the add right, a number (enterNumber
    // when none), the invoice (invoiceRefusal(): "" when it may be handed
    // over), then the lines read(query, &offered) offers, none: nothingLeft.
    // A refusal is told, nothingLeft as information; else the number
    // proposed and whether earlier documents exist.
    template <typename Line, typename InvoiceRefusal, typename Read>
    void startDocument(HandOverStartOf<Line> &s, const QString &noInvoice, const Rights &rights, const QString &enterNumber,
               const QString &nothingLeft, InvoiceRefusal &&invoiceRefusal, Read &&read)
    {
        s.message = !rights.add ? noPrivilege() : noInvoice.isEmpty() ? enterNumber : QString();
        if (s.message.isEmpty())
            s.message = invoiceRefusal();
        if (s.message.isEmpty()) {
            s.lines = readLines<Line>(noInvoice, read, &s.totalPieces);
            if (s.lines.isEmpty())
                s.message = nothingLeft;
        }
        if (!s.message.isEmpty()) {
            Prompter::get().tell(s.message, title(),
                                 s.message == nothingLeft ? Prompter::Information : Prompter::NoIcon);
            return;
        }
        s.earlier = hasDocuments(noInvoice);
        s.proposal = proposal();
        s.ok = true;
    }
    // Before a save: the add right and some line above 0 (the message names
    // the caption of the quantity's column); the refusal or "".
    template <typename Line, typename Quantity>
    static QString saveRefusal(const QList<Line> &lines, const Rights &rights, const QString &caption,
                               Quantity &&quantity)
    {
        if (!rights.add)
            return noPrivilege();
        for (const Line &l : lines)
            if (cents(quantity(l)) > 0)
                return QString();
        return AppState::instance().PesanIsikan + caption.trimmed();
    }

    bool hasDocuments(const QString &noInvoice) const;

    // Save: each line's quantity within what is left of its invoice line now
    // (left by line key); refuses an unknown line or a quantity above it.
    template <typename Line, typename Quantity>
    static void checkLeft(const QList<Line> &lines, const QHash<QString, double> &left, Quantity &&quantity)
    {
        const AppState &s = AppState::instance();
        QHash<QString, double> asked;
        for (const Line &l : lines) {
            if (cents(quantity(l)) <= 0)
                continue;
            const QString k = keyOf(l.kodeBrg, l.itemKe, l.itemTotal);
            if (!left.contains(k))
                throw DocumentRefusal{s.PesanTidakAda + u'\n' + l.kodeBrg};
            asked[k] += quantity(l);
            if (cents(asked.value(k)) > cents(left.value(k)))
                throw DocumentRefusal{aboveRemaining() + u'\n' + l.kodeBrg};
        }
    }
    // The number a new document is stored under, drawn inside its unit.
    QString drawNumber(UnitOfWork &unit, const QString &typed) const;

    // Undo: refuses a document that is not the invoice's; its own lines.
    void checkBelongs(UnitOfWork &unit, const QString &number, const QString &noInvoice) const;
    QList<StoredRow> storedRows(UnitOfWork &unit, const QString &number) const;
    // Removes the document; true when no document of the invoice is left.
    bool removeDocument(UnitOfWork &unit, const QString &number, const QString &noInvoice) const;

    SalesSettings m_settings;
    Stage m_stage;

private:
    static QString linesSqlOf(const Stage &stage);
    QString m_linesSql;
};

} // namespace lumerak
