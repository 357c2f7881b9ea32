// One simulated chromatographic system: its instruments, its run queue and the run in progress. Time is
// the framework clock: a periodic tick (and every request that changes the run) moves the run up to the
// clock's now, so a run keeps exact times however coarse the ticks are and whether or not anyone watches.
// What the run needs of the database (the set's method and row, each line's instrument method, the
// injection's rows and data) goes through the server's database worker: while it is under way the run
// waits at that step, its times kept, and everything else is answered meanwhile.
#pragma once

#include "Acquisition.h"
#include "ColumnModel.h"
#include "InjectionWriter.h"
#include "RunContext.h"
#include "SignedActs.h"

#include <QObject>
#include <deque>
#include <framework/core/FrameworkClock.h>
#include <functional>
#include <memory>
#include <model/data/InstSetup.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/ChromSysDefault.h>
#include <model/data/acquisition/Flow.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/PlotSetting.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <model/data/acquisition/SystemStatus.h>
#include <optional>

class InjectionJournal;
struct BusInstrument;

class SimSystem : public QObject
{
public:
    SimSystem(const ChromSysConfig& config, std::vector<BusInstrument*> instruments,
              const RunContext& context);
    ~SimSystem() override;

    const ChromSysConfig& Config() const { return m_config; }
    bool Uses(const BusInstrument* instrument) const;
    bool IsOnline() const { return m_online; }
    void SetOnline(bool online) { m_online = online; }
    bool IsRunning() const { return m_state != SystemStatus::kIdle; }

    void AddUser(const CString& user) { m_users.push_back(user); }
    void RemoveUser(const CString& user);
    const std::vector<CString>& Users() const { return m_users; }

    // The operations of the system's clients; each answers an acquisition status code, those that need
    // the database later, through `reply` on the event loop.
    using Reply = std::function<void(int rc)>;
    SystemStatus Status();
    std::vector<quint32> CurrentChromIds() const { return m_chromIds; }
    void ReadQueue(SampleSetQueueEntries& queue, std::optional<SampleSetQueueEntry>& current) const;
    // The entry's id, once it is queued, with ACQ_OK. `sign` (when set) stores the signature given for the
    // act once the entry is found sound, and before it changes the queue; its refusal is the answer.
    void AppendEntry(SampleSetQueueEntry entry, const SignedActs::Work& sign,
                     std::function<void(int rc, quint32 id)> reply);
    void ReplaceCurrentEntry(const SampleSetQueueEntry& entry, const SignedActs::Work& sign, Reply reply);
    int MoveEntry(quint32 id, quint32 target);
    // The entry's set name in `name`, for the audit record.
    int RemoveEntry(quint32 id, CString& name);
    int SetEntryField(quint32 id, const QString& field, const QCborValue& value, CString& name);
    int SetImmediate(const QString& field, int value);
    // What SetEntryField, SetImmediate and StopInjecting would answer now, changing nothing: a signed act is
    // checked so before its signature is stored.
    int CheckEntryField(quint32 id, const QString& field, const QCborValue& value);
    int CheckImmediate(const QString& field) const;
    int CheckStop(int type);
    int CurrentMethodId(quint32& id) const;
    // What an act on the run touches now: the stored set the run made, else the method of the set about to
    // start, else nothing (the system itself).
    ActTarget RunTarget() const;
    // What an act on the waiting entry `id` touches: the set it resumes or continues, else its method.
    ActTarget EntryTarget(quint32 id);
    int Pause(double minutes);
    int Resume();
    int WaitForUserIsOver();
    // `cleared`: the names of the sets a cleared queue held.
    int StopInjecting(int type, bool stopFlow, bool clearQueue, std::vector<CString>& cleared);
    void SetDefaults(const ChromSysDefault& defaults) { m_defaults = defaults; }
    Flow GetFlow() const;
    int ChangeFlow(const OneFlow& flow);
    void StopFlow();
    int SetupInstruments(const InstSetups& setups);
    int MonitorBaseline(const InstSetups& setups);
    // A signature given for the injection is stored with the sample set it makes, in one transaction.
    void Inject(const SampleSetLine& line, quint32 instMethId, const CString& user, const CString& project,
                std::optional<SysObjSignOff::Signature> signature, Reply reply);
    int StartInject();
    const ChannelInfos& CurrentChannels() const { return m_channels; }
    // Live-plot records for the settings (see Acquisition::PlotRecords).
    int PlotData(const PlotSettings& settings, QByteArray& out);

    // Moves the run up to the clock's now.
    void Step();

    // Takes the queue, defaults, clients and on-line state of the idle system this one replaces.
    void TakeOver(SimSystem& previous);

