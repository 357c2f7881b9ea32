// A restarted server only adds to what its projects hold: whatever befell the journal of the injection the
// server was killed in (torn, damaged in its middle or at its head, emptied, planted with another
// injection's rows, or cut short by a full disk), no chromatogram loses a point, and every case leaves a
// message. A full disk is said in the status while it lasts, and a saved state that cannot be read gives
// way to the one before it.
#include "AcqServerProcess.h"
#include "LoggedOnUser.h"

#include <QDir>
#include <QFile>
#include <base/data/SqlCursor.h>
#include <gtest/gtest.h>
#include <model/data/Chrom3D.h>
#include <model/data/ChromStatus.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <servers/acquisition/InjectionJournal.h>
#include <sys/mount.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace {

// 90 s into a four-minute injection: the project holds 451 UV points and 181 PDA spectra.
constexpr int kKilledAtMs = 90000;
// Five points and two spectra a second, each with one at time zero: 90 * 5 + 1 = 451 and 90 * 2 +
// 1 = 181.
constexpr qint64 kStoredUv = 451;
constexpr qint64 kStoredPda = 181;

// A small file system of its own for the state folder, that the journal fills within the first seconds.
class SmallDisk
{
public:
    // Mounts a tmpfs of 96 KiB over the folder, which has to exist first. Mounting needs
    // privileges the test process may lack, so a failure is only noted, and callers ask IsMounted
    // before they rely on the small size.
    explicit SmallDisk(const QString& folder) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, "size=96k,mode=0700") == 0;
    }
    ~SmallDisk()
    {
        // The lazy unmount detaches the folder even while files in it are open. A disk local to a
        // test goes before the fixture's server does, so the server may still be using it.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    bool IsMounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// What the project's database holds of one chromatogram, so that the time before a kill can be
// compared with the time after the restart.
struct Stored
{
    quint32 id;
    qint64 points;
    int status;
};

// One server working on an embedded database. prepare makes the database and logs the user on,
// start launches the server on it and connects the client, and run queues a set and moves the
// server's clock; they have to be called in that order.
class Recovery : public ::testing::Test
{
protected:
    void SetUp() override { prepare(); }

    // A laboratory database of its own, with the one-line method.
    void prepare()
    {
        // The loop over the damage cases calls this again after SetUp, so that each case begins
        // without the sets of the one before.
        m_location = testdb::Fresh(testdb::Backend::SQLite);
        ASSERT_TRUE(m_user.LogOn(m_location, "chem", testdb::kChemistPassword));
        SampleSetMethod method;
        method.SetName(CString("OneLine"));
        SampleSetLine line(SampleSetLine::kInjectSamples);
        line.sampleName = CString("Mix A");
        line.platePosition = CString("1:A,1");
        line.injVolume = 10.0f;
        line.runTime = 4.0f;
        method.lines = {line};
        ASSERT_EQ(method.Store(CString("chem"), CString()), 0);
        m_methodId = method.GetId();
    }

    void start()
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on with the
        // failure recorded.
        ASSERT_TRUE(
            m_server.Start(m_location.folder, kwtest::newScratchFolder(QStringLiteral("simulation"))));
        m_node = m_server.Node();
        ASSERT_TRUE(m_server.MakeSystem(*m_node));
        ASSERT_EQ(m_client.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
    }

    void run(const char* setName, int ms)
    {
        SampleSetQueueEntry e;
        e.project = CString("DEMO");
        e.methodId = m_methodId;
        e.methodName = CString("OneLine");
        e.sampleSetName = CString(setName);
        ASSERT_EQ(m_client.AppendEntry(e), ACQ_OK);
        // The tests read the database right after this, so the points acquired in these
        // milliseconds must be stored when it returns.
        ASSERT_EQ(m_node->AdvanceClock(quint32(ms)), ACQ_OK);
    }

    std::unique_ptr<SystemStatus> status()
    {
        SystemStatus* s = nullptr;
        EXPECT_EQ(m_client.GetStatus(&s), ACQ_OK);
        // The caller of GetStatus owns the record. A default one takes its place when there is
        // none, so the result can be dereferenced without a check.
        return std::unique_ptr<SystemStatus>(s ? s : new SystemStatus);
    }

    // The chromatograms of the set's first injection: the UV channel, then the PDA.
    std::vector<Stored> stored(const char* setName)
    {
        // The result is empty when the set has no injection, and a chromatogram that cannot be
        // fetched is left out, so the size has to be checked before indexing.
        SampleSetDB set;
        EXPECT_EQ(set.Fetch(CString(setName)), 0);
        Ids injections, ids;
        EXPECT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
        if (injections.empty())
            return {};
        EXPECT_EQ(ChromDB::GetInjectionOfChroms(injections.front(), ids), 0);
        std::vector<Stored> out;
        for (quint32 id : ids) {
            const std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
            EXPECT_TRUE(chrom);
            if (chrom)
                out.push_back({id, chrom->pointCount, chrom->status});
        }
        return out;
    }

    QString journal() const
    {
        const QDir folder(m_server.StateFolder() + QStringLiteral("/journal"));
        const QStringList names = folder.entryList({QStringLiteral("*.kwj")}, QDir::Files);
        // Only the killed injection may have a journal at this point; that of an injection which
        // finished before it must be gone.
        EXPECT_EQ(names.size(), 1);
        return names.isEmpty() ? QString() : folder.filePath(names.front());
    }

    // A journal planted beside the real one that names the rows of `setName`'s finished injection, its
    // set as `claimedSet`, with ten points.
    void plant(const char* setName, const char* claimedSet)
    {
        SampleSetDB set, claimed;
        ASSERT_EQ(set.Fetch(CString(setName)), 0);
        ASSERT_EQ(claimed.Fetch(CString(claimedSet)), 0);
        Ids injections, ids;
        ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
        ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections.front(), ids), 0);
        InjectionRecord record;
        record.project = QStringLiteral("DEMO");
        record.systemName = CString("LC1");
        // The set comes from claimedSet, the injection and its chromatograms from setName. With
        // the same name twice the record agrees with the database; with two different names its
        // set contradicts its rows.
        record.setId = claimed.id;
        record.injectionId = injections.front();
        for (quint32 id : ids) {
            const std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(id);
            RecordTrace t;
            t.name = chrom->channel;
            t.chromId = id;
            t.wavelengthCount = dynamic_cast<Chrom3D*>(chrom.get()) ? 1 : 0;
            record.traces.push_back(t);
        }
        InjectionJournal planted;
        ASSERT_TRUE(planted.Create(m_server.StateFolder() + QStringLiteral("/journal/planted.kwj"), record));
        const std::vector<double> ten(10, 1.0);
        // A finished four-minute UV channel holds 240 * 5 + 1 = 1201 points, so ten values stored
        // in its place would show as a loss.
        planted.AppendValues(0, 0, ten.data(), ten.size());
        planted.MarkEnded();
    }

    SqlDatabaseLocation m_location;
    LoggedOnUser m_user;
    quint32 m_methodId = 0;
    AcqServerProcess m_server;
    std::unique_ptr<ASUtil> m_node;
    ChromSys m_client;
};

