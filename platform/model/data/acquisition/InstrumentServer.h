// The client of a node's instrument server: the instrument bus, the systems made of its instruments, and
// (for tests and tools holding the node credential) the server's clock and fault injection. A change of
// the bus or of a system carries the laboratory user this process logged on, proved on the connection:
// the server makes it only for a user entitled to configure systems (or for its own Unix account).
#pragma once

#include <model/data/acquisition/AcqConnection.h>
#include <model/data/acquisition/InstConfig.h>

class InstrumentServer
{
public:
    InstrumentServer();
    virtual ~InstrumentServer();
    InstrumentServer(const InstrumentServer&) = delete;
    InstrumentServer& operator=(const InstrumentServer&) = delete;

    int Connect(const CString& node, const CString& account, const Password& credential);
    bool IsConnected() const { return m_connection.IsOpen(); }

    int IsNodeInitialized(bool& ready);
    int GetConfig(NodeConfig& out);
    // The shared schema's audit head as the server last saw it, signed (AuditHeadCopy); empty when it kept
    // none yet.
    int GetAuditHead(QByteArray& out);
    // ACQ_NO_SYSTEM when the server has no system of that name.
    int GetSystemConfiguration(const CString& name, ChromSysConfig& out, bool withInstruments = true);
    // Puts an instrument on the bus; its type must be in the instrument catalogue.
    int AddInstrument(const InstConfig& config);
    int RemoveInstrument(const CString& identifier);
    // Asks the server to end; it answers first.
    int AbortInstrumentServer();
    // The bus address of the named instrument (its control handle), or -1 when there is none.
    int GetInstance(const CString& instrumentName);
    // Sets a reading of the instrument at `address` that its own control panel drives (a name of letters,
    // a finite value); the system's status reports it from then on. ACQ_BAD_ARGUMENT for another name or
    // value, ACQ_NO_SYSTEM without such an instrument.
    int SetInstrumentValue(int address, const CString& name, double value);

    // Server in manual-clock mode: moves its clock on by `ms` and answers once every event due ran.
    int AdvanceClock(quint32 ms);
    // This process's manual clock and the server's, moved on together: both step to each of this process's
    // due timers in turn, so every tick here sees the server at the same time.
    int AdvanceClockTogether(quint32 ms);

    // Fault injection for tests. `op` is the request the fault applies to ("" = any but this one);
    // count is how many requests it applies to. NodeNotReady makes IsNodeInitialized answer "not yet".
    enum class Fault
    {
        DropConnection = 1,
        AnswerCode = 2,
        DelayAnswer = 3,
        NodeNotReady = 4
    };
    int InjectFault(Fault fault, const QString& op, int code = 0, int delayMs = 0, int count = 1);
    // A test server's bus card reports `status` from now on (0 in order).
    int SetBusStatus(int status);

protected:
    int call(const char* op, const QCborMap& args = {}, QCborMap* results = nullptr);
    // `op`, carrying the logged-on laboratory user's name and the proof of its session ticket.
    int callAsUser(const char* op, QCborMap args);

    AcqConnection m_connection;
};
