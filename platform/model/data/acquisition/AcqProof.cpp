/*
 * Carries the challenge as a CBOR map and computes and compares the proofs made from it. A client
 * decodes the challenge, derives a key with Key, then passes that key and the nonce to Proof; the
 * checking side compares proofs with SameProof.
 */
#include "AcqProof.h"

#include <QMessageAuthenticationCode>
#include <base/data/Password.h>

namespace AcqProof {

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

QCborMap Encode(const Challenge& challenge)
{
    QCborMap m;
    m.insert(key("nonce"), challenge.nonce);
    m.insert(key("salt"), challenge.salt);
    m.insert(key("ops"), qint64(challenge.opsLimit));
    m.insert(key("mem"), qint64(challenge.memLimit));
    return m;
}

bool Decode(const QCborMap& map, Challenge& out)
{
    out.nonce = map.value(key("nonce")).toByteArray();
    out.salt = map.value(key("salt")).toByteArray();
    // A missing or non-integer cost becomes -1 and fails the test below. The nonce and salt are
    // already written to `out` by then, so `out` counts only when the result is true. An ops value
    // of 16 passes, 17 does not.
    const qint64 ops = map.value(key("ops")).toInteger(-1);
    const qint64 mem = map.value(key("mem")).toInteger(-1);
    if (out.nonce.size() != kNonceBytes || out.salt.size() != Password::kKeySaltBytes || ops <= 0 ||
        mem <= 0 || quint64(ops) > kMaxOpsLimit || quint64(mem) > kMaxMemLimit)
        return false;
    out.opsLimit = quint64(ops);
    out.memLimit = quint64(mem);
    return true;
}

int Key(const Password& credential, const Challenge& challenge, QByteArray& out)
{
    return credential.DeriveKey(challenge.salt, challenge.opsLimit, std::size_t(challenge.memLimit), out);
}

QByteArray Proof(const QByteArray& key, const QByteArray& nonce)
{
    // HMAC-SHA-256, 32 bytes long. Qt takes the message first and the key second, the reverse of
    // this function's parameters.
    return QMessageAuthenticationCode::hash(nonce, key, QCryptographicHash::Sha256);
}

bool SameProof(const QByteArray& a, const QByteArray& b)
{
    // Equal sizes are needed because the loop indexes both arrays by the size of `a`.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // Differing bits are gathered with OR and the loop has no early exit: bytes 0x0F and 0x0E
    // leave 1 in `difference`, and later equal bytes cannot clear it.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace AcqProof
