// LUMERAK_BOTH_ENGINES
// LUMERAK_X_PLATFORM
// A partner's code typed into a document's customer or vendor box, and the
// staff of a new sales document, by the look-up rule: the record whose code
// is exactly the typed text (blanks around aside), else the one matching in
// any case; codes matching only in case take nothing and open the list on
// them. The partner boxes of the sales order, sales invoice, purchase order and
// purchase invoice are keyed as a clerk keys them and left with Tab. The sales
// stores refuse a walk-in customer whose code is an existing customer's but
// for case ("already exists"), writing nothing; the window keeps its entry and
// opens the list on those customers. A new sales document's staff box and the
// delivery receipt's payee show the signed-in user's employee found by the
// rule, and the code alone when none is. The customer receipt's and vendor
// payment's partner box shows the partner the rule finds.
#include "core/AppState.h"
#include "core/DocumentScreen.h"
#include "core/ScreenRegistry.h"
#include "core/ScreenToolbar.h"
#include "documents/FrameIsiBarang.h"
#include "sales/Bayar.h"
#include "sales/Billing.h"
#include "sales/InvoiceStore.h"
#include "sales/SalesOrder.h"
#include "sales/SalesOrderStore.h"
#include "tests/sales/SalesBooks.h"
#include "tests/sales/SalesFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include <memory>

#include "tests/support/Waits.h"

using namespace lumerak;
using namespace lumerak::test;

namespace {

// The pause between two keys of a clerk typing: the typing's pace, not a
// wait for anything.
constexpr int kKeyPauseMs = 40;

void press(QWidget *w, Qt::Key key)
{
    QTest::keyClick(w->window()->windowHandle(), key, Qt::NoModifier, kKeyPauseMs);
}

void type(QWidget *w, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(w->window()->windowHandle(), c.toLatin1(), Qt::NoModifier, kKeyPauseMs);
}

// Customers and vendors alike: C01 TOKO ABADI, and Tw1 and tW1 (no TW1);
// employee K01 Sari; item A1.
void partnerBooks(Db &db)
{
    SalesFixture::setState();
    for (const auto &[code, name] : {std::pair{"C01", "TOKO ABADI"}, std::pair{"Tw1", "TWIN SATU"},
                                     std::pair{"tW1", "TWIN DUA"}}) {
        SalesFixture::customer(db, QLatin1String(code), QLatin1String(name), QStringLiteral("0800"));
        db.exec(QStringLiteral("INSERT INTO Supplier (KodeSup, NamaSup, SaldoAwal, SaldoAkhir) VALUES (?, ?, 0, 0)"),
                {QLatin1String(code), QLatin1String(name)});
    }
    db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama, Jabatan) VALUES ('K01', 'Sari', 'Sales')"));
    SalesFixture::unit(db, QStringLiteral("Piece"), QStringLiteral("PCS"), 0);
    SalesFixture::product(db, QStringLiteral("A1"), QStringLiteral("Shirt"), QStringLiteral("PCS"), 1000);
}

// The codes of the rows the open list shows.
QStringList shownRows(QComboBox *combo)
{
    QStringList out;
    auto *view = qobject_cast<QTableView *>(combo->view());
    for (int i = 0; i < combo->count(); ++i)
        if (!view || !view->isRowHidden(i))
            out << combo->itemData(i).toString();
    out.sort();
    return out;
}

qint64 rowsOf(Db &db, const QString &table)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

// The sales order and sales invoice windows, a new document keyed with item A1
// and the customer box holding a text never looked up (Save pressed with the
// focus still in it).
std::unique_ptr<SalesDocumentScreen> keyedDocument(Db &db, const QString &window, const QString &customer)
{
    std::unique_ptr<SalesDocumentScreen> w;
    const ScreenContext c{&db, Rights::all(), window, window};
    if (window == QLatin1String("T01"))
        w = std::make_unique<SalesOrder>(c);
    else
        w = std::make_unique<Billing>(c);
    w->Load();
    w->New();
    w->txtKodeCus()->setEditText(customer);
    w->TxtNamaCus()->setText(QStringLiteral("WALK IN"));
    FrameIsiBarang *e = w->editor();
    e->openRow(w->lines().lineCount() - 1);
    e->TxtKodeBrg()->setEditText(QStringLiteral("A1"));
    e->itemLookUp();
    e->txtQty()->setText(QStringLiteral("1"));
    if (!e->commitLine())
        return nullptr;
    return w;
}

} // namespace

