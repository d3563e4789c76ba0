// Reports longer than a page: the body is cut into running text and tables,
// long tables are laid out in runs of rows and pages end between rows, the
// table's heading printed again on every page it runs on. Read back from PDF.
#include "report/ReportBody.h"
#include "report/ReportDocument.h"
#include "tests/support/PdfText.h"
#include "tests/support/Waits.h"

#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <numeric>

using namespace lumerak;
using namespace lumerak::test;

namespace {

QString rowsHtml(int count, bool closeRows = true)
{
    QString out;
    for (int i = 1; i <= count; ++i)
        out += QStringLiteral("<tr><td>R%1</td><td>Row name %1</td><td align=\"right\">%2.00</td>%3")
                   .arg(i, 4, 10, QLatin1Char('0'))
                   .arg(i * 10)
                   .arg(closeRows ? QStringLiteral("</tr>\n") : QStringLiteral("\n"));
    return out;
}

// Groups G01..G<count>: a marked heading row, `size` rows and a total row.
QString groupsHtml(int count, int size)
{
    QString out = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr><th width=\"20%\">Code</th>"
                  "<th width=\"50%\">Name</th><th width=\"30%\">Amount</th></tr></thead>";
    int n = 0;
    for (int g = 1; g <= count; ++g) {
        out += QStringLiteral("<tr data-group=\"head\"><td colspan=\"3\"><b>Group G%1<!--continued--></b></td></tr>\n")
                   .arg(g, 2, 10, QLatin1Char('0'));
        for (int i = 0; i < size; ++i) {
            ++n;
            out += QStringLiteral("<tr><td>R%1</td><td>Row of G%2</td><td align=\"right\">%3.00</td></tr>\n")
                       .arg(n, 4, 10, QLatin1Char('0')).arg(g, 2, 10, QLatin1Char('0')).arg(n);
        }
        out += QStringLiteral("<tr><td colspan=\"2\"><b>Total G%1</b></td><td align=\"right\">1.00</td></tr>\n")
                   .arg(g, 2, 10, QLatin1Char('0'));
    }
    return out + "</table>";
}

} // namespace

