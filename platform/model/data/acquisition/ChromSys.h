// The client of one chromatographic system on an acquisition server. Every operation blocks until the
// system answers and returns 0 when done, or an acquisition status code (AcqStatus.h): callers rely on
// ACQ_CONNECTION_LOST (2933), ACQ_NOTHING (2935), ACQ_NOT_RUNNING (2948) and ACQ_NO_ENTRY (2949).
// Objects handed out through pointers are new and belong to the caller.
#pragma once

#include <base/data/Ids.h>
#include <base/data/SysObjSignOff.h>
#include <framework/core/Arrays.h>
#include <model/data/acquisition/AcqConnection.h>
#include <model/data/acquisition/ChromSysDefault.h>
#include <model/data/acquisition/Flow.h>
#include <model/data/acquisition/InstrumentMatch.h>
#include <model/data/acquisition/PlotSetting.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <model/data/acquisition/SystemStatus.h>
#include <vector>

class InstMeth;
class SampleSetLine;
class SampleSetMethod;

enum StopInjectingType
{
    kStopNow = 0,             // end the current injection now (its data so far is kept) and the set
    kStopAfterInjection = 1,  // end the set when the current injection is complete
    kStopAfterLine = 2,       // end the set when the current line is complete
    kStopAfterLineNoMore = 3, // as kStopAfterLine, and take no further queue entries
};

class ChromSys
{
public:
    ChromSys();
    virtual ~ChromSys();
    ChromSys(const ChromSys&) = delete;
    ChromSys& operator=(const ChromSys&) = delete;

    // Connects to `system` on `node` as `user`; `project` is the project single injections store into.
    // The client acts (queues, runs, stops) only when this process has logged `user` on: the server takes
    // the user as proved by the log-on's session ticket; any other client may only watch.
    int Connect(const CString& node, const CString& system, const CString& user, const CString& project);
    void Disconnect();
    bool IsConnected() const { return m_connection.IsOpen(); }

    int GetStatus(SystemStatus** out);
    int GetCurrentChromIds(Ids& out);
    int GetCurrentUsers(CStringArray& out);

    int ReadQueue(SampleSetQueueEntries& out, SampleSetQueueEntry** current);
    // The acts that take a signature send the one given for them (SysObjSignOff::Pending, none when null);
    // the system stores it with the act once done.
    using Signature = SysObjSignOff::Signature;
    // Queues the entry; its id is set to the one the system gave it.
    int AppendEntry(SampleSetQueueEntry& entry, const Signature* signature = nullptr);
    int ReplaceCurrentEntry(const SampleSetQueueEntry& entry, const Signature* signature = nullptr);
    // Moves the entry before `targetId`, or to the end when targetId is 1.
    int MoveEntry(quint32 entryId, quint32 targetId);
    int RemoveEntry(quint32 entryId);
    int SetEntryRunMode(quint32 entryId, int mode, const Signature* signature = nullptr);
    int SetEntrySysSuit(quint32 entryId, int mode);
    int SetEntryDormant(quint32 entryId, bool dormant);
    int SetEntryWaitForUser(quint32 entryId, bool wait);
    int SetEntrySampleSetName(quint32 entryId, const CString& name);
    int SetRunModeImmediate(int mode, const Signature* signature = nullptr);
    int SetSysSuitImmediate(int mode);

    // The running sample-set method, read from the current database connection; ACQ_NOT_RUNNING when
    // nothing runs.
    int GetCurrentSampleSetMethod(SampleSetMethod** out);
    int PauseCurrentSampleSetMethod(float minutes);
    int ResumeCurrentSampleSetMethod();
    int WaitForUserIsOver();
    // stopFlow: the pumps stop when the run ends; clearQueue: the waiting entries are removed.
    int StopInjecting(StopInjectingType type, int stopFlow, int clearQueue, const CString& comment,
                      const Signature* signature = nullptr);
    int SetDefaults(const ChromSysDefault& defaults);

    int GetFlow(Flow& out);
    int ChangeFlow(const OneFlow& flow);
    int StopFlow();

    int SetupInstruments(const InstMeth& method, const InstrumentMatches& matches);
    int MonitorBaseline(const InstMeth& method, const InstrumentMatches& matches);
    int Inject(const SampleSetLine& line, const InstrumentMatches& matches, unsigned int instMethId,
               const CString& comment, const Signature* signature = nullptr);
    int StartInject();

    int GetCurrentChannels(ChannelInfos& out);
    // 0 accepted; ACQ_PLOT_CHANNELS_CHANGED when the settings name a channel set that is not current.
    int SetPlots(const PlotSettings& settings);
    // ACQ_PLOT_NO_DATA, ACQ_PLOT_CHANNELS_CHANGED, ACQ_PLOT_REREQUEST, a status code, or ACQ_PLOT_DATA
    // with a buffer of records (int32 plot id, int32 n, n doubles x, n doubles y, little-endian) that the
    // caller frees with std::free.
    int GetPlotData(unsigned char** data, unsigned long* size);

private:
    int call(const char* op, const QCborMap& args = {}, QCborMap* results = nullptr);
    int entryField(quint32 entryId, const char* field, const QCborValue& value,
                   const Signature* signature = nullptr);

    AcqConnection m_connection;
};
