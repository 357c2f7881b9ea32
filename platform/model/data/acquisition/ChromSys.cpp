/*
 * Turns each operation on a chromatographic system into a named request with CBOR arguments, sent
 * over one AcqConnection, and decodes the answer into the caller's objects. Connect comes first:
 * it opens the connection and then attaches it to a system, user and project. Status codes from
 * the connection or the server are passed on mostly unchanged, and outputs are emptied so that a
 * failure leaves no old data in them. Operations that accept a signature add it to their arguments
 * through SignedAct before sending.
 */
#include "ChromSys.h"

#include "SignedAct.h"

#include <base/data/Environment.h>
#include <base/data/SessionTicket.h>
#include <cstdlib>
#include <cstring>
#include <model/data/InstMeth.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

// Shared by SetupInstruments and MonitorBaseline. The setups themselves travel along with the
// method's id and name, whereas Inject sends only the id.
QCborMap methodArgs(const InstMeth& method, const InstrumentMatches& matches)
{
    QCborMap args;
    args.insert(AcqCodec::Key("instMethId"), qint64(method.GetId()));
    args.insert(AcqCodec::Key("instMethName"), method.GetName().toQString());
    args.insert(AcqCodec::Key("setups"), AcqCodec::Encode(method.setups));
    args.insert(AcqCodec::Key("matches"), AcqCodec::Encode(matches));
    return args;
}

} // namespace

ChromSys::ChromSys() = default;
ChromSys::~ChromSys() = default;

// The single way out to the connection for requests. Operation names are Latin-1 literals and part
// of the protocol, so renaming one here breaks the exchange with the server.
int ChromSys::call(const char* op, const QCborMap& args, QCborMap* results)
{
    return m_connection.Call(QString::fromLatin1(op), args, results);
}

// Works in two stages: Open proves the node credential, then "Attach" names the system, user and
// project. The ticket proof has to come after Open because it is computed over the nonce that Open
// received.
int ChromSys::Connect(const CString& node, const CString& system, const CString& user, const CString& project)
{
    int rc = m_connection.Open(AcqEndpoint::ForNode(node), CString("chromsys"), user,
                               Environment::InstrumentServerCredential());
    if (rc != ACQ_OK)
        return rc;
    QCborMap args;
    args.insert(AcqCodec::Key("system"), system.toQString());
    args.insert(AcqCodec::Key("user"), user.toQString());
    args.insert(AcqCodec::Key("project"), project.toQString());
    // Without a ticket the client may watch but not act: this process has not logged the user on.
    SessionTicket ticket;
    // Failing to get a ticket is not an error here: the request goes out without the two ticket
    // fields.
    if (SessionTicket::ForCurrentUser(user, ticket) == 0) {
        args.insert(AcqCodec::Key("ticket"), ticket.id);
        args.insert(AcqCodec::Key("userProof"), ticket.Proof(m_connection.Nonce()));
    }
    rc = call("Attach", args);
    // A refused attachment closes the connection, so IsConnected does not report true for a client
    // that has no system.
    if (rc != ACQ_OK)
        m_connection.Close();
    return rc;
}

void ChromSys::Disconnect()
{
    m_connection.Close();
}

// The object is created only on ACQ_OK; with any other code `*out` stays null and there is nothing
// to delete.
int ChromSys::GetStatus(SystemStatus** out)
{
    *out = nullptr;
    QCborMap r;
    const int rc = call("GetStatus", {}, &r);
    if (rc == ACQ_OK) {
        *out = new SystemStatus;
        AcqCodec::Decode(r.value(AcqCodec::Key("status")), **out);
    }
    return rc;
}

int ChromSys::GetCurrentChromIds(Ids& out)
{
    QCborMap r;
    const int rc = call("GetCurrentChromIds", {}, &r);
    // Cleared whatever the result, so after a failure the caller sees an empty list rather than
    // the previous ids.
    out.clear();
    if (rc == ACQ_OK)
        for (quint32 id : AcqCodec::DecodeIds(r.value(AcqCodec::Key("ids"))))
            out.Add(id);
    return rc;
}

int ChromSys::GetCurrentUsers(CStringArray& out)
{
    QCborMap r;
    const int rc = call("GetCurrentUsers", {}, &r);
    out.RemoveAll();
    if (rc == ACQ_OK)
        for (const CString& user : AcqCodec::DecodeTexts(r.value(AcqCodec::Key("users"))))
            out.Add(user);
    return rc;
}

// Both outputs are reset before the call. On success `*current` may still be null: the answer
// holds "current" only when there is such an entry, so callers must test the pointer as well as
// the code.
int ChromSys::ReadQueue(SampleSetQueueEntries& out, SampleSetQueueEntry** current)
{
    *current = nullptr;
    out.clear();
    QCborMap r;
    const int rc = call("ReadQueue", {}, &r);
    if (rc != ACQ_OK)
        return rc;
    AcqCodec::Decode(r.value(AcqCodec::Key("queue")), out);
    if (r.contains(AcqCodec::Key("current"))) {
        *current = new SampleSetQueueEntry;
        AcqCodec::Decode(r.value(AcqCodec::Key("current")), **current);
    }
    return rc;
}