class TestReportDocument : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_out;

    // The text of each page of the report, in order.
    QStringList renderPages(const QString &body)
    {
        const QString path = renderPdf(body);
        QStringList pages = squeezed(pdfText(path)).split(QLatin1Char('\f'));
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // Every row R0001..R<count> printed once and in order; returns the page of each.
    static QVector<int> rowPages(const QStringList &pages, int count)
    {
        static const QRegularExpression code(QStringLiteral("\\bR(\\d{4})\\b"));
        QVector<int> pageOf;
        for (int p = 0; p < pages.size(); ++p) {
            auto it = code.globalMatch(pages.at(p));
            while (it.hasNext()) {
                const int n = it.next().captured(1).toInt();
                if (n != pageOf.size() + 1)
                    return {}; // missing, doubled or out of order
                pageOf << p;
            }
        }
        return pageOf.size() == count ? pageOf : QVector<int>();
    }

    // Every word of each page with its box (points), read back with pdftotext -bbox.
    struct Word {
        QString text;
        QRectF box;
    };
    static QList<QList<Word>> wordBoxes(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                              QStringLiteral("-")});
        if (!p.waitForFinished(patienceMs()) || p.exitCode() != 0)
            return {};
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        static const QRegularExpression word(QStringLiteral(
            "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        QList<QList<Word>> pages;
        auto it = word.globalMatch(out);
        while (it.hasNext()) {
            const auto m = it.next();
            if (m.captured(0).startsWith(QLatin1String("<page"))) {
                pages.append(QList<Word>());
                continue;
            }
            if (pages.isEmpty())
                continue;
            pages.last().append({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return pages;
    }

    QString renderPdf(const QString &body)
    {
        RenderedReport r;
        r.header = QStringLiteral("<p><b>PT Sumber Makmur</b></p>");
        r.footer = [](int page, int pages) { return QStringLiteral("<p>Page %1 of %2</p>").arg(page).arg(pages); };
        r.body = body;
        ReportDocument doc(std::move(r));
        const QString path = m_out.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + ".pdf");
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(300);
        doc.setUpPage(writer);
        doc.paint(writer);
        return path;
    }

private slots:
    void bodyIsCutIntoTextAndTables_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("kinds"); // F = running text, T<n> = table of n rows
        QTest::addColumn<bool>("withHead");

        QTest::newRow("text, table, text")
            << "<p>Intro</p>\n<table><thead><tr><th>A</th></tr></thead>\n<tr><td>1</td></tr><tr><td>2</td></tr>\n</table>\n<p>End</p>"
            << "F T2 F" << true;
        QTest::newRow("rows whose closing tags are left out")
            << "<table><tr><td>1<tr><td>2<tr><td>3</table>" << "T3" << false;
        QTest::newRow("rows in a body section")
            << "<table><thead><tr><th>A</th></tr></thead><tbody><tr><td>1</td></tr></tbody></table>" << "T1" << true;
        QTest::newRow("a table inside a cell stays in its row")
            << "<table><tr><td><table><tr><td>x</td></tr><tr><td>y</td></tr></table></td></tr></table>" << "T1" << false;
        QTest::newRow("blank between parts is dropped")
            << "  \n<!-- note -->\n<table><tr><td>1</td></tr></table>\n\n" << "T1" << false;
        QTest::newRow("a wrapped table is laid out whole")
            << "<div style=\"font-size:7pt\"><table><tr><td>1</td></tr></table></div>" << "F" << false;
        QTest::newRow("a caption between rows keeps the table whole")
            << "<table><caption>C</caption><tr><td>1</td></tr></table>" << "F" << false;
        QTest::newRow("a style sheet keeps the body whole")
            << "<style>td { color: red }</style><table><tr><td>1</td></tr></table>" << "F" << false;
        QTest::newRow("a table that never ends is laid out whole")
            << "<p>a</p><table><tr><td>1</td></tr>" << "F" << false;
        QTest::newRow("an open paragraph ends at a table")
            << "<p>Intro<table><tr><td>1</td></tr></table>" << "F T1" << false;
        QTest::newRow("quoted > in an attribute")
            << "<table title=\"a > b\"><tr title='c>d'><td>1</td></tr></table>" << "T1" << false;
    }
    void bodyIsCutIntoTextAndTables()
    {
        QFETCH(QString, html);
        QFETCH(QString, kinds);
        QFETCH(bool, withHead);
        const QList<ReportBodyPart> parts = splitReportBody(html);
        QStringList got;
        QString joined;
        for (const ReportBodyPart &p : parts) {
            if (p.kind == ReportBodyPart::Table) {
                got << QStringLiteral("T%1").arg(p.rows.size());
                QCOMPARE(!p.head.isEmpty(), withHead);
                joined += p.tableHtml(0, -1, true);
            } else {
                got << QStringLiteral("F");
                joined += p.html;
            }
        }
        QCOMPARE(got.join(QLatin1Char(' ')), kinds);
        // Nothing of the markup is lost by the cut but blanks and comments.
        // (Body-section tags carry nothing once the rows are taken apart.)
        static const QRegularExpression blank(QStringLiteral("\\s+|<!--.*?-->|</?tbody>"));
        QString a = html, b = joined;
        a.remove(blank);
        b.remove(blank);
        if (kinds.contains(QLatin1Char('T')) && !html.contains(QLatin1String("</table>")))
            return;
        QCOMPARE(b, a);
    }

    // A long table over many pages: each row once, in order, none cut; the
    // heading at the top of every page; text before and after in its place.
    void longTablePagesBetweenRows_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("headingRepeats");
        const QString head = "<thead><tr><th width=\"20%\" bgcolor=\"#dddddd\">Code</th><th width=\"50%\">Name</th>"
                             "<th width=\"30%\">Amount</th></tr></thead>";
        QTest::newRow("widths given") << "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">" + head + rowsHtml(400) + "</table>" << true;
        QTest::newRow("widths left to the layout")
            << "<table width=\"100%\"><thead><tr><th>Code</th><th>Name</th><th>Amount</th></tr></thead>" + rowsHtml(400) + "</table>" << true;
        QTest::newRow("rows without closing tags")
            << "<table width=\"100%\" cellpadding=\"2\">" + head + rowsHtml(400, false) + "</table>" << true;
        QTest::newRow("no heading") << "<table width=\"100%\">" + rowsHtml(400) + "</table>" << false;
        QTest::newRow("wrapped, laid out whole")
            << "<div><table width=\"100%\">" + head + rowsHtml(400) + "</table></div>" << false;
    }
    void longTablePagesBetweenRows()
    {
        QFETCH(QString, table);
        QFETCH(bool, headingRepeats);
        const QStringList pages = renderPages("<p>Opening words</p>" + table + "<p>Closing words</p>");
        QVERIFY2(pages.size() >= 5, qPrintable(QString::number(pages.size())));
        const QVector<int> pageOf = rowPages(pages, 400);
        QVERIFY2(!pageOf.isEmpty(), qPrintable(pages.join("\n=====\n")));
        for (int p = 0; p < pages.size(); ++p) {
            const QString &text = pages.at(p);
            QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())), qPrintable(text));
            QVERIFY(text.contains("PT Sumber Makmur"));
            const int firstRow = text.indexOf(QRegularExpression("\\bR\\d{4}\\b"));
            if (firstRow < 0)
                continue;
            // A row is whole on its page: its code, name and amount on one line.
            static const QRegularExpression row("\\bR(\\d{4}) Row name (\\d+) ([\\d,]+)\\.00");
            auto it = row.globalMatch(text);
            int whole = 0;
            while (it.hasNext()) {
                const auto m = it.next();
                QCOMPARE(m.captured(1).toInt(), m.captured(2).toInt());
                ++whole;
            }
            QCOMPARE(whole, int(std::count(pageOf.begin(), pageOf.end(), p)));
            if (headingRepeats) {
                const int heading = text.indexOf("Code Name Amount");
                QVERIFY2(heading >= 0 && heading < firstRow, qPrintable(text));
            }
        }
        QVERIFY(pages.first().indexOf("Opening words") < pages.first().indexOf("R0001"));
        QVERIFY(pages.last().contains("Closing words"));
        QVERIFY(pages.last().indexOf("R0400") < pages.last().indexOf("Closing words"));
    }

    // A row taller than a page is cut between its lines; no line is lost.
    // (A line next to the cut may stay in the text layer of the other page
    // too, drawn outside that page's clip: found twice by a search, seen once.)
    void rowTallerThanAPageIsCutBetweenLines()
    {
        QString cell;
        for (int i = 1; i <= 150; ++i)
            cell += QStringLiteral("L%1 line of a long note<br/>").arg(i, 3, 10, QLatin1Char('0'));
        const QString body = "<table width=\"100%\"><thead><tr><th>Code</th><th>Note</th></tr></thead>"
                             "<tr><td>R0001</td><td>short</td></tr><tr><td>R0002</td><td>" + cell +
                             "</td></tr><tr><td>R0003</td><td>short</td></tr></table>";
        const QStringList pages = renderPages(body);
        QVERIFY(pages.size() >= 3);
        static const QRegularExpression line("\\bL(\\d{3}) line of a long note");
        QVector<int> seen; // each line by its first appearance
        for (const QString &page : pages) {
            auto it = line.globalMatch(page);
            while (it.hasNext()) {
                const int n = it.next().captured(1).toInt();
                if (!seen.contains(n))
                    seen << n;
            }
        }
        QVector<int> all(150);
        std::iota(all.begin(), all.end(), 1);
        QCOMPARE(seen, all);
        QVERIFY(!rowPages(pages, 3).isEmpty());
    }

    // Groups that fit a page are never split: the heading, every row and the
    // total of a group stand on one page, and no page ends with a heading.
    void groupsAreKeptTogether_data()
    {
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("size");
        QTest::newRow("small groups") << 40 << 3;
        QTest::newRow("groups of a third of a page") << 20 << 9;
        QTest::newRow("groups across runs of rows") << 12 << 25;
    }
    void groupsAreKeptTogether()
    {
        QFETCH(int, groups);
        QFETCH(int, size);
        const QStringList pages = renderPages(groupsHtml(groups, size));
        QVERIFY(pages.size() >= 3);
        QVERIFY(!rowPages(pages, groups * size).isEmpty());
        static const QRegularExpression mark(QStringLiteral("\\b(Group|Row of|Total) G(\\d\\d)\\b"));
        QMap<int, QSet<int>> pagesOf; // group -> pages it is printed on
        for (int p = 0; p < pages.size(); ++p) {
            auto it = mark.globalMatch(pages.at(p));
            while (it.hasNext())
                pagesOf[it.next().captured(2).toInt()].insert(p);
            // The last body line of a page is no heading.
            QStringList lines = pages.at(p).split('\n', Qt::SkipEmptyParts);
            while (!lines.isEmpty() && !lines.last().contains(QRegularExpression("\\bR\\d{4}\\b|Group|Total")))
                lines.removeLast();
            QVERIFY2(lines.isEmpty() || !lines.last().contains("Group G"), qPrintable(pages.at(p)));
        }
        QCOMPARE(pagesOf.size(), groups);
        for (auto it = pagesOf.cbegin(); it != pagesOf.cend(); ++it)
            QVERIFY2(it.value().size() == 1, qPrintable(QStringLiteral("group %1 is split").arg(it.key())));
        QVERIFY(!pages.join(' ').contains("(continued)"));
    }

    // A group longer than a page goes on with its heading repeated, marked
    // as continued, under the table's heading.
    void longGroupRepeatsItsHeading()
    {
        const QStringList pages = renderPages("<p>Before</p>" + groupsHtml(2, 150));
        QVERIFY(pages.size() >= 4);
        QVERIFY(!rowPages(pages, 300).isEmpty());
        int continued = 0;
        for (int p = 1; p < pages.size(); ++p) {
            const QString &text = pages.at(p);
            const int first = text.indexOf(QRegularExpression("\\bR\\d{4}\\b"));
            if (first < 0)
                continue;
            const int heading = text.indexOf("Code Name Amount");
            QVERIFY2(heading >= 0 && heading < first, qPrintable(text));
            const int cont = text.indexOf(QRegularExpression("Group G0\\d \\(continued\\)"));
            if (text.indexOf("Group G02") >= 0 && text.indexOf("Group G02") < first && cont < 0)
                continue; // the second group begins at the top of this page
            QVERIFY2(cont > heading && cont < first, qPrintable(text));
            ++continued;
        }
        QVERIFY(continued >= 2);
        QVERIFY(!pages.first().contains("(continued)"));
    }

    // A long table is laid out and painted page by page; the document holds
    // the same pages whether it is laid out at once or a page at a time.
    void layoutAPageAtATimeGivesTheSamePages()
    {
        RenderedReport r;
        r.header = QStringLiteral("<p>Head</p>");
        r.footer = [](int page, int pages) { return QStringLiteral("<p>Page %1 of %2</p>").arg(page).arg(pages); };
        r.body = groupsHtml(60, 40);
        QPdfWriter writer(m_out.filePath("pages.pdf"));
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setResolution(300);
        ReportDocument whole{RenderedReport(r)};
        const int all = whole.layOut(writer);
        ReportDocument stepwise(std::move(r));
        QVERIFY(!stepwise.layOutPages(writer, 1));
        QVERIFY(stepwise.pageCount() >= 2 && stepwise.pageCount() < all);
        QVERIFY(stepwise.layOutPages(writer, 0));
        QCOMPARE(stepwise.pageCount(), all);
    }

    // The footer is laid out once per report and each page puts its own
    // numbers in: every page shows its number and the count (none while the
    // count is not known yet, as the preview shows its first page), however
    // often and wherever the footer prints them; a footer that prints them
    // otherwise is laid out for each page.
    void footerShowsEachPagesNumbers_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("page and count") << 0;
        QTest::newRow("numbers twice, one in bold") << 1;
        QTest::newRow("numbers printed otherwise") << 2;
    }
    void footerShowsEachPagesNumbers()
    {
        QFETCH(int, kind);
        const auto footer = [kind](int page, int pages) -> QString {
            switch (kind) {
            case 0: return QStringLiteral("<p>Page %1 of %2</p>").arg(page).arg(pages);
            case 1:
                return QStringLiteral("<p><b>%1</b> / %2 - p.%1 %3</p>")
                    .arg(page)
                    .arg(pages)
                    .arg(pages ? QStringLiteral("counted") : QStringLiteral("counting"));
            default:
                return QStringLiteral("<p>%1 page %2</p>")
                    .arg(page % 2 ? QStringLiteral("odd") : QStringLiteral("even"),
                         QString::number(page).rightJustified(3, QLatin1Char('0')));
            }
        };
        static const QRegularExpression tagOrBlank(QStringLiteral("<[^>]*>|\\s"));
        auto text = [&](int page, int pages) { return footer(page, pages).remove(tagOrBlank); };
        RenderedReport r;
        r.header = QStringLiteral("<p>Head</p>");
        r.footer = footer;
        r.body = groupsHtml(60, 40);
        const QString path = m_out.filePath(QStringLiteral("footer%1.pdf").arg(kind));
        int pages = 0;
        {
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A5));
            writer.setResolution(300);
            ReportDocument doc(std::move(r));
            doc.setUpPage(writer);
            QVERIFY(!doc.layOutPages(writer, 1));
            QPainter p(&writer);
            p.scale(300.0 / ReportDocument::layoutDpi, 300.0 / ReportDocument::layoutDpi);
            doc.paintPage(p, 1);
            pages = doc.layOut(writer);
            QVERIFY(pages >= 3);
            for (int page = 1; page <= pages; ++page) {
                writer.newPage();
                doc.paintPage(p, page);
            }
        }
        QStringList shown = pdfText(path).split(QLatin1Char('\f'));
        while (!shown.isEmpty() && shown.last().trimmed().isEmpty())
            shown.removeLast();
        QCOMPARE(shown.size(), pages + 1);
        for (QString &page : shown)
            page.remove(tagOrBlank);
        QVERIFY2(shown.first().contains(text(1, 0)), qPrintable(shown.first()));
        for (int page = 1; page <= pages; ++page) {
            QVERIFY2(shown.at(page).contains(text(page, pages)), qPrintable(shown.at(page)));
            QVERIFY(!shown.at(page).contains(QLatin1String("9182736")));
        }
    }

    // Rows drawn straight, each text shaped once and drawn again from its
    // shape: every text whole and in its place on every page. Amounts end at
    // their column's right edge, centred texts sit in the middle of theirs,
    // left texts start at the padding (plus an indent), bold or not, spaces at
    // the ends or a character past Latin-1; a text wider than its column wraps
    // inside it; thousands of distinct texts (more than are kept shaped) and
    // the same texts over and over are drawn alike.
    void plainRowsStandInTheirColumns_data()
    {
        QTest::addColumn<QString>("row"); // @ the row's number
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("indentPt");
        QTest::newRow("right, centred and bold") << "<tr><td>R@</td><td align=\"center\">Centred @</td><td align=\"right\">1,@.50</td></tr>"
                                                    "<tr><td>R@</td><td align=\"center\"><b>Middle @</b></td><td align=\"right\"><b>12,@.00</b></td></tr>"
                                                 << 60 << 0.0;
        QTest::newRow("a text wider than its column")
            << "<tr><td>R@</td><td>Payment of invoice @ for goods delivered to the warehouse in the north of the city "
               "by the second truck</td><td align=\"right\">@.00</td></tr>" << 40 << 0.0;
        QTest::newRow("indent, rule and background")
            << "<tr><td style=\"padding-left:20px\">R@</td><td style=\"border-top: 1px solid black\" bgcolor=\"#eeeeee\">"
               "Line @</td><td align=\"right\">@.00</td></tr>" << 60 << 15.0;
        QTest::newRow("spaces at the ends and past Latin-1")
            << "<tr><td>R@</td><td align=\"center\">&nbsp;Caf\u00e9 \u03a9 @&nbsp;</td><td align=\"right\">@.00&nbsp;</td></tr>"
            << 60 << 0.0;
        QTest::newRow("more texts than are kept shaped")
            << "<tr><td>R@</td><td align=\"center\">Centred @</td><td align=\"right\">1,@.50</td></tr>" << 2300 << 0.0;
        QTest::newRow("the same texts over and over")
            << "<tr><td>R0001</td><td align=\"center\">Centred</td><td align=\"right\">100.00</td></tr>" << 300 << 0.0;
    }
    void plainRowsStandInTheirColumns()
    {
        QFETCH(QString, row);
        QFETCH(int, rows);
        QFETCH(double, indentPt);
        QString body = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr>"
                       "<th width=\"20%\" bgcolor=\"#dddddd\">Code</th><th width=\"55%\">Name</th>"
                       "<th width=\"25%\">Amount</th></tr></thead>";
        for (int i = 1; i <= rows; ++i)
            body += QString(row).replace(QLatin1String("@"), QString::number(1000 + i));
        body += "</table>";
        const auto pages = wordBoxes(renderPdf(body));
        QVERIFY(!pages.isEmpty());
        // A5 (420 pt wide) with 12 mm margins, 2 CSS pixels (1.5 pt) of padding.
        const double left = 12 * 72 / 25.4, width = 420 - 2 * left, pad = 1.5;
        const double col2 = left + 0.20 * width, col3 = left + 0.75 * width, right = left + width;
        static const QRegularExpression amount(QStringLiteral("^[\\d,]+\\.\\d\\d$")), code(QStringLiteral("^R\\d{4}$"));
        // Spaces after an amount stand between it and the edge.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(8);
        const double space = QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 72 / QFontMetricsF(font).fontDpi();
        const double trailing = space * row.count(QLatin1String("&nbsp;</td></tr>"));
        int codes = 0, amounts = 0, centred = 0, wrapped = 0;
        for (const QList<Word> &page : pages) {
            for (int w = 0; w < page.size(); ++w) {
                const Word &word = page.at(w);
                const QString where = QStringLiteral("'%1' at %2..%3").arg(word.text).arg(word.box.left()).arg(word.box.right());
                if (code.match(word.text).hasMatch()) {
                    QVERIFY2(std::abs(word.box.left() - (left + pad + indentPt)) < 0.3, qPrintable(where));
                    ++codes;
                } else if (amount.match(word.text).hasMatch()) {
                    QVERIFY2(std::abs(word.box.right() - (right - pad - trailing)) < 0.3, qPrintable(where));
                    ++amounts;
                } else if (word.text == QLatin1String("Centred") || word.text == QLatin1String("Middle")
                           || word.text == QString::fromUtf8("Caf\u00e9")) {
                    // The text goes on with its number on the same line.
                    double end = word.box.right();
                    for (int k = w + 1; k < page.size() && std::abs(page.at(k).box.top() - word.box.top()) < 0.1
                                        && page.at(k).box.left() < col3;
                         ++k)
                        end = page.at(k).box.right();
                    const double middle = (word.box.left() + end) / 2;
                    if (!row.contains(QLatin1String("&nbsp;")))
                        QVERIFY2(std::abs(middle - (col2 + col3) / 2) < 0.3, qPrintable(where));
                    QVERIFY2(word.box.left() > col2 && end < col3, qPrintable(where));
                    ++centred;
                } else if (word.box.top() > 0 && word.box.left() >= col2 && word.box.right() <= col3
                           && row.contains(QLatin1String("truck")) && word.text == QLatin1String("truck")) {
                    ++wrapped;
                }
                if (row.contains(QLatin1String("truck")) && word.box.left() >= col2 - 0.1 && word.box.left() < col3)
                    QVERIFY2(word.box.right() <= col3 - pad + 0.3, qPrintable(where)); // wrapped inside its column
            }
        }
        const int perRow = int(row.count(QLatin1String("<tr>")));
        QCOMPARE(codes, rows * perRow);
        QCOMPARE(amounts, rows * perRow);
        if (row.contains(QLatin1String("Centred")) || row.contains(QLatin1String("Caf")))
            QCOMPARE(centred, rows * perRow);
        if (row.contains(QLatin1String("truck")))
            QCOMPARE(wrapped, rows);
    }

    // A PDF page is handed each cell's kept glyphs: a text shaped once is
    // drawn again on every later page at the same place, whether it reads
    // left to right or right to left, and reads back as the text it is.
    void keptGlyphsStandAlikeOnEveryPage()
    {
        const QString hebrew = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd");
        QString body = "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr>"
                       "<th width=\"20%\">Code</th><th width=\"55%\">Name</th><th width=\"25%\">Amount</th></tr></thead>";
        for (int i = 0; i < 150; ++i)
            body += QStringLiteral("<tr><td>R7</td><td align=\"center\">%1 Caf\u00e9</td><td align=\"right\"><b>1,250.00</b></td></tr>")
                        .arg(hebrew);
        body += "</table>";
        const auto pages = wordBoxes(renderPdf(body));
        QVERIFY(pages.size() >= 3);
        // Every full page shows the same rows at the same places; only the
        // footer's page number differs.
        auto rowsOf = [](const QList<Word> &page) {
            QStringList out;
            for (const Word &w : page)
                if (!w.text.startsWith(QLatin1String("Page")) && w.text.toInt() == 0)
                    out << QStringLiteral("%1 %2 %3 %4").arg(w.text).arg(w.box.left(), 0, 'f', 2).arg(w.box.right(), 0, 'f', 2).arg(w.box.top(), 0, 'f', 2);
            return out;
        };
        const QStringList first = rowsOf(pages.first());
        QVERIFY(first.size() > 40);
        for (int p = 1; p + 1 < pages.size(); ++p)
            QCOMPARE(rowsOf(pages.at(p)), first);
        const double left = 12 * 72 / 25.4, width = 420 - 2 * left;
        const double col2 = left + 0.20 * width, col3 = left + 0.75 * width;
        // The right-to-left letters (read back one by one) stand in their column.
        int found = 0;
        for (const Word &w : pages.first()) {
            if (!w.text.contains(hebrew.at(0)))
                continue;
            QVERIFY2(w.box.left() > col2 && w.box.right() < col3, qPrintable(QString::number(w.box.left())));
            ++found;
        }
        QCOMPARE(found, int(first.filter(QRegularExpression(QStringLiteral("^R7 "))).size()));
    }

    // A table without rows prints its heading once and the text after it.
    void emptyTablePrintsItsHeading()
    {
        const QStringList pages = renderPages("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><thead><tr>"
                                              "<th width=\"30%\">Code</th><th width=\"70%\">Name</th></tr></thead></table>"
                                              "<p>No rows</p>");
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().count(QStringLiteral("Code Name")), 1);
        QVERIFY(pages.first().indexOf("Code Name") < pages.first().indexOf("No rows"));
    }

    void emptyBodyStillMakesOnePage()
    {
        const QStringList pages = renderPages(QString());
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().contains("Page 1 of 1"));
    }
};

QTEST_MAIN(TestReportDocument)
#include "tst_reportdocument.moc"
