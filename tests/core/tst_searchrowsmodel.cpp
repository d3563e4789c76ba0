// The search grid's rows: what a screen hands in (rows of texts, or items) is
// what the grid and the screens read back (texts, the amounts on the right,
// captions, items), rows come a page at a time from a feed, and clearing or
// removing the rows drops what was still to come; a page appended does not
// copy the rows held before it (the store grows by more than a page at a time).
#include "core/SearchRowsModel.h"

#include <QStandardItem>
#include <QtTest>
#include <atomic>
#include <cstdlib>
#include <new>

using namespace lumerak;

namespace {
// The bytes this program asks of operator new while `counting` is on: the
// row store's own blocks (the texts themselves are Qt's, taken with malloc).
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocated{0};
} // namespace

void *operator new(std::size_t n)
{
    if (counting.load(std::memory_order_relaxed))
        allocated.fetch_add(n, std::memory_order_relaxed);
    if (void *p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

class TestSearchRowsModel : public QObject {
    Q_OBJECT

private slots:
    void cellsReadBack_data();
    void cellsReadBack();
    void captionsAndColumns();
    void rowsComeAPageAtATime();
    void pagesDoNotCopyTheRowsHeld_data();
    void pagesDoNotCopyTheRowsHeld();
};

void TestSearchRowsModel::cellsReadBack_data()
{
    QTest::addColumn<bool>("asItems");
    QTest::newRow("rows") << false;
    QTest::newRow("items") << true;
}

void TestSearchRowsModel::cellsReadBack()
{
    QFETCH(bool, asItems);
    SearchRowsModel m;
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    // Texts of any length (and none), an amount on the right, a row shorter than the others.
    const QString longText(70000, QLatin1Char('x'));
    if (asItems) {
        auto *amount = new QStandardItem(QStringLiteral("1,500.00"));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m.appendRows({{new QStandardItem(QStringLiteral("C.001")), new QStandardItem(QString()), amount,
                       new QStandardItem(QStringLiteral("Budi O'Hara – Bäckerei 😀"))},
                      {new QStandardItem(longText), new QStandardItem(QStringLiteral("b"))}});
    } else {
        m.appendRows({SearchRowsModel::Row()
                          .text(QStringLiteral("C.001"))
                          .text(QString())
                          .amount(QStringLiteral("1,500.00"))
                          .text(QStringLiteral("Budi O'Hara – Bäckerei 😀")),
                      SearchRowsModel::Row().text(longText).text(QStringLiteral("b"))});
    }
    QCOMPARE(inserted.size(), 1); // one insertion for the page
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.columnCount(), 4);
    QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("C.001"));
    QCOMPARE(m.index(0, 1).data().toString(), QString());
    QCOMPARE(m.index(0, 2).data().toString(), QStringLiteral("1,500.00"));
    QCOMPARE(m.index(0, 3).data().toString(), QStringLiteral("Budi O'Hara – Bäckerei 😀"));
    QCOMPARE(m.index(1, 0).data().toString(), longText);
    QCOMPARE(m.text(1, 1), QStringLiteral("b"));
    QVERIFY(!m.index(1, 3).data().isValid()); // beyond the row's cells
    QCOMPARE(m.index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!m.index(0, 3).data(Qt::TextAlignmentRole).isValid());
    QCOMPARE(m.item(0, 3)->text(), QStringLiteral("Budi O'Hara – Bäckerei 😀"));
    QCOMPARE(int(m.item(0, 2)->textAlignment()), int(Qt::AlignRight | Qt::AlignVCenter));
    QVERIFY(!m.item(1, 2));
    QVERIFY(!m.item(2, 0));
    // Rows appended later follow; removed rows go.
    m.appendRow(SearchRowsModel::Row().text(QStringLiteral("third")));
    QCOMPARE(m.rowCount(), 3);
    QVERIFY(m.removeRows(0, 1));
    QCOMPARE(m.text(0, 0), longText);
    QCOMPARE(m.text(1, 0), QStringLiteral("third"));
}

