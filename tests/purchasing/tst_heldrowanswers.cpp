// LUMERAK_BOTH_ENGINES
// The purchase order window's save and cancel behind a row another
// workstation holds (PostgreSQL): one of its products, or the order itself.
// Told after the wait in a box of Retry and Cancel, never Ignore: Cancel
// gives the whole unit up (nothing written, the order as typed, the cancel
// frame still open with its note, nothing more said); Retry once the row is
// let go does it, once.
#include "core/AppPaths.h"
#include "core/UnitOfWork.h"
#include "purchasing/PurchasesOrder.h"
#include "tests/purchasing/PurchaseFixture.h"
#include "tests/purchasing/PurchaseScreenHelpers.h"
#include "tests/support/HeldRows.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The orders, their lines and the products' figures.
QString books(Db &db)
{
    return figuresAtCents(db, {"SELECT NoPO, Total, CANCELED, NoteCANCELED FROM PO ORDER BY NoPO",
                               "SELECT 'PODetail', COUNT(*) FROM PODetail",
                               "SELECT KodeBrg, OnHand, OnOrder FROM Produk ORDER BY KodeBrg"});
}

} // namespace

class TestHeldRowAnswers : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        PurchaseFixture::setState();
        AppState::instance().FolderReport = AppPaths::sourceReportRoot(); // the cancellation notice
    }

    void cancelThenRetry_data()
    {
        QTest::addColumn<bool>("cancel"); // the order's cancel, else its save
        QTest::addColumn<QString>("held");
        QTest::newRow("a purchase order behind one of its products")
            << false << "UPDATE Produk SET OnOrder = OnOrder WHERE KodeBrg = 'S3'";
        QTest::newRow("a purchase order's cancel behind the order")
            << true << "UPDATE PO SET Ket = Ket WHERE NoPO = ?"; // the order keyed below
    }
    void cancelThenRetry()
    {
        QFETCH(bool, cancel);
        QFETCH(QString, held);
        LUMERAK_TEST_DB(t);
        if (t.engine() != Engine::PostgreSQL)
            QSKIP("the server's row locks");
        Db &db = t.db();
        PurchaseFixture::book(db);
        PrompterInstalled<ConflictAnswers> box(ConflictAnswers::Plan::GiveUp);
        auto w = std::make_unique<PurchasesOrder>(
            ScreenContext{&db, Rights::all(), QStringLiteral("T06"), QStringLiteral("Purchasing Order")});
        w->Load();
        w->New();
        const QString number = w->TxtNoPO()->text();
        w->txtKodeSup()->setEditText(QStringLiteral("0811"));
        w->CariSupplier();
        QVERIFY(keyLine(*w, QStringLiteral("P1"), QStringLiteral("2")));
        QVERIFY(keyLine(*w, QStringLiteral("S3"), QStringLiteral("1")));
        const QString note = QStringLiteral("not needed");
        int questions = 0;
        if (cancel) {
            w->Save();
            QVERIFY(!w->keying());
            questions = 1; // "Are you sure to Process ..."
        }
        box->asked.clear();
        const QString before = books(db);
        HeldRow holder(t.dsnName(), held, held.contains(u'?') ? QVariantList{number} : QVariantList{});
        QCOMPARE(holder.rows(), 1);
        auto command = [&] {
            if (!cancel) {
                w->Save();
                return;
            }
            if (w->FrameCancel()->isHidden()) {
                w->bttnBatal()->click();
                w->txtKetBatalin()->setText(note);
            }
            w->CmdBatalin()->click();
        };

        // The box's way out: nothing written, the order as typed, nothing more said.
        command();
        QCOMPARE(books(db), before);
        if (cancel) {
            QVERIFY(!w->FrameCancel()->isHidden());
            QCOMPARE(w->txtKetBatalin()->text(), note);
            QVERIFY(w->findChildren<QPrintPreviewDialog *>().isEmpty()); // no cancellation notice
        } else {
            QVERIFY(w->keying());
        }
        QCOMPARE(w->TxtNoPO()->text(), number);
        QCOMPARE(w->lines().lines().size(), 2);
        QCOMPARE(box->toldOnceAsConflict(questions), QString());

        // Pressed again, Retry once the other workstation has let the row go: done once.
        box->retryOnceFree(holder);
        command();
        QCOMPARE(box->toldOnceAsConflict(questions), QString());
        QVERIFY(!w->keying());
        QVERIFY(w->FrameCancel()->isHidden());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PO WHERE NoPO = ?"), {number}).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PODetail WHERE NoPO = ?"), {number}).toInt(), 2);
        QCOMPARE(Db::toBool(db.scalar(QStringLiteral("SELECT CANCELED FROM PO WHERE NoPO = ?"), {number})), cancel);
        if (cancel)
            QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NoteCANCELED FROM PO WHERE NoPO = ?"), {number})), note);
        qDeleteAll(w->findChildren<QPrintPreviewDialog *>());
    }
};

QTEST_MAIN(TestHeldRowAnswers)
#include "tst_heldrowanswers.moc"