int ChromSys::AppendEntry(SampleSetQueueEntry& entry, const Signature* signature)
{
    QCborMap args;
    args.insert(AcqCodec::Key("entry"), AcqCodec::Encode(entry));
    SignedAct::Attach(args, signature);
    QCborMap r;
    const int rc = call("AppendEntry", args, &r);
    // The id is taken over only on success; after a failure the entry keeps the id it had.
    if (rc == ACQ_OK)
        entry.id = quint32(r.value(AcqCodec::Key("id")).toInteger());
    return rc;
}

int ChromSys::ReplaceCurrentEntry(const SampleSetQueueEntry& entry, const Signature* signature)
{
    QCborMap args;
    args.insert(AcqCodec::Key("entry"), AcqCodec::Encode(entry));
    SignedAct::Attach(args, signature);
    return call("ReplaceCurrentEntry", args);
}

// Both ids are sent as given. The target 1, which means the end of the queue, gets no special
// handling here.
int ChromSys::MoveEntry(quint32 entryId, quint32 targetId)
{
    QCborMap args;
    args.insert(AcqCodec::Key("id"), qint64(entryId));
    args.insert(AcqCodec::Key("target"), qint64(targetId));
    return call("MoveEntry", args);
}

int ChromSys::RemoveEntry(quint32 entryId)
{
    QCborMap args;
    args.insert(AcqCodec::Key("id"), qint64(entryId));
    return call("RemoveEntry", args);
}

// Common path of the SetEntry... methods: the field's name and its new value travel as data in one
// "SetEntryField" request. The value keeps its CBOR type, so an int mode, a bool flag and a text
// name arrive as integer, boolean and string.
int ChromSys::entryField(quint32 entryId, const char* field, const QCborValue& value,
                         const Signature* signature)
{
    QCborMap args;
    args.insert(AcqCodec::Key("id"), qint64(entryId));
    args.insert(AcqCodec::Key("field"), AcqCodec::Key(field));
    args.insert(AcqCodec::Key("value"), value);
    SignedAct::Attach(args, signature);
    return call("SetEntryField", args);
}

// The only entry field setter that passes a signature on; the others leave it null.
int ChromSys::SetEntryRunMode(quint32 entryId, int mode, const Signature* signature)
{
    return entryField(entryId, "runMode", mode, signature);
}

int ChromSys::SetEntrySysSuit(quint32 entryId, int mode)
{
    return entryField(entryId, "suitabilityMode", mode);
}

int ChromSys::SetEntryDormant(quint32 entryId, bool dormant)
{
    return entryField(entryId, "dormant", dormant);
}

int ChromSys::SetEntryWaitForUser(quint32 entryId, bool wait)
{
    return entryField(entryId, "waitForUser", wait);
}

int ChromSys::SetEntrySampleSetName(quint32 entryId, const CString& name)
{
    return entryField(entryId, "sampleSetName", name.toQString());
}

// Uses the same field name as SetEntryRunMode, but "SetImmediate" carries no entry id.
int ChromSys::SetRunModeImmediate(int mode, const Signature* signature)
{
    QCborMap args;
    args.insert(AcqCodec::Key("field"), AcqCodec::Key("runMode"));
    args.insert(AcqCodec::Key("value"), mode);
    SignedAct::Attach(args, signature);
    return call("SetImmediate", args);
}

int ChromSys::SetSysSuitImmediate(int mode)
{
    QCborMap args;
    args.insert(AcqCodec::Key("field"), AcqCodec::Key("suitabilityMode"));
    args.insert(AcqCodec::Key("value"), mode);
    return call("SetImmediate", args);
}

// The server supplies only the method's id; the method itself is then read in this process through
// Method::FetchPoly. That needs a working database connection on the client's side too.
int ChromSys::GetCurrentSampleSetMethod(SampleSetMethod** out)
{
    *out = nullptr;
    QCborMap r;
    int rc = call("GetCurrentSampleSetMethod", {}, &r);
    if (rc != ACQ_OK)
        return rc;
    // `rc` is reused for the fetch's own code, which is not passed on: a failed fetch, or a method
    // of another type, is answered as ACQ_FAILED.
    std::unique_ptr<Method> method =
        Method::FetchPoly(quint32(r.value(AcqCodec::Key("methodId")).toInteger()), &rc);
    auto* sampleSetMethod = dynamic_cast<SampleSetMethod*>(method.get());
    if (!sampleSetMethod)
        return ACQ_FAILED;
    // Ownership passes to the caller only after the cast has succeeded; until then the unique_ptr
    // deletes the method on the early return.
    method.release();
    *out = sampleSetMethod;
    return ACQ_OK;
}

