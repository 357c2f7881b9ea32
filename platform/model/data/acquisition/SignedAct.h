// A signature given for an act the acquisition server carries out (a stop, a change of run mode, a queued
// run, a single injection). The client's prompt checks the signer's password as for any signature; who
// signed, what the signature means and why then travel with the act's request, and the server stores them
// with the act, naming the record the act touched, only once the act is done. A refused act leaves no
// signature behind.
#pragma once

#include <QCborMap>
#include <base/data/SysObjSignOff.h>
#include <framework/core/CString.h>
#include <optional>

namespace SignedAct {

// Adds the signature to a request's arguments; nothing without one.
void Attach(QCborMap& args, const SysObjSignOff::Signature* signature);
// The signature a request carries, for the server to store: ACQ_OK with none (`out` empty) or with one,
// whose signer is `user`, the user the server proved for the connection, whatever the message says;
// ACQ_USER_REFUSED when the message names another signer; ACQ_BAD_ARGUMENT when it is malformed. The
// record it names is left for the server to set.
int Take(const QCborMap& args, const CString& user, std::optional<SysObjSignOff::Signature>& out);

} // namespace SignedAct
