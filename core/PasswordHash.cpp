/*
 * Hashes and checks sign-in passwords with libsodium's crypto_pwhash string functions, both
 * applied to the trimmed, upper-cased UTF-8 form of the password. libsodium is set up once. If
 * that set-up fails, hashing returns an empty string and every check is false. A shared flag
 * lowers the cost of hashes made after it is set.
 */
#include "PasswordHash.h"

#include <sodium.h>
#include <atomic>
#include <mutex>

namespace lumerak {

namespace {

bool sodiumReady()
{
    static std::once_flag once;
    static bool ready = false;
    // sodium_init returns 1 when libsodium is already set up, so only a negative result counts as
    // failure.
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

std::atomic<bool> cheapForTests{false};

QByteArray normalised(const QString &plain) { return plain.trimmed().toUpper().toUtf8(); }

} // namespace

QString hashPassword(const QString &plain)
{
    if (!sodiumReady())
        return QString();
    QByteArray password = normalised(plain);
    char out[crypto_pwhash_STRBYTES];
    const bool cheap = cheapForTests.load();
    const int rc = crypto_pwhash_str(out, password.constData(), static_cast<unsigned long long>(password.size()),
                                     cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                     cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE);
    sodium_memzero(password.data(), static_cast<size_t>(password.size()));
    if (rc != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString &plain, const QString &stored)
{
    if (!sodiumReady())
        return false;
    const QByteArray hash = stored.trimmed().toLatin1();
    // crypto_pwhash_str_verify reads a null-terminated string that fits in crypto_pwhash_STRBYTES,
    // so a longer text is refused before the call.
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    QByteArray password = normalised(plain);
    const bool ok = crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                             static_cast<unsigned long long>(password.size())) == 0;
    sodium_memzero(password.data(), static_cast<size_t>(password.size()));
    return ok;
}

void useCheapPasswordHashingForTests() { cheapForTests = true; }

} // namespace lumerak
