// The node proof: on connecting, the server greets with a challenge (a fresh nonce, and the salt and cost at
// which it derived its key from the node credential); the client derives the same key and answers with a
// keyed hash of the nonce. The credential never travels, a proof is good for one connection only, and the
// server pays its own key's cost once rather than a cost each peer chooses.
#pragma once

#include <QByteArray>
#include <QCborMap>

class Password;

namespace AcqProof {

struct Challenge
{
    QByteArray nonce; // kNonceBytes
    QByteArray salt;  // Password::kKeySaltBytes
    quint64 opsLimit = 0;
    quint64 memLimit = 0; // bytes
};

inline constexpr int kNonceBytes = 32;
// The greatest cost a client accepts from a server: more would let a false server exhaust the client.
inline constexpr quint64 kMaxOpsLimit = 16;
inline constexpr quint64 kMaxMemLimit = 1024ull * 1024 * 1024;

QCborMap Encode(const Challenge& challenge);
// False when a field is missing, of the wrong size, or the cost is beyond the bounds above.
bool Decode(const QCborMap& map, Challenge& out);

// The key a credential gives at the challenge's salt and cost; 0 or the derivation's failure.
int Key(const Password& credential, const Challenge& challenge, QByteArray& key);
// The proof for a nonce with a key.
QByteArray Proof(const QByteArray& key, const QByteArray& nonce);
// Compares without revealing through its time where two proofs first differ.
bool SameProof(const QByteArray& a, const QByteArray& b);

} // namespace AcqProof
