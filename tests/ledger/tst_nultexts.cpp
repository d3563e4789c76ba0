// A text holding a NUL below the windows: the drivers would store it cut at
// that character, so the data layer refuses the statement in the system's
// words (English and Indonesian) and nothing of the unit around it is written,
// whichever statement of the unit carried the text. Through the general
// journal's store and the chart's store, on both engines.
// LUMERAK_BOTH_ENGINES
#include "ledger/AccountStore.h"
#include "ledger/GeneralJournalStore.h"
#include "tests/ledger/LedgerFixture.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TestDatabase.h"

#include <QtTest>

using namespace lumerak;

namespace lumerak::test {

namespace {
const QString kNul = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
const QString kEnglish = QStringLiteral("The text holds a character that cannot be stored. Nothing was saved.");
const QString kIndonesian = QStringLiteral("Teks berisi karakter yang tidak dapat disimpan. Tidak ada yang disimpan.");

using Line = GeneralJournalStore::Line;

GeneralJournalStore::Journal journal(const QString &memo, const QString &secondName)
{
    GeneralJournalStore::Journal j;
    j.jurnalId = QStringLiteral("000000000101");
    j.tglJurnal = QDate(2024, 3, 15);
    j.noRef = QStringLiteral("REF-1");
    j.tipeNoBukti = QStringLiteral("GENERAL JOURNALS");
    j.memo = memo;
    j.lines = {{QStringLiteral("5111"), QStringLiteral("OFFICE RENT"), 300, 0},
               {QStringLiteral("1111"), secondName, 0, 300}};
    return j;
}

// What the books hold that a refused save could have touched.
QString snapshot(Db &db)
{
    QStringList out;
    for (const char *sql : {"SELECT JurnalID, KodeAcc, NamaAcc, Memo FROM Jurnal ORDER BY ID",
                            "SELECT KodeAcc, NamaAcc, DK FROM AccountTab ORDER BY KodeAcc",
                            "SELECT KodeAcc, NamaAcc, SaldoAkhir FROM BB ORDER BY KodeAcc"}) {
        auto q = db.query(QString::fromLatin1(sql));
        while (q.next())
            out << QStringLiteral("%1|%2|%3|%4").arg(Db::toText(q.value(0)), Db::toText(q.value(1)),
                                                     Db::toText(q.value(2)), Db::toText(q.value(3)));
    }
    return out.join(u'\n');
}
} // namespace

class TestNulTexts : public QObject {
    Q_OBJECT
private slots:
    void storesRefuseAndWriteNothing_data();
    void storesRefuseAndWriteNothing();
    void everyStatementRefuses();
};

void TestNulTexts::storesRefuseAndWriteNothing_data()
{
    QTest::addColumn<QString>("bahasa");
    QTest::addColumn<QString>("store");
    QTest::addColumn<QString>("expected");
    for (const auto &[bahasa, text] : {std::pair{QStringLiteral("EN"), kEnglish}, std::pair{QStringLiteral("ID"), kIndonesian}}) {
        // The memo is in the first line's statement; the account name only in
        // the second's, after the first line went in.
        for (const char *store : {"journal memo", "journal second line", "new account", "renamed account"})
            QTest::addRow("%s %s", qPrintable(bahasa), store) << bahasa << QString::fromLatin1(store) << text;
    }
}

void TestNulTexts::storesRefuseAndWriteNothing()
{
    QFETCH(QString, bahasa);
    QFETCH(QString, store);
    QFETCH(QString, expected);
    LedgerFixture::setState(bahasa);
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    const QString before = snapshot(db);

    if (store.startsWith(QLatin1String("journal"))) {
        GeneralJournalStore s(db);
        const bool inMemo = store == QLatin1String("journal memo");
        const auto j = journal(inMemo ? kNul : QStringLiteral("Rent"), inMemo ? QStringLiteral("CASH ON HAND") : kNul);
        QCOMPARE(s.save(j, GeneralJournalStore::contextNow(), true), GeneralJournalStore::SaveResult::Aborted);
    } else {
        AccountStore s(db);
        const QString code = store == QLatin1String("new account") ? QStringLiteral("1113") : QStringLiteral("1112");
        QCOMPARE(s.save({code, kNul, QStringLiteral("D"), true}, QString::fromLatin1(LedgerFixture::periode)),
                 AccountStore::SaveResult::Aborted);
    }
    // One box, in the user's language, with no Retry or Ignore to go on with.
    QCOMPARE(p->asked.size(), 1);
    QCOMPARE(p->asked.first().buttons, Prompter::Ok);
    QCOMPARE(p->asked.first().text, expected);
    QCOMPARE(snapshot(db), before);
    QVERIFY(!db.inTransaction());

    // The same save with a plain text goes through afterwards.
    if (store.startsWith(QLatin1String("journal")))
        QCOMPARE(GeneralJournalStore(db).save(journal(QStringLiteral("Rent"), QStringLiteral("CASH ON HAND")),
                                              GeneralJournalStore::contextNow(), true),
                 GeneralJournalStore::SaveResult::Saved);
    else
        QCOMPARE(AccountStore(db).save({QStringLiteral("1113"), QStringLiteral("PETTY CASH"), QStringLiteral("D"), true},
                                       QString::fromLatin1(LedgerFixture::periode)),
                 AccountStore::SaveResult::Saved);
    QVERIFY(snapshot(db) != before);
}

// Every way a statement reaches the books refuses the text before it runs,
// reads included (a criterion cut short would find other rows).
void TestNulTexts::everyStatementRefuses()
{
    LedgerFixture::setState();
    LUMERAK_TEST_DB(tdb);
    PrompterScope p;
    Db &db = tdb.db();
    LedgerFixture::chart(db);
    const QString sql = QStringLiteral("SELECT NamaAcc FROM AccountTab WHERE NamaAcc = ?");
    auto refused = [&](const std::function<void()> &run) {
        try {
            run();
        } catch (const TextRefused &e) {
            return e.text() == kEnglish;
        }
        return false;
    };
    QVERIFY(refused([&] { db.query(sql, {kNul}); }));
    QVERIFY(refused([&] { db.scalar(sql, {kNul}); }));
    QVERIFY(refused([&] { db.forEachRow(sql, {kNul}, [](const QSqlQuery &) {}); }));
    QVERIFY(refused([&] { db.readAll(sql, {kNul}); }));
    QVERIFY(refused([&] {
        db.exec(QStringLiteral("UPDATE AccountTab SET NamaAcc = ? WHERE KodeAcc = '1111'"), {kNul});
    }));
    QCOMPARE(Db::toText(db.scalar(QStringLiteral("SELECT NamaAcc FROM AccountTab WHERE KodeAcc = '1111'"))),
             QStringLiteral("CASH ON HAND"));
}

} // namespace lumerak::test

QTEST_MAIN(lumerak::test::TestNulTexts)
#include "tst_nultexts.moc"
