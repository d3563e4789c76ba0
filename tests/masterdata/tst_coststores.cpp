// LUMERAK_BOTH_ENGINES
// Cost items and cost categories: proposals, capitals, categories a change
// needs, ledger accounts that are refused, the account kept without the
// ledger, and the deletes that vouchers, budgets and cost items refuse.
#include "masterdata/BiayaStore.h"
#include "masterdata/JenisBiayaStore.h"
#include "tests/ledger/SmallChart.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;
using namespace lumerak::test;

// Each test row gets a fresh database and prompter scope, and the cost tables start with only
// category 001.
class TestCostStores : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestDatabase> m_t;
    std::unique_ptr<PrompterScope> m_prompts;
    Db &db() { return m_t->db(); }

private slots:
    void init()
    {
        m_prompts = std::make_unique<PrompterScope>();
        m_t = std::make_unique<TestDatabase>();
        if (m_t->unavailable())
            QSKIP(qPrintable(m_t->error()));
        QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
        // The chart is loaded with the default context, which supplies the accounts that items are
        // checked against.
        loadSmallChart(db(), chartContext());
        // Seeded items and categories are cleared, so the proposals and the list size depend only
        // on what each test inserts.
        db().exec("DELETE FROM Biaya");
        db().exec("DELETE FROM JenisBiaya");
        db().exec("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('001', 'OPERATIONAL')");
    }
    void cleanup()
    {
        m_t.reset();
        m_prompts.reset();
    }

    // Item codes are padded to ten digits and category codes to three. 32767 gives 32768, so the
    // proposal is not capped at a 16-bit number. A typed "41" counts as 41 and outranks
    // "0000000003", and codes that are not numbers are ignored.
    void proposals_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("next");
        QTest::newRow("items: empty table") << "Biaya" << QStringList{} << "0000000001";
        QTest::newRow("items: past a nine") << "Biaya" << QStringList{"0000000039", "0000000009"} << "0000000040";
        QTest::newRow("items: past a 16-bit number") << "Biaya" << QStringList{"0000032767"} << "0000032768";
        QTest::newRow("items: a short typed code") << "Biaya" << QStringList{"0000000003", "41"} << "0000000042";
        QTest::newRow("items: not a number") << "Biaya" << QStringList{"A1"} << "0000000001";
        QTest::newRow("categories: empty table") << "JenisBiaya" << QStringList{} << "001";
        QTest::newRow("categories: past a nine") << "JenisBiaya" << QStringList{"001", "009"} << "010";
        QTest::newRow("categories: past 999") << "JenisBiaya" << QStringList{"999"} << "1000";
        QTest::newRow("categories: past 1000") << "JenisBiaya" << QStringList{"999", "1000"} << "1001";
        QTest::newRow("categories: a short typed code") << "JenisBiaya" << QStringList{"5"} << "006";
        QTest::newRow("categories: not a number") << "JenisBiaya" << QStringList{"A01"} << "001";
    }
    void proposals()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, codes);
        QFETCH(QString, next);
        // The category 001 added by init() is removed, so category proposals start from the listed
        // codes only.
        db().exec("DELETE FROM JenisBiaya");
        const QString column = table == "Biaya" ? "KodeBiaya" : "KodeJenisBiaya";
        for (const QString &c : codes)
            db().exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, column), {c});
        QCOMPARE(table == "Biaya" ? BiayaStore(db()).NomorKode() : JenisBiayaStore(db()).NomorKode(), next);
    }

    // With the ledger on, an item accepts expense, asset, other-expense and cost-of-sales
    // accounts. It refuses header, unknown, income and liability accounts, and a blank account. A
    // new item may have no category, but a category that does not exist gives NoCategory. With the
    // ledger off, even 4111 saves and no account is stored.
    void newItem_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("kodeAcc");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("storedAcc");
        const int saved = int(BiayaStore::SaveResult::Saved), refused = int(BiayaStore::SaveResult::AccountRefused);
        QTest::newRow("an expense account") << "001" << "6100" << true << saved << "6100";
        QTest::newRow("an asset account") << "001" << "1111" << true << saved << "1111";
        QTest::newRow("an other-expense account") << "001" << "8111" << true << saved << "8111";
        QTest::newRow("a cost-of-sales account") << "001" << "5110" << true << saved << "5110";
        QTest::newRow("no category") << "" << "6100" << true << saved << "6100";
        QTest::newRow("an unknown category") << "077" << "6100" << true << int(BiayaStore::SaveResult::NoCategory) << "";
        QTest::newRow("a header account") << "001" << "6000" << true << refused << "";
        QTest::newRow("an unknown account") << "001" << "6999" << true << refused << "";
        QTest::newRow("an income account") << "001" << "4111" << true << refused << "";
        QTest::newRow("a liability account") << "001" << "2110" << true << refused << "";
        QTest::newRow("no account") << "001" << "" << true << refused << "";
        QTest::newRow("without the ledger no account is stored") << "001" << "4111" << false << saved << "";
    }
    void newItem()
    {
        QFETCH(QString, category);
        QFETCH(QString, kodeAcc);
        QFETCH(bool, ledger);
        QFETCH(int, result);
        QFETCH(QString, storedAcc);
        BiayaStore store(db());
        QCOMPARE(int(store.RekamData({"0000000001", "Fuel 'n oil", category, kodeAcc, true}, ledger)), result);
        const auto item = store.find("0000000001");
        QCOMPARE(bool(item), result == int(BiayaStore::SaveResult::Saved));
        if (!item)
            return;
        // The description is stored in capitals with its apostrophe kept.
        QCOMPARE(item->diskripsi, QStringLiteral("FUEL 'N OIL"));
        QCOMPARE(item->kodeJenisBiaya, category);
        QCOMPARE(item->kodeAcc, storedAcc);
        QCOMPARE(Db::toText(db().scalar("SELECT COP FROM Biaya")), QStringLiteral("1"));
        // A second save of the same code is refused whatever its other values.
        QCOMPARE(store.RekamData({"0000000001", "again", category, kodeAcc, false}, ledger),
                 BiayaStore::SaveResult::Duplicate);
    }

    // Unlike a new item, a change needs a category. Whenever the change is refused, or the ledger
    // is off, the stored account stays 1111.
    void changedItem_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("kodeAcc");
        QTest::addColumn<bool>("ledger");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("storedAcc");
        const int saved = int(BiayaStore::SaveResult::Saved);
        QTest::newRow("a new account") << "001" << "6100" << true << saved << "6100";
        QTest::newRow("a change needs a category") << "" << "6100" << true << int(BiayaStore::SaveResult::NoCategory)
                                                   << "1111";
        QTest::newRow("a header account is refused") << "001" << "1110" << true
                                                     << int(BiayaStore::SaveResult::AccountRefused) << "1111";
        QTest::newRow("without the ledger the stored account stays") << "001" << "" << false << saved << "1111";
    }
    void changedItem()
    {
        QFETCH(QString, category);
        QFETCH(QString, kodeAcc);
        QFETCH(bool, ledger);
        QFETCH(int, result);
        QFETCH(QString, storedAcc);
        db().exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya, KodeAcc, COP) VALUES ('B1', 'OLD', '001', '1111', '1')");
        BiayaStore store(db());
        QCOMPARE(int(store.RekamData2({"B1", "new name", category, kodeAcc, false}, ledger)), result);
        const auto item = store.find("B1");
        QCOMPARE(item->kodeAcc, storedAcc);
        const bool saved = result == int(BiayaStore::SaveResult::Saved);
        QCOMPARE(item->diskripsi, saved ? QStringLiteral("NEW NAME") : QStringLiteral("OLD"));
        QCOMPARE(item->cop, !saved);
        // Changing a code that is not in the table reports NotFound.
        QCOMPARE(store.RekamData2({"B2", "x", "001", "6100", false}, ledger), BiayaStore::SaveResult::NotFound);
    }

    // A payment voucher or a budget naming the item refuses its delete.
    void deletes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("result");
        QTest::newRow("a payment voucher names it") << "INSERT INTO BKK (NoBKK, KodeBiaya) VALUES ('P1', 'B1')"
                                                    << int(BiayaStore::DeleteResult::InUse);
        QTest::newRow("a budget names it") << "INSERT INTO BiayaBudget (Periode, KodeBiaya) VALUES ('032024', 'B1')"
                                           << int(BiayaStore::DeleteResult::InUse);
        QTest::newRow("nothing names it") << "" << int(BiayaStore::DeleteResult::Deleted);
    }
    void deletes()
    {
        QFETCH(QString, setup);
        QFETCH(int, result);
        db().exec("INSERT INTO Biaya (KodeBiaya, Diskripsi, KodeJenisBiaya) VALUES ('B1', 'X', '001')");
        if (!setup.isEmpty())
            db().exec(setup);
        BiayaStore store(db());
        QCOMPARE(int(store.remove("B1")), result);
        QCOMPARE(store.exists("B1"), result != int(BiayaStore::DeleteResult::Deleted));
        // The category is used by the item while it is there.
        JenisBiayaStore categories(db());
        QCOMPARE(categories.remove("001"), store.exists("B1") ? JenisBiayaStore::DeleteResult::InUse
                                                               : JenisBiayaStore::DeleteResult::Deleted);
        QCOMPARE(categories.remove("001"), store.exists("B1") ? JenisBiayaStore::DeleteResult::InUse
                                                               : JenisBiayaStore::DeleteResult::NotFound);
    }

    // Codes and names are stored in capitals, so "a02" is found as "A02". A blank code gives
    // NoCode, and "001" clashes with the category added by init(). The final list holds 001 and
    // A02, and none of these saves raises a prompt.
    void categoriesInCapitals()
    {
        JenisBiayaStore store(db());
        QCOMPARE(store.RekamData({"a02", "transport 'n travel"}), JenisBiayaStore::SaveResult::Saved);
        QCOMPARE(store.find("A02")->jenisBiaya, QStringLiteral("TRANSPORT 'N TRAVEL"));
        QCOMPARE(store.RekamData({"001", "again"}), JenisBiayaStore::SaveResult::Duplicate);
        QCOMPARE(store.RekamData({" ", "none"}), JenisBiayaStore::SaveResult::NoCode);
        QCOMPARE(store.RekamData2({"A02", "office"}), JenisBiayaStore::SaveResult::Saved);
        QCOMPARE(store.find("A02")->jenisBiaya, QStringLiteral("OFFICE"));
        QCOMPARE(store.RekamData2({"B99", "office"}), JenisBiayaStore::SaveResult::NotFound);
        QCOMPARE(store.list().size(), 2);
        QVERIFY((*m_prompts)->asked.isEmpty());
    }

    void categoryOfAnImportedCode()
    {
        // A code an import left in small letters: the category is found by it and renamed by it.
        db().exec("INSERT INTO JenisBiaya (KodeJenisBiaya, JenisBiaya) VALUES ('x1', 'OLD')");
        JenisBiayaStore store(db());
        // The lower-case code is found as stored, and the change renames that same row.
        QVERIFY(store.find("x1"));
        QCOMPARE(store.RekamData2({"x1", "new"}), JenisBiayaStore::SaveResult::Saved);
        QCOMPARE(store.find("x1")->jenisBiaya, QStringLiteral("NEW"));
        QVERIFY((*m_prompts)->asked.isEmpty());
    }
};

QTEST_MAIN(TestCostStores)
#include "tst_coststores.moc"