void TestSearchRowsModel::captionsAndColumns()
{
    SearchRowsModel m;
    QSignalSpy captions(&m, &QAbstractItemModel::headerDataChanged);
    QSignalSpy columns(&m, &QAbstractItemModel::columnsInserted);
    m.setColumnCount(3);
    QCOMPARE(columns.size(), 1);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toInt(), 2); // no caption yet: the column's number
    QVERIFY(!m.horizontalHeaderItem(1));
    m.setHorizontalHeaderLabels({QStringLiteral("Customer ID"), QStringLiteral("Name")});
    m.setHeaderData(2, Qt::Horizontal, QStringLiteral("Invoice No."));
    QVERIFY(captions.size() >= 3);
    QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Customer ID"));
    QCOMPARE(m.horizontalHeaderItem(2)->text(), QStringLiteral("Invoice No."));
    QCOMPARE(m.headerData(0, Qt::Vertical).toInt(), 1);
    // A row wider than the captions adds columns.
    m.appendRow(SearchRowsModel::Row().text("a").text("b").text("c").text("d"));
    QCOMPARE(m.columnCount(), 4);
    m.clear();
    QCOMPARE(m.rowCount(), 0);
    QCOMPARE(m.columnCount(), 0);
    QVERIFY(!m.horizontalHeaderItem(0));
}

void TestSearchRowsModel::rowsComeAPageAtATime()
{
    SearchRowsModel m;
    m.setPageSizes(2, 3);
    QList<int> asked;
    int next = 0;
    auto feed = [&](int n) {
        asked << n;
        QList<SearchRowsModel::Row> page;
        for (int i = 0; i < n && next < 7; ++i)
            page << SearchRowsModel::Row().text(QString::number(next++));
        m.appendRows(page);
        return next < 7;
    };
    m.setFeed(feed);
    QCOMPARE(m.rowCount(), 2);
    QVERIFY(m.canFetchMore({}));
    QVERIFY(!m.canFetchMore(m.index(0, 0)));
    m.fetchMore({});
    QCOMPARE(m.rowCount(), 5);
    m.fetchAll();
    QCOMPARE(m.rowCount(), 7);
    QCOMPARE(asked, (QList<int>{2, 3, 3}));
    QVERIFY(!m.hasMoreRows());
    QCOMPARE(m.text(6, 0), QStringLiteral("6"));
    // Rows removed or cleared: nothing more comes of that search.
    next = 0;
    m.removeRows(0, m.rowCount());
    m.setFeed(feed);
    QVERIFY(m.hasMoreRows());
    m.removeRows(0, m.rowCount());
    QVERIFY(!m.canFetchMore({}));
    m.setFeed(feed);
    m.clear();
    QVERIFY(!m.canFetchMore({}));
}

void TestSearchRowsModel::pagesDoNotCopyTheRowsHeld_data()
{
    QTest::addColumn<int>("pageRows");
    QTest::addColumn<int>("pages");
    QTest::newRow("pages of 10") << 10 << 400;
    QTest::newRow("pages of 500") << 500 << 40;
    QTest::newRow("pages of 1") << 1 << 2000;
}

// A search scrolled to its end: every page appended to the rows held. A store
// grown by just the page each time moves every row it holds at every page (the
// later pages cost more and more); grown by a share of what it holds, the
// blocks taken over the whole scroll come to a few times the last one.
void TestSearchRowsModel::pagesDoNotCopyTheRowsHeld()
{
    QFETCH(int, pageRows);
    QFETCH(int, pages);
    SearchRowsModel m;
    m.setPageSizes(pageRows, pageRows);
    int next = 0;
    const int rows = pageRows * pages;
    m.setFeed([&](int n) {
        QList<SearchRowsModel::Row> page;
        for (int i = 0; i < n && next < rows; ++i, ++next)
            page << SearchRowsModel::Row().text(QString::number(next)).amount(QStringLiteral("1.00"));
        m.appendRows(page);
        return next < rows;
    });
    allocated = 0;
    counting = true;
    while (m.canFetchMore({}))
        m.fetchMore({});
    counting = false;
    QCOMPARE(m.rowCount(), rows);
    QCOMPARE(m.text(rows - 1, 0), QString::number(rows - 1));
    const std::size_t store = std::size_t(rows) * sizeof(QString);
    QVERIFY2(allocated <= 4 * store, qPrintable(QStringLiteral("%1 bytes taken for a store of %2 rows (%3 bytes)")
                                                    .arg(allocated.load())
                                                    .arg(rows)
                                                    .arg(store)));
}

QTEST_MAIN(TestSearchRowsModel)
#include "tst_searchrowsmodel.moc"
