// SPDX-License-Identifier: MIT
#include "platform/sapsim/passwords.h"

#include "platform/runtime/runtime_error.h"

#include <sodium.h>

namespace sapsim {

namespace {
// Hashes passwords and checks them with libsodium. Both entry points start the library first, then
// hold the password's UTF-8 bytes in a SecretBytes, whose destructor wipes them. The returned
// string carries the salt and the limits along with the hash, so a check needs no strength
// argument.
void EnsureSodium()
{
    // Zero means a first start and 1 a library already running, so calling this before each
    // operation does no harm.
    if (sodium_init() < 0)
        rt::Raise(rt::kInvalidCall, QStringLiteral("The password library cannot start"));
}

// The password bytes live only here and are wiped before they go.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};
} // namespace

QString HashPassword(const QString& password, HashStrength strength)
{
    EnsureSodium();
    const SecretBytes secret(password);
    char hash[crypto_pwhash_STRBYTES];
    const bool minimal = strength == HashStrength::Minimal;
    if (crypto_pwhash_str(hash, secret.data(), secret.size(),
                          minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        rt::Raise(rt::kDiskFull, QStringLiteral("Out of memory while hashing a password"));
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& hash, const QString& password)
{
    EnsureSodium();
    const SecretBytes secret(password);
    const QByteArray stored = hash.toLatin1();
    // A wrong password and a malformed hash both give false.
    return crypto_pwhash_str_verify(stored.constData(), secret.data(), secret.size()) == 0;
}

} // namespace sapsim
