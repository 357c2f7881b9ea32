/*
 * Turns the node credential into a key and checks proofs made with it. Derive must succeed first,
 * since it sets the salt, cost and key the other methods use. Each session keeps its challenge and
 * passes it back to Check, as no nonce is stored here.
 */
#include "NodeKey.h"

#include <QRandomGenerator>

namespace {

QByteArray nodeKeyRandomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    // Fills whole 32-bit words, so `count` must be a multiple of 4: of 18 bytes the last 2 would
    // stay unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), count / 4);
    return bytes;
}

} // namespace

bool NodeKey::Derive(const Password& credential, QString* error)
{
    // The cost is the server's: paid once here, and by each client on connecting.
    m_parameters.salt = nodeKeyRandomBytes(Password::kKeySaltBytes);
    unsigned long long ops = 0;
    size_t mem = 0;
    Password::Cost(ops, mem);
    m_parameters.opsLimit = ops;
    m_parameters.memLimit = mem;
    if (credential.DeriveKey(m_parameters.salt, ops, mem, m_key) != 0) {
        *error = QStringLiteral("the node credential's key cannot be derived");
        return false;
    }
    return true;
}

AcqProof::Challenge NodeKey::NewChallenge() const
{
    AcqProof::Challenge challenge = m_parameters;
    challenge.nonce = nodeKeyRandomBytes(AcqProof::kNonceBytes);
    return challenge;
}

bool NodeKey::Check(const AcqProof::Challenge& challenge, const QByteArray& proof) const
{
    return AcqProof::SameProof(AcqProof::Proof(m_key, challenge.nonce), proof);
}
