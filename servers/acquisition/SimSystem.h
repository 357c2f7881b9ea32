// One simulated chromatographic system: its instruments, its run queue and the run in progress. Time is
// the framework clock: a periodic tick (and every request that changes the run) moves the run up to the
// clock's now, so a run keeps exact times however coarse the ticks are and whether or not anyone watches.
#pragma once

#include "Acquisition.h"
#include "ColumnModel.h"
#include "InjectionJournal.h"
#include "InjectionRecord.h"
#include "RunContext.h"

#include <QObject>
#include <deque>
#include <framework/core/FrameworkClock.h>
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

class SqlConnection;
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

    // The operations of the system's clients; each answers an acquisition status code.
    SystemStatus Status();
    std::vector<quint32> CurrentChromIds() const { return m_chromIds; }
    void ReadQueue(SampleSetQueueEntries& queue, std::optional<SampleSetQueueEntry>& current) const;
    int AppendEntry(SampleSetQueueEntry entry, quint32& id);
    int ReplaceCurrentEntry(const SampleSetQueueEntry& entry);
    int MoveEntry(quint32 id, quint32 target);
    // The entry's set name in `name`, for the audit record.
    int RemoveEntry(quint32 id, CString& name);
    int SetEntryField(quint32 id, const QString& field, const QCborValue& value, CString& name);
    int SetImmediate(const QString& field, int value);
    int CurrentMethodId(quint32& id) const;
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
    int Inject(const SampleSetLine& line, quint32 instMethId, const CString& user, const CString& project);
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

    bool stepOnce(std::uint64_t now);
    // False when the entry must wait (its project cannot be opened now).
    bool startEntry(std::uint64_t now);
    void nextInjection();
    void beginAcquisition(const SampleSetLine& line, bool store);
    void finishAcquisition(std::uint64_t endMs);
    void finishEntry(bool complete);
    void stopNow(std::uint64_t now);
    SqlConnection* database();
    void databaseFailed(int rc);
    void beginRecord(const SampleSetLine& line);
    int ensureRows();
    void journalNewData();
    // Tells the server's storage health how the journal's last write went.
    void reportJournal();
    int writeData(int status);
    void endRecord();
    void changed();
    void markResumable(const SampleSetQueueEntry& entry);
    bool canOpenProject(const CString& project) const;
    int openProject(const CString& project);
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
    std::unique_ptr<SampleSetMethod> m_method;
    std::vector<int> m_lineOrder;
    std::size_t m_linePos = 0;
    int m_injection = 1;
    std::uint64_t m_cursorMs = 0; // when the next step of the run starts
    bool m_waitingForUser = false;
    bool m_paused = false;
    bool m_pauseRequested = false;
    double m_pauseMinutes = 0.0;
    std::uint64_t m_resumeAtMs = 0;
    StopPending m_stop = StopPending::None;
    bool m_stopFlowAtEnd = false;
    CString m_statusText;

    std::unique_ptr<SqlConnection> m_db;
    CString m_project;
    SampleSetDB m_set;
    quint32 m_instMethId = 0;
    InjectionRecord m_record;
    std::unique_ptr<InjectionJournal> m_journal;
    std::vector<std::size_t> m_journaled; // values of each trace in the journal
    std::uint64_t m_lastFlushMs = 0;
    bool m_databaseFailing = false; // the last write of the injection's data failed
    bool m_endingServer = false;    // the server ends: the injection in progress is broken off
    std::vector<quint32> m_chromIds;
    std::unique_ptr<Acquisition> m_acquisition;
    unsigned m_acquisitionCount = 0;
    ChannelInfos m_channels;
    quint32 m_channelSetId = 1;

    // A single injection: the line and where its data goes.
    std::optional<SampleSetLine> m_singleLine;
};