    // The queue a restarted server takes up: the running set first, to resume where it is, then the waiting
    // entries. Restoring marks the resumed sets resumable in their projects.
    SampleSetQueueEntries SavedQueue() const;
    void RestoreQueue(const SampleSetQueueEntries& queue);
    const ChromSysDefault& Defaults() const { return m_defaults; }

private:
    // The longest injection a line may ask for; it bounds the memory one injection's data takes.
    static constexpr double kMaxRunMinutes = 24 * 60.0;

    enum class StopPending
    {
        None,
        AfterInjection,
        AfterLine
    };

    struct Started;
    struct Prepared;

    bool stepOnce(std::uint64_t now);
    // Takes the first waiting entry and has its method and set row read; the run starts once they are.
    void startEntry(std::uint64_t now);
    void entryStarted(SampleSetQueueEntry entry, unsigned generation, std::uint64_t now, Started started);
    void nextInjection();
    void injectionPrepared(const SampleSetLine& line, unsigned generation, Prepared prepared);
    void beginAcquisition(const SampleSetLine& line, bool store);
    void finishAcquisition(std::uint64_t endMs);
    void finishEntry(bool complete);
    // Records in the project whether the set that ended can be resumed, and where.
    void storeSetEnd(SampleSetDB set, const QString& project);
    void stopNow(std::uint64_t now);
    // How a write of the injection's data went: a failure is said until a write succeeds.
    void databaseAnswered(int rc);
    void beginRecord(const SampleSetLine& line);
    void journalNewData();
    // Tells the server's storage health how the journal's last write went.
    void reportJournal();
    InjectionWriter::Values acquiredValues() const;
    // What the fraction collector does with the injection that begins; none without a collector program
    // (or, for a peak program, without the channel it watches).
    std::optional<FractionCollection> collection();
    // Moves the collector on past the tubes the injection that ends filled.
    void advanceRack();
    void flushRecord();
    void endRecord();
    void changed();
    void markResumable(const SampleSetQueueEntry& entry);
    void fail(const QString& what);
    int applySetups(const InstSetups& setups);
    void refreshChannels(const InstSetups* setups);
    std::deque<SampleSetQueueEntry>::iterator findEntry(quint32 id);
    bool isInjectLine(const SampleSetLine& line) const;

    ChromSysConfig m_config;
    std::vector<BusInstrument*> m_instruments;
    RunContext m_context;
    ColumnModel m_model;
    bool m_online = false;
    std::vector<CString> m_users;
    ChromSysDefault m_defaults;
    FrameworkClock::TimerHandle m_timer = 0;

    std::deque<SampleSetQueueEntry> m_queue;
    quint32 m_nextEntryId = 100;
    bool m_holdQueue = false;

    int m_state = SystemStatus::kIdle;
    std::optional<SampleSetQueueEntry> m_current;
    std::shared_ptr<SampleSetMethod> m_method;
    std::vector<int> m_lineOrder;
    std::size_t m_linePos = 0;
    int m_injection = 1;
    // The vial the injections of the running line share, and the set it belongs to.
    std::shared_ptr<quint32> m_lineVial;
    quint32 m_lineVialSet = GetNULL_IDENT();
    std::uint64_t m_cursorMs = 0; // when the next step of the run starts
    bool m_waitingForUser = false;
    bool m_paused = false;
    bool m_pauseRequested = false;
    double m_pauseMinutes = 0.0;
    std::uint64_t m_resumeAtMs = 0;
    StopPending m_stop = StopPending::None;
    bool m_stopFlowAtEnd = false;
    CString m_statusText;

    // The run waits for the database (its next entry's method and set, or its next line's instrument
    // method); a result for an older generation of the run (one a stop ended meanwhile) is dropped.
    bool m_preparing = false;
    unsigned m_generation = 0;
    std::optional<SampleSetQueueEntry> m_starting; // the entry whose start is prepared

    CString m_project;
    SampleSetDB m_set;
    quint32 m_instMethId = 0;
    std::unique_ptr<InjectionWriter> m_writer;
    std::optional<FractionCollection> m_collection; // of the injection in progress
    std::shared_ptr<InjectionJournal> m_journal;
    std::vector<std::size_t> m_journaled; // values of each trace in the journal
    std::uint64_t m_lastFlushMs = 0;
    bool m_databaseFailing = false; // the last write of the injection's data failed
    int m_writes = 0;               // writes of the injection's data under way
    CString m_databaseText;         // what the status said of it
    bool m_endingServer = false;    // the server ends: the injection in progress is broken off
    std::vector<quint32> m_chromIds;
    std::unique_ptr<Acquisition> m_acquisition;
    unsigned m_acquisitionCount = 0;
    ChannelInfos m_channels;
    quint32 m_channelSetId = 1;

    // A single injection: the line and where its data goes.
    std::optional<SampleSetLine> m_singleLine;
};
