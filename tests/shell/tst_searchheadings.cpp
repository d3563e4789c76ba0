// Every registered window's search grid heads each of its columns: a column
// without a caption of the window's own would show its number ("4", "6") over
// the names it lists. The search is opened and run with each criterion, in
// English and in Indonesian, on books that hold a voucher of the cost payment
// (its rows carry the account's name and the cost item's description).
#include "core/AppState.h"
#include "core/DocumentScreen.h"
#include "core/MasterScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "tests/cash/CashFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The columns of the grid shown without a caption of their own.
QStringList uncaptioned(const QTableView *grid)
{
    QStringList out;
    const QAbstractItemModel *m = grid->model();
    for (int c = 0; c < m->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QVariant head = m->headerData(c, Qt::Horizontal, Qt::DisplayRole);
        const QString text = head.toString().trimmed();
        if (head.typeId() != QMetaType::QString || text.isEmpty())
            out << QStringLiteral("column %1 (shows \"%2\")").arg(c).arg(text);
    }
    return out;
}

} // namespace

class TestSearchHeadings : public QObject {
    Q_OBJECT
private slots:
    void everySearchColumnIsCaptioned_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("language");
        for (const QString &key : ScreenRegistry::keys())
            for (const char *language : {"EN", "ID"})
                QTest::addRow("%s %s", qPrintable(key), language) << key << QString::fromLatin1(language);
    }
    void everySearchColumnIsCaptioned()
    {
        QFETCH(QString, key);
        QFETCH(QString, language);
        LUMERAK_TEST_DB(t);
        CashFixture::setState(language);
        CashFixture::books(t.db());
        CashFixture::costItems(t.db());
        // A cost payment: 101 KAS BESAR pays B01 GAJI.
        t.db().exec(QStringLiteral(
            "INSERT INTO BKK (NoBKK, TglBKK, RekID, KodeBiaya, KodeJenisBiaya, JumlahBiaya, Jumlah, Penerima, "
            "Keterangan, Status) VALUES ('01.24.00001', ?, '101', 'B01', 'K01', 100, 100, 'ANI', 'MARCH', '10')"),
                    {CashFixture::day()});
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(ScreenRegistry::find(key)(ScreenContext{&t.db(), Rights::all(), key, key}));
        QVERIFY(w);
        w->show();
        QCoreApplication::processEvents();
        QTableView *grid = nullptr;
        std::function<void()> execute;
        QComboBox *criteria = nullptr;
        if (auto *d = qobject_cast<DocumentScreen *>(w.get())) {
            if (!d->toolbar()->button(ScreenToolbar::Find)->isVisible())
                return;
            d->Find();
            grid = d->grdCari();
            criteria = d->txtKreteria();
            execute = [d] { d->cmdExecute(); };
        } else if (auto *m = qobject_cast<MasterScreen *>(w.get())) {
            if (!m->frmCari() || m->settings().find != MasterSettings::Find::SearchFrame)
                return;
            m->Find();
            grid = m->grdCari();
            criteria = m->txtKreteria();
            execute = [m] { m->cmdExecute(); };
        }
        if (!grid)
            return;
        QStringList faults;
        for (const QString &f : uncaptioned(grid))
            faults << QStringLiteral("before a search: ") + f;
        const int criteriaCount = criteria ? qMax(1, criteria->count()) : 1;
        for (int i = 0; i < criteriaCount; ++i) {
            if (criteria && criteria->count() > 0)
                criteria->setCurrentIndex(i);
            execute();
            QCoreApplication::processEvents();
            for (const QString &f : uncaptioned(grid))
                faults << QStringLiteral("criterion %1 (%2 rows): ").arg(i).arg(grid->model()->rowCount()) + f;
        }
        // Every other grid of the window with column headings shown (a second
        // search, a pick list) heads its columns too.
        for (QTableView *other : w->findChildren<QTableView *>()) {
            if (other == grid || other->horizontalHeader()->isHidden())
                continue;
            for (const QString &f : uncaptioned(other))
                faults << other->objectName() + QStringLiteral(": ") + f;
        }
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    }
};

QTEST_MAIN(TestSearchHeadings)
#include "tst_searchheadings.moc"
