// A node server's side of the node proof: the key it derives once from the node credential at a salt and
// cost of its own, a fresh challenge for each connection, and the check of a client's proof on it.
#pragma once

#include <QByteArray>
#include <QString>
#include <base/data/Password.h>
#include <model/data/acquisition/AcqProof.h>

class NodeKey
{
public:
    // Pays the derivation's cost once; false with `error` when the credential gives no key.
    bool Derive(const Password& credential, QString* error);
    AcqProof::Challenge NewChallenge() const;
    bool Check(const AcqProof::Challenge& challenge, const QByteArray& proof) const;

private:
    AcqProof::Challenge m_parameters; // salt and cost; the nonce is each connection's
    QByteArray m_key;
};
