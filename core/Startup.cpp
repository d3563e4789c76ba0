#include "core/Startup.h"

#include "core/AppPaths.h"
#include "core/DatePattern.h"
#include "core/Helpers.h"
#include "core/OdbcSetup.h"
#include "core/ParameterLoader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <exception>

namespace lumerak {

Startup::Startup(const QString &programDir, AppState &state, Prompter &prompter)
    : m_programDir(programDir), m_state(state), m_prompter(prompter)
{
}

Startup::~Startup()
{
    if (m_lock)
        m_lock->unlock();
}

QString Startup::alreadyActiveText()
{
    return QStringLiteral("[") + AppState::productName() + QStringLiteral("] has been active in your computer...");
}

QString Startup::serverUnreachableText(const QString &dsnName) const
{
    return m_state.indonesian()
               ? QStringLiteral("Server data yang disebut oleh data source \"%1\" tidak dapat dihubungi. "
                                "Data source tidak diubah.").arg(dsnName)
               : QStringLiteral("The books' server named by the data source \"%1\" cannot be reached. "
                                "The data source is left as it is.").arg(dsnName);
}

QString Startup::lockFilePath(const QString &programDir)
{
    // One running copy per installation: the lock is named after the program folder.
    const QString folder = QFileInfo(programDir).absoluteFilePath();
    const QByteArray hash = QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir::tempPath() + QStringLiteral("/lumerak-accounting-") + QString::fromLatin1(hash) + QStringLiteral(".lock");
}

bool Startup::takeSingleCopyLock()
{
    m_lock = std::make_unique<QLockFile>(lockFilePath(AppPaths::programDir()));
    // Never stale by age: a copy that has run for hours still holds the program.
    // A lock left by a copy that crashed is taken over, as its process is gone.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    m_lock.reset();
    return false;
}

namespace {
// A server's data source written by hand, once reached, is given the
// keep-alives and the TCP user time-out that find a dead link, and the
// connection is made again with them; one whose server cannot be reached is
// left as it is.
std::unique_ptr<Db> withLinkSettings(const QString &dsn, std::unique_ptr<Db> db)
{
    if (!db || !db->isPostgres() || !OdbcSetup::addPostgresLinkSettings(dsn))
        return db;
    if (auto again = Db::open(dsn))
        return again;
    return db; // the one made before, without them
}
} // namespace

std::unique_ptr<Db> Startup::connect(const Hooks &hooks)
{
    const QString dsn = m_state.NamaAplikasi;
    // A data source an earlier version wrote gets what this one writes (the journal mode).
    OdbcSetup::upgradeDataSource(dsn);
    QString error;
    if (auto db = Db::open(dsn, &error))
        return withLinkSettings(dsn, std::move(db));

    // The data source may be missing or broken: re-create it once and try again.
    QString lastError;
    try {
        if (hooks.repairDataSource) {
            hooks.repairDataSource();
        } else {
            switch (RepairDSN(dsn)) {
            case RepairResult::ServerDataSource:
                // A database server that cannot be reached: said in the
                // system's words, the data source left as it is; Retry once
                // the server is back, or Quit.
                for (;;) {
                    const QString text = serverUnreachableText(dsn) + QLatin1Char('\n') +
                                         (error.isEmpty() ? QStringLiteral("Error on database connection ") : error);
                    if (m_prompter.ask(Prompter::RetryQuit, Prompter::Critical, AppState::productName(), text) !=
                        Prompter::AnswerRetry)
                        return nullptr;
                    error.clear();
                    if (auto db = Db::open(dsn, &error))
                        return withLinkSettings(dsn, std::move(db));
                }
            case RepairResult::BooksMissing:
                return nullptr; // the repair said so, and how to create them
            default:
                break;
            }
        }
    } catch (const std::exception &e) {
        lastError = QString::fromLocal8Bit(e.what());
    }
    error.clear();
    if (auto db = Db::open(dsn, &error); db && lastError.isEmpty())
        return db;
    if (!error.isEmpty())
        lastError = error;
    if (lastError.isEmpty())
        lastError = QStringLiteral("Error on database connection ");
    m_prompter.ask(Prompter::Ok, Prompter::NoIcon, QString(), lastError);
    return nullptr;
}

bool Startup::readFromBooks(Db &db, AppState &state, Prompter &prompter)
{
    return readCompanyHeader(db, state, prompter) && readParameters(db, state, prompter);
}

bool Startup::readAtSignIn(Db &db, AppState &state, Prompter &prompter)
{
    const AppValues held = state;
    state.startAfresh();
    if (readFromBooks(db, state, prompter))
        return true;
    // What was held of the books stays; the staff name was the previous user's.
    static_cast<AppValues &>(state) = held;
    state.SesiNamaPegawai.clear();
    return false;
}

bool Startup::readCompanyHeader(Db &db, AppState &state, Prompter &prompter)
{
    try {
        QSqlQuery q = db.query(QStringLiteral("SELECT NamaPerusahaan, Slogan, Alamat_1, Alamat_2, Kota, Phone, Fax, Zip"
                                              " FROM Company ORDER BY ID"));
        if (!q.next())
            return true; // no company yet: the header lines stay as they are
        // The lines hold the texts as stored; the report module quotes them itself.
        auto text = [&](int i) { return NullToText(q.value(i)); };
        state.HeaderNamaPerusahaan = text(0);
        state.HeaderSlogan = text(1);
        state.HeaderAlamat1 = text(2);
        state.HeaderAlamat2 = text(3);
        state.HeaderKota = text(4);
        const QString phone = text(5), fax = text(6);
        state.HeaderPhone = phone.isEmpty() ? QString() : QStringLiteral("Phone. ") + phone;
        state.HeaderFax = fax.isEmpty() ? QString() : QStringLiteral("Fax. ") + fax;
        state.HeaderZip = text(7);
        return true;
    } catch (const DbError &e) {
        prompter.ask(Prompter::Ok, Prompter::Critical, state.NamaAplikasi,
                     ParameterLoader::connectionErrorText(e.text()));
        return false;
    }
}

bool Startup::readParameters(Db &db, AppState &state, Prompter &prompter)
{
    if (!ParameterLoader::LoadGlobalKons(db, state, prompter))
        return false;
    ParameterLoader::LoadOpsiHarga(state);
    ParameterLoader::LoadPesan(state, state.Bahasa);

    // The ledger's fixed lists are filled when the ledger is found in use, at
    // the start or at a sign-in (which starts them empty, as the start does).
    if (state.ledgerInUse())
        state.fillLedgerTables();

    state.fillDaftarCaraBayar();
    ParameterLoader::LoadJenisCustomer(db, state, prompter);
    ParameterLoader::LoadJenisProduk(db, state, prompter);
    return true;
}

Startup::Result Startup::run(const Hooks &hooks)
{
    AppPaths::setProgramDir(m_programDir);

    m_state.FormatTanggal = DatePattern::GetFormatTanggal(m_locale);

    if (!takeSingleCopyLock()) {
        m_prompter.ask(Prompter::Ok, Prompter::NoIcon, QString(), alreadyActiveText());
        return {AlreadyRunning};
    }

    m_state.setStartingValues();

    std::unique_ptr<Db> db = connect(hooks);
    if (!db)
        return {DatabaseUnreachable};
    if (!readCompanyHeader(*db, m_state, m_prompter))
        return {DatabaseUnreachable};
    m_state.setDb(std::move(db));
    Db &books = m_state.db();

    if (hooks.showSplash)
        hooks.showSplash();
    auto closeSplash = [&] {
        if (hooks.closeSplash)
            hooks.closeSplash();
    };

    m_state.SesiLogin = false;

    if (!readParameters(books, m_state, m_prompter)) {
        closeSplash();
        return {ParametersUnreadable};
    }

    closeSplash();
    return {Ready};
}

} // namespace lumerak