class TestPartnerCodes : public QObject {
    Q_OBJECT
private slots:
    // Each window's partner box keyed and left with Tab: the partner found by
    // the rule fills the name, or the list opens on the codes matching only in
    // case and nothing is taken.
    void typedPartnerCode_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code"); // the box's text once left
        QTest::addColumn<QString>("name"); // empty: nothing taken, the list open on the twins
        struct W {
            const char *key, *row, *box, *nameBox;
        };
        struct T {
            const char *row, *typed, *code, *name;
        };
        for (const W w : {W{"T01", "sales order", "txtKodeCus", "TxtNamaCus"},
                          W{"T03", "sales invoice", "txtKodeCus", "TxtNamaCus"},
                          W{"T06", "purchase order", "txtKodeSup", "txtNamaSup"},
                          W{"T18", "purchase invoice", "txtKodeSup", "txtNamaSup"}})
            for (const T t : {T{"c01 for C01", "c01", "C01", "TOKO ABADI"}, T{"C01 itself", "C01", "C01", "TOKO ABADI"},
                              T{"c01 with blanks around", " c01 ", "C01", "TOKO ABADI"},
                              T{"twin Tw1 itself", "Tw1", "Tw1", "TWIN SATU"},
                              T{"TW1, twins only in case", "TW1", "TW1", ""}})
                QTest::addRow("%s, %s", w.row, t.row)
                    << QString::fromLatin1(w.key) << QString::fromLatin1(w.box) << QString::fromLatin1(w.nameBox)
                    << QString::fromLatin1(t.typed) << QString::fromLatin1(t.code) << QString::fromLatin1(t.name);
    }
    void typedPartnerCode()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, nameBox);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        partnerBooks(db);
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(ScreenRegistry::find(window)(ScreenContext{&db, Rights::all(), window, window}));
        auto *doc = qobject_cast<DocumentScreen *>(w.get());
        QVERIFY(doc);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get(), patienceMs()));
        doc->toolbar()->button(ScreenToolbar::New)->click();
        QCoreApplication::processEvents();
        QVERIFY(doc->mode() != DocumentScreen::Browse);
        auto *combo = w->findChild<QComboBox *>(box);
        auto *shown = w->findChild<QLineEdit *>(nameBox);
        QVERIFY(combo && shown && combo->isEnabled());
        const qsizetype toldAtNew = prompts->asked.size();
        combo->setFocus();
        LUMERAK_TRY_VERIFY(combo->hasFocus());
        type(combo, typed);
        press(combo, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QAbstractItemView *list = combo->view();
        if (name.isEmpty()) {
            LUMERAK_TRY_VERIFY(list->isVisible());
            QCOMPARE(shownRows(combo), (QStringList{QStringLiteral("Tw1"), QStringLiteral("tW1")}));
            QCOMPARE(combo->currentText().trimmed(), code);
            QCOMPARE(shown->text(), QString());
            press(combo, Qt::Key_Escape);
            LUMERAK_TRY_VERIFY(!list->isVisible());
        } else {
            QVERIFY(!list->isVisible());
        }
        QCOMPARE(combo->currentText().trimmed(), code);
        QCOMPARE(shown->text(), name);
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
    }

    // The partner box of the customer receipt and the vendor payment (a line
    // edit beside its name): a code typed and the box left with Tab shows the
    // partner found by the rule, its code and name; codes matching only in
    // case name none.
    void paymentPartnerCode_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        struct W {
            const char *key, *row, *box, *nameBox;
        };
        struct T {
            const char *row, *typed, *code, *name;
        };
        for (const W w : {W{"T04", "customer receipt", "TxtKodeCus", "TxtNamaCus"},
                          W{"T07", "vendor payment", "TxtKodeSup", "TxtNamaSup"}})
            for (const T t : {T{"c01 for C01", "c01", "C01", "TOKO ABADI"}, T{"C01 itself", "C01", "C01", "TOKO ABADI"},
                              T{"c01 with blanks around", " c01 ", "C01", "TOKO ABADI"},
                              T{"twin Tw1 itself", "Tw1", "Tw1", "TWIN SATU"},
                              T{"TW1, twins only in case", "TW1", "TW1", ""}})
                QTest::addRow("%s, %s", w.row, t.row)
                    << QString::fromLatin1(w.key) << QString::fromLatin1(w.box) << QString::fromLatin1(w.nameBox)
                    << QString::fromLatin1(t.typed) << QString::fromLatin1(t.code) << QString::fromLatin1(t.name);
    }
    void paymentPartnerCode()
    {
        QFETCH(QString, window);
        QFETCH(QString, box);
        QFETCH(QString, nameBox);
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QString, name);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        partnerBooks(db);
        PrompterScope prompts;
        std::unique_ptr<QWidget> w(ScreenRegistry::find(window)(ScreenContext{&db, Rights::all(), window, window}));
        auto *doc = qobject_cast<DocumentScreen *>(w.get());
        QVERIFY(doc);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get(), patienceMs()));
        doc->toolbar()->button(ScreenToolbar::New)->click();
        QCoreApplication::processEvents();
        QVERIFY(doc->mode() != DocumentScreen::Browse);
        auto *edit = w->findChild<QLineEdit *>(box);
        auto *shown = w->findChild<QLineEdit *>(nameBox);
        QVERIFY(edit && shown && edit->isEnabled() && !edit->isReadOnly());
        const qsizetype toldAtNew = prompts->asked.size();
        edit->setFocus();
        LUMERAK_TRY_VERIFY(edit->hasFocus());
        type(edit, typed);
        press(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(edit->text().trimmed(), code);
        QCOMPARE(shown->text(), name);
        QVERIFY2(prompts->asked.size() == toldAtNew, qPrintable(prompts->lastText()));
    }

    // The stores' walk-in customer: a code that is an existing customer's but
    // for case is refused with "already exists", nothing written; the
    // customer's own code, or a new one, saves as before.
    void walkInOfAnExistingCode_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("kodeCus");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("newCustomers");
        for (const char *store : {"invoice", "order"}) {
            QTest::addRow("%s, c01 for C01", store) << store << "c01" << true << 0;
            QTest::addRow("%s, tw1 for the twins Tw1 and tW1", store) << store << "tw1" << true << 0;
            QTest::addRow("%s, C01 itself", store) << store << "C01" << false << 0;
            QTest::addRow("%s, a new code", store) << store << "C09" << false << 1;
        }
    }
    void walkInOfAnExistingCode()
    {
        QFETCH(QString, store);
        QFETCH(QString, kodeCus);
        QFETCH(bool, refused);
        QFETCH(int, newCustomers);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        signInForSales();
        PrompterScope prompts;
        addProduct(db, {"X", 10, 5});
        addCustomer(db, "C01", 100);
        addCustomer(db, "Tw1", 0);
        addCustomer(db, "tW1", 0);
        const qint64 customers = rowsOf(db, QStringLiteral("Customer"));
        const QString balances = [&db] {
            QStringList out;
            QSqlQuery q = db.query(QStringLiteral("SELECT KodeCus, SaldoAkhir FROM Customer ORDER BY KodeCus"));
            while (q.next())
                out << Db::toText(q.value(0)) + u'=' + QString::number(cents(Db::toDouble(q.value(1))));
            return out.join(u' ');
        }();
        const qint64 stock = rowsOf(db, QStringLiteral("Persediaan"));
        bool ok = false;
        QString document;
        if (store == QLatin1String("invoice")) {
            InvoiceHeader h = invoiceHeader(QStringLiteral("01.24.00001"), kodeCus);
            ok = InvoiceStore(db, salesSettings(1)).save(h, {invoiceLine("X", 1, 100)}).ok();
            document = QStringLiteral("Invoice");
        } else {
            SalesOrderHeader h;
            h.noSO = QStringLiteral("01.24.00001");
            h.tglSO = QDate::currentDate();
            h.tglJtp = h.tglSO.addDays(1);
            h.kodeCus = kodeCus;
            h.namaCus = QStringLiteral("WALK IN");
            h.kodeSales = QStringLiteral("E01");
            h.staffText = QStringLiteral("E01 | ANI");
            h.typeTaxJual = 2;
            DocumentLine l;
            l.kodeBrg = QStringLiteral("X");
            l.diskripsi = QStringLiteral("X item");
            l.qty = 1;
            l.satuan = QStringLiteral("PCS");
            l.harga = 100;
            l.hargaAsli = 100;
            SalesOrderStore s(db);
            ok = s.save(h, {l}).ok();
            document = QStringLiteral("SalesOrder");
        }
        QCOMPARE(ok, !refused);
        QCOMPARE(rowsOf(db, QStringLiteral("Customer")), customers + newCustomers);
        if (refused) {
            QCOMPARE(prompts->asked.size(), 1);
            QCOMPARE(prompts->lastText(), AppState::instance().PesanSudahAda);
            QCOMPARE(rowsOf(db, document), qint64(0));
            QCOMPARE(rowsOf(db, QStringLiteral("Persediaan")), stock);
            QStringList now;
            QSqlQuery q = db.query(QStringLiteral("SELECT KodeCus, SaldoAkhir FROM Customer ORDER BY KodeCus"));
            while (q.next())
                now << Db::toText(q.value(0)) + u'=' + QString::number(cents(Db::toDouble(q.value(1))));
            QCOMPARE(now.join(u' '), balances);
        } else {
            QVERIFY2(prompts->asked.isEmpty(), qPrintable(prompts->lastText()));
            QCOMPARE(rowsOf(db, document), qint64(1));
        }
    }

    // The same refusal through the sales order and sales invoice windows: Save
    // with c01 in the customer box (never left) says "already exists", keeps
    // the entry, writes nothing and opens the list on C01; picking it saves.
    void walkInRefusedOpensTheList_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("table");
        QTest::newRow("sales order") << "T01" << "SalesOrder";
        QTest::newRow("sales invoice") << "T03" << "Invoice";
    }
    void walkInRefusedOpensTheList()
    {
        QFETCH(QString, window);
        QFETCH(QString, table);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        partnerBooks(db);
        PrompterScope prompts;
        auto w = keyedDocument(db, window, QStringLiteral("c01"));
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get(), patienceMs()));
        const qint64 customers = rowsOf(db, QStringLiteral("Customer"));
        w->Save();
        QCOMPARE(prompts->lastText(), AppState::instance().PesanSudahAda);
        QVERIFY(w->keying());
        QCOMPARE(w->txtKodeCus()->currentText(), QStringLiteral("c01"));
        QCOMPARE(w->TxtNamaCus()->text(), QStringLiteral("WALK IN"));
        QCOMPARE(w->lines().lines().size(), 1);
        QCOMPARE(rowsOf(db, table), qint64(0));
        QCOMPARE(rowsOf(db, QStringLiteral("Customer")), customers);
        QComboBox *combo = w->txtKodeCus();
        LUMERAK_TRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(shownRows(combo), QStringList{QStringLiteral("C01")});
        combo->hidePopup();
        LUMERAK_TRY_VERIFY(!combo->view()->isVisible());
    }

    // The staff box of a new sales order, and the delivery receipt's payee,
    // for the signed-in user's employee code: employees E01 ANI, e01 BUDI,
    // K010 KARTO, Ab1 ALFA and aB1 BETA; a name left from an earlier sign-in
    // is never shown.
    void staffOfANewDocument_data()
    {
        QTest::addColumn<QString>("mine");  // SesiKodePegawai
        QTest::addColumn<QString>("shown"); // the staff box
        QTest::addColumn<QString>("payee"); // the delivery receipt's payee
        QTest::newRow("E01 exactly, e01 beside it") << "E01" << "E01 | ANI" << "ANI";
        QTest::newRow("e01 exactly, E01 beside it") << "e01" << "e01 | BUDI" << "BUDI";
        QTest::newRow("k010, the one in any case") << "k010" << "k010 | KARTO" << "KARTO";
        QTest::newRow("AB1, twins only in case") << "AB1" << "AB1" << "";
        QTest::newRow("E09, no employee") << "E09" << "E09" << "";
    }
    void staffOfANewDocument()
    {
        QFETCH(QString, mine);
        QFETCH(QString, shown);
        QFETCH(QString, payee);
        LUMERAK_TEST_DB(t);
        Db &db = t.db();
        partnerBooks(db);
        for (const auto &[kode, nama] : {std::pair{"E01", "ANI"}, std::pair{"e01", "BUDI"}, std::pair{"K010", "KARTO"},
                                         std::pair{"Ab1", "ALFA"}, std::pair{"aB1", "BETA"}})
            db.exec(QStringLiteral("INSERT INTO Karyawan (Kode, Nama) VALUES (?, ?)"), {kode, nama});
        AppState &a = AppState::instance();
        a.SesiKodePegawai = mine;
        a.SesiNamaPegawai = QStringLiteral("OLD NAME"); // an earlier sign-in's
        PrompterScope prompts;
        auto w = std::make_unique<SalesOrder>(ScreenContext{&db, Rights::all(), QStringLiteral("T01"), QStringLiteral("T01")});
        w->Load();
        w->New();
        QCOMPARE(w->txtPIC()->currentText(), shown);
        QCOMPARE(a.SesiNamaPegawai, payee);
        a.SesiNamaPegawai = QStringLiteral("OLD NAME");
        Bayar receipt(db, ReceiptStore::Kind::Bayar2, QString(), QStringLiteral("C01"), QStringLiteral("TOKO ABADI"),
                      Rights::all());
        QCOMPARE(receipt.TxtNamaPenerima()->text(), payee);
    }
};

QTEST_MAIN(TestPartnerCodes)
#include "tst_partnercodes.moc"
