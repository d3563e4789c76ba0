// The search grid's rows: what a screen hands in (rows of texts, or items) is
// what the grid and the screens read back (texts, the amounts on the right,
// captions, items), rows come a page at a time from a feed, and clearing or
// removing the rows drops what was still to come.
#include "core/SearchRowsModel.h"

#include <QStandardItem>
#include <QtTest>

using namespace lumerak;

class TestSearchRowsModel : public QObject {
    Q_OBJECT

private slots:
    void cellsReadBack_data();
    void cellsReadBack();
    void captionsAndColumns();
    void rowsComeAPageAtATime();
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

QTEST_MAIN(TestSearchRowsModel)
#include "tst_searchrowsmodel.moc"