int ChromSys::PauseCurrentSampleSetMethod(float minutes)
{
    QCborMap args;
    args.insert(AcqCodec::Key("minutes"), double(minutes));
    return call("Pause", args);
}

int ChromSys::ResumeCurrentSampleSetMethod()
{
    return call("Resume");
}

int ChromSys::WaitForUserIsOver()
{
    return call("WaitForUserIsOver");
}

int ChromSys::StopInjecting(StopInjectingType type, int stopFlow, int clearQueue, const CString& comment,
                            const Signature* signature)
{
    QCborMap args;
    // The enumerator's number goes on the wire, for example 2 for kStopAfterLine, so the values of
    // StopInjectingType must stay as they are.
    args.insert(AcqCodec::Key("type"), int(type));
    args.insert(AcqCodec::Key("stopFlow"), stopFlow);
    args.insert(AcqCodec::Key("clearQueue"), clearQueue);
    args.insert(AcqCodec::Key("comment"), comment.toQString());
    SignedAct::Attach(args, signature);
    return call("StopInjecting", args);
}

int ChromSys::SetDefaults(const ChromSysDefault& defaults)
{
    QCborMap args;
    args.insert(AcqCodec::Key("defaults"), AcqCodec::Encode(defaults));
    return call("SetDefaults", args);
}

// The flow is cleared first and filled only on ACQ_OK, so an empty result must be read together
// with the code.
int ChromSys::GetFlow(Flow& out)
{
    out.clear();
    QCborMap r;
    const int rc = call("GetFlow", {}, &r);
    if (rc == ACQ_OK)
        AcqCodec::Decode(r.value(AcqCodec::Key("flow")), out);
    return rc;
}

int ChromSys::ChangeFlow(const OneFlow& flow)
{
    QCborMap args;
    args.insert(AcqCodec::Key("flow"), AcqCodec::Encode(flow));
    return call("ChangeFlow", args);
}

int ChromSys::StopFlow()
{
    return call("StopFlow");
}

int ChromSys::SetupInstruments(const InstMeth& method, const InstrumentMatches& matches)
{
    return call("SetupInstruments", methodArgs(method, matches));
}

int ChromSys::MonitorBaseline(const InstMeth& method, const InstrumentMatches& matches)
{
    return call("MonitorBaseline", methodArgs(method, matches));
}

// The method is named by id alone, while the sample line and the instrument matches are sent in
// full.
int ChromSys::Inject(const SampleSetLine& line, const InstrumentMatches& matches, unsigned int instMethId,
                     const CString& comment, const Signature* signature)
{
    QCborMap args;
    args.insert(AcqCodec::Key("line"), AcqCodec::Encode(line));
    args.insert(AcqCodec::Key("matches"), AcqCodec::Encode(matches));
    args.insert(AcqCodec::Key("instMethId"), qint64(instMethId));
    args.insert(AcqCodec::Key("comment"), comment.toQString());
    SignedAct::Attach(args, signature);
    return call("Inject", args);
}

int ChromSys::StartInject()
{
    return call("StartInject");
}

int ChromSys::GetCurrentChannels(ChannelInfos& out)
{
    out.clear();
    QCborMap r;
    const int rc = call("GetCurrentChannels", {}, &r);
    if (rc == ACQ_OK)
        AcqCodec::Decode(r.value(AcqCodec::Key("channels")), out);
    return rc;
}

// A result of 1 is ACQ_PLOT_CHANNELS_CHANGED rather than a failure of the connection, so callers
// need to tell the small plot results from the status codes.
int ChromSys::SetPlots(const PlotSettings& settings)
{
    QCborMap args;
    args.insert(AcqCodec::Key("settings"), AcqCodec::Encode(settings));
    return call("SetPlots", args);
}

// Success is ACQ_PLOT_DATA (3), not 0. With any other result `*data` is null and `*size` is 0, so
// there is nothing to free.
int ChromSys::GetPlotData(unsigned char** data, unsigned long* size)
{
    *data = nullptr;
    *size = 0;
    QCborMap r;
    const int rc = call("GetPlotData", {}, &r);
    if (rc != ACQ_PLOT_DATA)
        return rc;
    const QByteArray bytes = r.value(AcqCodec::Key("data")).toByteArray();
    // An answer without bytes is reported as no data, which also keeps malloc from being asked for
    // zero bytes, where it may return either null or a pointer.
    if (bytes.isEmpty())
        return ACQ_PLOT_NO_DATA;
    *data = static_cast<unsigned char*>(std::malloc(size_t(bytes.size())));
    // The buffer comes from malloc because the caller releases it with std::free; new[] would not
    // match. The copy is needed since `bytes` ends with this function.
    if (!*data)
        return ACQ_FAILED;
    std::memcpy(*data, bytes.constData(), size_t(bytes.size()));
    *size = static_cast<unsigned long>(bytes.size());
    return rc;
}
