/*
 * Carries each bus, system, clock and test operation as a named request with a CBOR argument map
 * over one connection, then unpacks the reply map. Connect has to succeed first, because the
 * requests and the user proof both depend on the open connection. Queries, shutdown, clock and
 * fault requests go out plainly through call, while changes to instruments and their readings pass
 * through callAsUser, which adds the session ticket. Status codes come back to the caller
 * unchanged, except in GetInstance, which folds them into its address result.
 */
#include "InstrumentServer.h"

#include <base/data/ProjectContext.h>
#include <base/data/SessionTicket.h>
#include <framework/core/FrameworkClock.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>

InstrumentServer::InstrumentServer() = default;
InstrumentServer::~InstrumentServer() = default;

int InstrumentServer::call(const char* op, const QCborMap& args, QCborMap* results)
{
    return m_connection.Call(QString::fromLatin1(op), args, results);
}

int InstrumentServer::callAsUser(const char* op, QCborMap args)
{
    // Without a log-on the request goes as it is: only the server's own Unix account may then make it.
    const ProjectContext* context = ProjectContext::Current();
    SessionTicket ticket;
    // A failed ticket lookup is not reported here: the request then goes out without any of the
    // three user keys, and the server's answer decides the outcome.
    if (context && SessionTicket::ForCurrentUser(context->UserName(), ticket) == 0) {
        args.insert(AcqCodec::Key("user"), context->UserName().toQString());
        args.insert(AcqCodec::Key("ticket"), ticket.id);
        // The proof is computed from this connection's nonce, so it is made per request and not
        // stored beside the ticket.
        args.insert(AcqCodec::Key("userProof"), ticket.Proof(m_connection.Nonce()));
    }
    return call(op, args);
}

int InstrumentServer::Connect(const CString& node, const CString& account, const Password& credential)
{
    return m_connection.Open(AcqEndpoint::ForNode(node), account, account, credential);
}

int InstrumentServer::IsNodeInitialized(bool& ready)
{
    // Cleared first, so a failed call reads as not ready; a reply without a boolean under the key
    // gives false too.
    ready = false;
    QCborMap r;
    const int rc = call("IsNodeInitialized", {}, &r);
    if (rc == ACQ_OK)
        ready = r.value(AcqCodec::Key("ready")).toBool();
    return rc;
}

int InstrumentServer::GetConfig(NodeConfig& out)
{
    QCborMap r;
    const int rc = call("GetConfig", {}, &r);
    // On failure `out` keeps what the caller had in it, unlike GetAuditHead, which empties its
    // output.
    if (rc == ACQ_OK)
        AcqCodec::Decode(r.value(AcqCodec::Key("node")), out);
    return rc;
}

int InstrumentServer::GetSystemConfiguration(const CString& name, ChromSysConfig& out, bool withInstruments)
{
    QCborMap args;
    args.insert(AcqCodec::Key("system"), name.toQString());
    QCborMap r;
    const int rc = call("GetSystemConfiguration", args, &r);
    if (rc == ACQ_OK) {
        AcqCodec::Decode(r.value(AcqCodec::Key("config")), out);
        // The instruments are dropped only after decoding, so the flag changes the result but not
        // the request or the reply.
        if (!withInstruments)
            out.instruments.clear();
    }
    return rc;
}

int InstrumentServer::AddInstrument(const InstConfig& config)
{
    QCborMap args;
    args.insert(AcqCodec::Key("instrument"), AcqCodec::Encode(config));
    return callAsUser("AddInstrument", args);
}

int InstrumentServer::RemoveInstrument(const CString& identifier)
{
    QCborMap args;
    args.insert(AcqCodec::Key("identifier"), identifier.toQString());
    return callAsUser("RemoveInstrument", args);
}

int InstrumentServer::AbortInstrumentServer()
{
    const int rc = call("Shutdown");
    // Closed whatever the outcome, but only after the call has returned, since the answer arrives
    // on this connection.
    m_connection.Close();
    return rc;
}

int InstrumentServer::GetInstance(const CString& instrumentName)
{
    QCborMap args;
    args.insert(AcqCodec::Key("name"), instrumentName.toQString());
    QCborMap r;
    // Every failed call becomes -1, as does a reply without an integer address, so the caller
    // cannot tell a lost connection from an unknown name.
    if (call("GetInstance", args, &r) != ACQ_OK)
        return -1;
    return int(r.value(AcqCodec::Key("address")).toInteger(-1));
}

int InstrumentServer::SetInstrumentValue(int address, const CString& name, double value)
{
    QCborMap args;
    args.insert(AcqCodec::Key("address"), address);
    args.insert(AcqCodec::Key("name"), name.toQString());
    args.insert(AcqCodec::Key("value"), value);
    return callAsUser("SetInstrumentValue", args);
}

int InstrumentServer::AdvanceClock(quint32 ms)
{
    QCborMap args;
    args.insert(AcqCodec::Key("ms"), qint64(ms));
    return call("AdvanceClock", args);
}

int InstrumentServer::AdvanceClockTogether(quint32 ms)
{
    FrameworkClock& clock = FrameworkClock::instance();
    // Checked before any request, so a refusal leaves the server's clock where it was.
    if (!clock.isManual())
        return ACQ_BAD_ARGUMENT;
    // With `ms` 0 the target equals the present time: the loop is skipped and no request is sent.
    // From 1000 with `ms` 500 and a timer due at 1200, both clocks step by 200 and then by 300.
    const std::uint64_t target = clock.now() + ms;
    while (clock.now() < target) {
        const std::optional<std::uint64_t> due = clock.nextDue();
        // Without this branch a tick due at 900 while the clock reads 1000 would make the unsigned
        // subtraction below wrap round.
        if (due && *due <= clock.now()) {
            clock.advance(0); // a tick already due here goes first
            continue;
        }
        const std::uint64_t stepTo = due && *due < target ? *due : target;
        const std::uint64_t step = stepTo - clock.now();
        // The server moves first, so timers fired by the local advance find it already at their
        // time. If it fails, the local clock stays at the last completed step and earlier steps
        // are not undone. The cast loses nothing because a step never exceeds `ms`.
        if (const int rc = AdvanceClock(quint32(step)); rc != ACQ_OK)
            return rc;
        clock.advance(step);
    }
    return ACQ_OK;
}

int InstrumentServer::InjectFault(Fault fault, const QString& op, int code, int delayMs, int count)
{
    QCborMap args;
    // The enumerator's number is what travels, so renumbering Fault changes the request.
    args.insert(AcqCodec::Key("fault"), int(fault));
    args.insert(AcqCodec::Key("op"), op);
    args.insert(AcqCodec::Key("code"), code);
    args.insert(AcqCodec::Key("delayMs"), delayMs);
    args.insert(AcqCodec::Key("count"), count);
    return call("InjectFault", args);
}

int InstrumentServer::GetAuditHead(QByteArray& out)
{
    QCborMap results;
    const int rc = call("GetAuditHead", {}, &results);
    out = rc == ACQ_OK ? results.value(AcqCodec::Key("head")).toByteArray() : QByteArray();
    return rc;
}

int InstrumentServer::SetBusStatus(int status)
{
    QCborMap args;
    args.insert(AcqCodec::Key("status"), status);
    return call("SetBusStatus", args);
}