// Keeps the given fraction from the start of the file: 0.5 tears off the second half, 0.0 leaves
// an empty file.
void resize(const QString& path, double fraction)
{
    ASSERT_TRUE(QFile::resize(path, qint64(double(QFile(path).size()) * fraction)));
}

// Overwrites 64 bytes in place from `at` on. ReadWrite keeps the rest of the file, where WriteOnly
// alone would empty it; the file closes on return, so the damage is written before the server
// starts again.
void damage(const QString& path, qint64 at)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(at));
    file.write(QByteArray(64, '\x55'));
}

// Each case lets one injection finish, kills the server 90 s into a second, harms the journal
// while the server is down and compares both injections across the restart. The finished one is
// compared too because the planted journals name its rows.
TEST_F(Recovery, NoDamageToAJournalShortensWhatTheProjectHolds)
{
    // One way to harm the journal, with the status and the log text it must lead to. With fullDisk
    // the harm is done during the run by the small disk, so the damage function does nothing.
    struct Case
    {
        const char* what;
        std::function<void(const QString& journal)> damage;
        int status;          // of the killed injection's chromatograms once the server is back
        const char* message; // in the server's log
        bool fullDisk = false;
    };
    // Only the empty journal leaves the chromatograms as being acquired. The planted cases do not
    // touch the real journal, so the killed injection ends there as it would without damage.
    const std::vector<Case> cases = {
        {"a torn tail", [](const QString& j) { resize(j, 0.5); }, ChromStatus::kBrokenOff,
         "bytes of it could not be read"},
        {"a damaged middle", [](const QString& j) { damage(j, QFile(j).size() / 2); },
         ChromStatus::kBrokenOff, "bytes of it could not be read"},
        {"a damaged head", [](const QString& j) { damage(j, 20); }, ChromStatus::kBrokenOff,
         "no readable head; its chromatograms are broken off"},
        {"an empty journal", [](const QString& j) { resize(j, 0.0); }, ChromStatus::kBeingAcquired,
         "is empty"},
        {"a planted journal naming a finished chromatogram",
         [this](const QString&) { plant("Finished", "Finished"); }, ChromStatus::kBrokenOff,
         "belongs to a finished chromatogram"},
        {"a planted journal naming another set's rows",
         [this](const QString&) { plant("Finished", "Killed"); }, ChromStatus::kBrokenOff,
         "names rows that are not its own"},
        {"a full disk", [](const QString&) {}, ChromStatus::kBrokenOff, "it is kept as", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepare();
        // The mount lasts for one case: it is released at the end of the loop body, after the
        // server has been killed.
        std::unique_ptr<SmallDisk> disk;
        if (c.fullDisk) {
            const QString state =
                kwtest::newScratchFolder(QStringLiteral("acqd-small")) + QStringLiteral("/state");
            disk = std::make_unique<SmallDisk>(state);
            if (!disk->IsMounted()) {
                std::fprintf(stderr, "a small file system cannot be mounted here: %s is not tried\n", c.what);
                continue;
            }
            // Set before start, so that the journal is on the small disk from its first byte.
            m_server.SetStateFolder(state);
        }
        start();
        // One second past the four minutes, so that this injection has ended before the next is
        // queued.
        run("Finished", 4 * kMinuteMs + 1000);
        run("Killed", kKilledAtMs);
        const std::vector<Stored> before = stored("Killed"), finished = stored("Finished");
        ASSERT_EQ(before.size(), 2u);
        // Expected of the full disk as well: the project gets its points even when the journal
        // cannot take them.
        EXPECT_EQ(before[0].points, kStoredUv);
        EXPECT_EQ(before[1].points, kStoredPda);
        if (c.fullDisk) {
            const std::unique_ptr<SystemStatus> full = status();
            EXPECT_EQ(full->storeCode, ACQ_STORAGE_FAILED);
            EXPECT_TRUE(full->statusText.toQString().contains(QStringLiteral("journal")))
                << full->statusText.GetString();
        }
        m_server.Kill();
        // Done after the kill, so that the server cannot write over the damage. The path is looked
        // up before the damage function runs, while there is still a single journal.
        c.damage(journal());
        ASSERT_TRUE(m_server.Restart());

        const std::vector<Stored> after = stored("Killed");
        ASSERT_EQ(after.size(), 2u);
        for (std::size_t k = 0; k < after.size(); ++k) {
            // The comparison is exact, so a journal that adds points fails here just as one that
            // loses them.
            EXPECT_EQ(after[k].points, before[k].points) << "channel " << k;
            EXPECT_EQ(after[k].status, c.status) << "channel " << k;
        }
        const std::vector<Stored> finishedAfter = stored("Finished");
        ASSERT_EQ(finishedAfter.size(), 2u);
        for (std::size_t k = 0; k < finishedAfter.size(); ++k) {
            EXPECT_EQ(finishedAfter[k].points, finished[k].points) << "channel " << k;
            EXPECT_EQ(finishedAfter[k].status, ChromStatus::kComplete);
        }
        EXPECT_TRUE(m_server.Log().contains(c.message)) << m_server.Log().toStdString();
        // Client and server are members that outlive the case, so both are shut down before the
        // next one starts them again.
        m_client.Disconnect();
        m_server.Kill();
    }
}

// Looks at what a damaged head leaves besides the status: audit records that give the reason, and
// the journal itself, set aside under a name ending in .damaged.
TEST_F(Recovery, AJournalWithoutItsHeadEndsItsChromatogramsWithTheReasonInTheAuditTrail)
{
    start();
    run("Killed", kKilledAtMs);
    m_server.Kill();
    damage(journal(), 20);
    ASSERT_TRUE(m_server.Restart());
    SqlCursor cursor;
    ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT TEXT2 FROM AUDITTRAIL WHERE ACTION = 99")), 0);
    int records = 0;
    while (cursor.Fetch() == 0) {
        ++records;
        EXPECT_TRUE(cursor.Text(0).contains(QStringLiteral("journal"))) << cursor.Text(0).toStdString();
    }
    EXPECT_EQ(records, 2) << "one for each channel";
    const QDir journals(m_server.StateFolder() + QStringLiteral("/journal"));
    EXPECT_EQ(journals.entryList({QStringLiteral("*.damaged")}, QDir::Files).size(), 1)
        << "kept, not removed";
}

// Here it is the saved state, not the journal, that finds no room. Adding the instrument still
// succeeds, the failure shows in the status, and the restart must bring back the instruments saved
// before.
TEST_F(Recovery, AFullDiskIsSaidAndKeepsTheLastGoodState)
{
    const QString state = kwtest::newScratchFolder(QStringLiteral("acqd-small")) + QStringLiteral("/state");
    const SmallDisk disk(state);
    if (!disk.IsMounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    m_server.SetStateFolder(state);
    start();
    NodeConfig bus;
    ASSERT_EQ(m_node->GetConfig(bus), ACQ_OK);
    const std::size_t instruments = bus.instruments.size();
    // The disk is filled to its last byte; a new instrument cannot be saved.
    {
        QFile filler(state + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers what it is given, so only the flush shows that the disk has refused a
        // block.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    InstConfig extra;
    extra.type = 4;
    extra.address = 9;
    extra.identifier = CString("LC1-9");
    ASSERT_EQ(m_node->AddInstrument(extra), ACQ_OK);
    const std::unique_ptr<SystemStatus> full = status();
    EXPECT_EQ(full->storeCode, ACQ_STORAGE_FAILED);
    EXPECT_TRUE(full->statusText.toQString().contains(QStringLiteral("saved state")))
        << full->statusText.GetString();

    // Killed before room is made, so that the running server cannot save the new instrument after
    // all.
    m_server.Kill();
    ASSERT_TRUE(QFile::remove(state + QStringLiteral("/filler")));
    ASSERT_TRUE(m_server.Restart());
    m_node = m_server.Node();
    ASSERT_EQ(m_node->GetConfig(bus), ACQ_OK);
    EXPECT_EQ(bus.instruments.size(), instruments) << "the state before the full disk";
    ChromSys again;
    EXPECT_EQ(again.Connect(CString(), CString("LC1"), CString("chem"), CString("DEMO")), ACQ_OK);
}

// The state file is replaced by text that is no state, so the system made in start can only come
// back from an earlier save. The unreadable file must be kept under another name.
TEST_F(Recovery, AStateThatCannotBeReadGivesWayToTheOneBeforeIt)
{
    start();
    m_server.Kill();
    const QString path = m_server.StateFolder() + QStringLiteral("/state.cbor");
    QFile file(path);
    // WriteOnly empties the file first, so nothing of the real state is left behind the new text.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a state");
    // Closed before the restart, because the text may still be in the buffer and the server reads
    // the file as it starts.
    file.close();
    ASSERT_TRUE(m_server.Restart());
    m_node = m_server.Node();
    ChromSysConfig system;
    EXPECT_EQ(m_node->GetSystemConfiguration(CString("LC1"), system, true), ACQ_OK)
        << "the system is back from the state before";
    EXPECT_EQ(system.instruments.size(), 6u);
    EXPECT_TRUE(m_server.Log().contains("cannot be read")) << m_server.Log().toStdString();
    EXPECT_EQ(QDir(m_server.StateFolder()).entryList({QStringLiteral("state.cbor.unreadable-*")}).size(), 1);
}

} // namespace
