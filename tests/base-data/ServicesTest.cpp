/*
 * Drives preferences, messages, audit records, node records and multi-project sessions through a
 * logged-on project, then checks settings files and file modes without one. The fixture logs chem
 * on to DEMO and makes that context current; the static service calls, which are passed no
 * context, work against it. Results are read back through the service itself or by plain SQL. The
 * context has to be current before a service is called, and is cleared before it is destroyed. Two
 * of the Environment tests share the machine settings file, so each removes it at the end.
 */
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/LabDatabase.h>
#include <base/data/MsgBoard.h>
#include <base/data/MultiProjectContext.h>
#include <base/data/NodeInfo.h>
#include <base/data/Pref.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <framework/core/CArchive.h>
#include <sys/stat.h>
#include <thread>

namespace {

class ServicesTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        const Password password(testdb::kChemistPassword);
        owned = std::make_unique<ProjectContext>(location);
        ASSERT_EQ(context().LogOn("testnode", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(owned.get());
        SqlSetErrorHandler(nullptr);
    }
    // Clears the current pointer first, because owned is destroyed only after this returns, and
    // puts back the error handler that SetUp replaced.
    void TearDown() override
    {
        ProjectContext::SetCurrent(nullptr);
        SqlResetErrorHandler();
    }

    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> owned;
    // Dereferences owned, so it may be called only once SetUp has created the context.
    ProjectContext& context() { return *owned; }
};

// The initial values matter to the tests: 1 and "Default" are what must still be there after a
// failed load.
struct RunPrefs
{
    int mode = 1;
    CString lastMethod = "Default";
};

// Fixes the record's layout: a version, the mode, then the text. The casts pin both numbers to 32
// bits, so the reader's int32_t variables take up the same bytes.
void writeRunPrefs(CArchive& ar, const RunPrefs& p)
{
    ar << int32_t(2) << int32_t(p.mode) << p.lastMethod;
}

// Reads into temporaries and assigns at the end: a failure leaves `p` as it was.
void readRunPrefs(CArchive& ar, RunPrefs& p)
{
    int32_t version = 0;
    int32_t mode = 0;
    CString method;
    // Reads in the order in which writeRunPrefs wrote. A record that ends early fails on this
    // line, before either assignment below.
    ar >> version >> mode >> method;
    p.mode = mode;
    p.lastMethod = method;
}

TEST_P(ServicesTest, PreferencesRoundTripAndADamagedRecordLeavesTheDefaults)
{
    auto archive = Pref::CreateArchive();
    writeRunPrefs(*archive, RunPrefs{7, "Gradient A"});
    ASSERT_EQ(Pref::StorePref("KestrawnPrefs", "Kestrawn", *archive, 0, 1, 0), 0);
    // Starts from the defaults, so the 7 and "Gradient A" checked below can have come only from
    // the stored record.
    RunPrefs loaded;
    ASSERT_EQ(Pref::Load("KestrawnPrefs", "Kestrawn", [&](CArchive& ar) { readRunPrefs(ar, loaded); }), 0);
    EXPECT_EQ(loaded.mode, 7);
    EXPECT_EQ(loaded.lastMethod, "Gradient A");
    // Storing again replaces the record.
    auto second = Pref::CreateArchive();
    writeRunPrefs(*second, RunPrefs{8, "B"});
    ASSERT_EQ(Pref::StorePref("KestrawnPrefs", "Kestrawn", *second), 0);
    ASSERT_NE(Pref::FetchPref("KestrawnPrefs", "Kestrawn"), nullptr);

    // A record cut short inside a valid seal: the reader fails, the defaults stay.
    ASSERT_EQ(Pref::Store("Short", "V1", QByteArray("\x02\x00\x00\x00", 4)), 0);
    // The four stored bytes are the number 2 in little-endian order. They satisfy the version, and
    // the read of mode then finds nothing left.
    RunPrefs defaults;
    EXPECT_EQ(Pref::Load("Short", "V1", [&](CArchive& ar) { readRunPrefs(ar, defaults); }), PREF_CORRUPT);
    EXPECT_EQ(defaults.mode, 1);
    EXPECT_EQ(defaults.lastMethod, "Default");

    // Bytes damaged in the database: refused before any reader runs.
    SqlCursor damage(true, context().Shared());
    // Writes to the table directly, bypassing Pref::Store, so the new content never gets a proper
    // seal.
    ASSERT_EQ(damage.Execute("UPDATE PREFERENCES SET CONTENT = :c WHERE OWNER = 'KestrawnPrefs'",
                             {{"c", QByteArray("KWP1garbage")}}),
              0);
    bool ran = false;
    EXPECT_EQ(Pref::Load("KestrawnPrefs", "Kestrawn", [&](CArchive&) { ran = true; }), PREF_CORRUPT);
    EXPECT_FALSE(ran);
    // FetchPref reports a damaged record with the same null as an absent one. A caller that must
    // tell them apart needs Load, which returns PREF_CORRUPT or PREF_NOT_FOUND.
    EXPECT_EQ(Pref::FetchPref("KestrawnPrefs", "Kestrawn"), nullptr);
    EXPECT_EQ(Pref::Load("Missing", "V1", [&](CArchive&) { ran = true; }), PREF_NOT_FOUND);

    // Deleting the user's records leaves other users' alone.
    ASSERT_EQ(Pref::DeleteAll(), 0);
    // Checks "Short" because its seal was still valid. The damaged record already came back as
    // null before the deletion and would prove nothing.
    EXPECT_EQ(Pref::FetchPref("Short", "V1"), nullptr);
}

// The application name comes from SetApp, while project and user are taken from the current
// context; the callers pass neither for the first message.
TEST_P(ServicesTest, MessagesReachTheCentreWithTheirOrigin)
{
    MsgBoard::SetApp("Kestrawn");
    ASSERT_EQ(MsgBoard::Specific(MsgBoard::Error, 2, 21716, {"LC1", "pump"}), 0);
    // Goes to the same board as MsgBoard::Specific, which is why two messages are expected below.
    ASSERT_EQ(Informer::User("chem", "LC1"), 0);
    std::vector<MsgBoard::Message> messages;
    ASSERT_EQ(MsgBoard::Fetch(*context().Shared(), 0, messages), 0);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].stringId, 21716u);
    EXPECT_EQ(messages[0].severity, MsgBoard::Error);
    EXPECT_EQ(messages[0].application, "Kestrawn");
    EXPECT_EQ(messages[0].project, "DEMO");
    EXPECT_EQ(messages[0].user, "chem");
    // The arguments are kept as one text, joined by a line break.
    EXPECT_EQ(messages[0].text, "LC1\npump");
    // The second argument is a lower bound that is itself excluded: 0 gave both messages, the
    // first one's id gives just the later one. The vector is refilled rather than extended, or its
    // size would now be 3.
    ASSERT_EQ(MsgBoard::Fetch(*context().Shared(), messages[0].id, messages), 0);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_P(ServicesTest, SeveralProjectsOpenForTheFamilysUser)
{
    ProjectContext family(location);
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(family.LogOn("", "CORLINTH", "chem", &password, ProjectContext::SharedSchema), 0);
    // Declared after family, so it is destroyed first and never outlives the context it was given.
    MultiProjectContext multi(family);
    ASSERT_EQ(multi.Add("DEMO"), 0);
    EXPECT_EQ(multi.Add("LOCKED"), LOGON_PROJECT_LOCKED);
    EXPECT_EQ(multi.Add("NOSUCH"), LOGON_UNKNOWN_PROJECT);
    // Of the three projects tried only DEMO counts; the two refusals leave no half-open entry
    // behind.
    ASSERT_EQ(multi.Count(), 1u);
    ASSERT_NE(multi.Connection("demo"), nullptr);
    EXPECT_EQ(multi.Connection("demo")->Schema(), "DEMO");
    EXPECT_TRUE(multi.Find("DEMO")->UserHasPrivilege(39));
    EXPECT_EQ(multi.Remove("DEMO"), 0);
    EXPECT_EQ(multi.Count(), 0u);
}

TEST_P(ServicesTest, AuditRecordsCarryTheContextAndJoinAnOpenTransaction)
{
    // Only the action and texts are passed. User, project and station are filled in from the
    // context and the computer, as the columns read back below show.
    ASSERT_EQ(AuditorBase::Create(AuditorBase::SystemConnected, "LC1", "", "started"), 0);
    SqlConnection& project = *context().Connection();
    // Written inside a transaction that is rolled back, the record goes with it.
    ASSERT_EQ(project.Begin(), 0);
    ASSERT_EQ(AuditorBase::Create(AuditorBase::SystemClosed, "LC1"), 0);
    ASSERT_EQ(project.Rollback(), 0);
    SqlCursor cursor(false, &project);
    // Needs no filter or ordering, because a single row is expected in the table.
    ASSERT_EQ(cursor.Execute("SELECT ACTION, USR, PROJECT, TEXT1, COMMENTS, STATION FROM AUDITTRAIL"), 0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Int(0), AuditorBase::SystemConnected);
    EXPECT_EQ(cursor.Text(1), "chem");
    EXPECT_EQ(cursor.Text(2), "DEMO");
    EXPECT_EQ(cursor.Text(3), "LC1");
    EXPECT_EQ(cursor.Text(4), "started");
    EXPECT_EQ(cursor.Text(5), Environment::ComputerName().toQString());
    // A second row here would mean that the SystemClosed record had survived the rollback, having
    // been written outside the project connection's transaction.
    EXPECT_EQ(cursor.Fetch(), SQL_NO_DATA);

    NodeInfo node("kestrawn", "bench2", Environment::InstrumentServerCredential());
    ASSERT_EQ(node.Store(*context().Shared()), 0);
    NodeInfo stored;
    // Stored as "bench2" and found as "BENCH2": node names are looked up without regard to case.
    ASSERT_EQ(NodeInfo::Fetch(*context().Shared(), "BENCH2", stored), 0);
    EXPECT_EQ(stored.account, "kestrawn");
    EXPECT_TRUE(stored.credential.IsEmpty()); // credentials are never stored
}

TEST_P(ServicesTest, AnotherThreadWorksThroughSessionsOfItsOwn)
{
    ASSERT_EQ(Pref::Store("Owner", "V1", QByteArray("abc")), 0);
    // The results start at -1, so a 0 proves that the worker reached the call. A failed ASSERT
    // inside the lambda leaves only the lambda, and the values still at -1 then fail the checks
    // after the join.
    int audit = -1;
    int message = -1;
    int pref = -1;
    bool ownSessions = false;
    // Taken before the thread starts, because Shared() answers according to the calling thread and
    // the worker would get its own session.
    SqlConnection* mainShared = context().Shared();
    std::thread worker([&] {
        SqlSetErrorHandler(nullptr);
        // Without a session of its own the thread is refused rather than given the other thread's.
        ownSessions = context().Connection() == nullptr;
        std::unique_ptr<SqlConnection> connection;
        ASSERT_EQ(context().OpenConnection(connection), 0);
        // Makes the new session the worker's own current one; from here the services called on
        // this thread find it without being passed it.
        SqlConnection::SetCurrent(connection.get());
        ownSessions = ownSessions && context().Connection() == connection.get() &&
                      context().Shared() != nullptr && context().Shared() != mainShared;
        audit = AuditorBase::Create(AuditorBase::SystemConnected, "from worker");
        message = MsgBoard::General(MsgBoard::Information, 7669, {"worker"});
        QByteArray content;
        pref = Pref::Fetch("Owner", "V1", content);
        // The connection is destroyed when the lambda ends, so the thread must stop pointing at it
        // first.
        SqlConnection::SetCurrent(nullptr);
    });
    // The plain variables shared with the worker have no lock; the join is what makes reading them
    // below well defined.
    worker.join();
    EXPECT_TRUE(ownSessions);
    EXPECT_EQ(audit, 0);
    EXPECT_EQ(message, 0);
    EXPECT_EQ(pref, 0);
    SqlCursor cursor(false, context().Connection());
    // Counted through the main thread's session, so the worker's record must have been committed
    // and not just be visible to its own session.
    ASSERT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE TEXT1 = 'from worker'"), 0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Int(0), 1);
}

// Runs each fixture test once per backend, named after it. The Environment tests below are plain
// tests and run once.
INSTANTIATE_TEST_SUITE_P(Backends, ServicesTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

TEST(Environment, SettingsFilesStandInForTheRegistry)
{
    const QString machine = Environment::MachineSettingsFile();
    const QString user = Environment::UserSettingsFile();
    // Asserted before anything is written, because the test goes on to fill and delete both files;
    // a path outside the folders these variables name ends it here.
    ASSERT_TRUE(machine.startsWith(qEnvironmentVariable("XDG_CONFIG_DIRS")));
    ASSERT_TRUE(user.startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
    // The fixed credentials are settings whose defaults are the installed values.
    EXPECT_TRUE(Environment::InstrumentServerCredential().Equals(Password("Dax_Pembleto")));
    EXPECT_TRUE(Environment::ProcessingMonitorCredential().Equals(Password("Gravelin")));
    {
        QDir().mkpath(QFileInfo(machine).path());
        // The inner block matters: QSettings writes its pending changes when destroyed, so the
        // values are on disk before Environment reads them.
        QSettings settings(machine, QSettings::IniFormat);
        settings.setValue("InstrumentServer/Credential", "Changed1");
        settings.setValue("Timeouts/AutomationMs", 5000);
        settings.setValue("Database/Backend", "postgresql");
        settings.setValue("Database/Host", "labserver");
        settings.setValue("Database/Port", 5433);
        settings.setValue("Database/Name", "lab");
    }
    Environment::SetUserValue("Timeouts/AutomationMs", 7000);
    // Set so that it can be ignored: the location below must still name labserver, from the
    // machine file, although the same user file wins for the timeout.
    Environment::SetUserValue("Database/Host", "elsewhere");
    EXPECT_TRUE(Environment::InstrumentServerCredential().Equals(Password("Changed1")));
    EXPECT_EQ(Environment::GetOleTimeout(), 7000); // the user's value wins for user settings
    const SqlDatabaseLocation db = Environment::DatabaseLocation();
    EXPECT_EQ(db.backend, SqlDatabaseLocation::Backend::PostgreSQL);
    EXPECT_EQ(db.host, "labserver"); // but never for the database
    EXPECT_EQ(db.Describe(), "labserver:5433/lab");
    Environment::SetTolvane(false);
    EXPECT_FALSE(Environment::IsTolvane2());
    Environment::SetTolvane(true);
    EXPECT_TRUE(Environment::IsTolvane2());
    EXPECT_FALSE(Environment::ComputerName().IsEmpty());
    // Both files go, so that later tests don't inherit these values.
    QFile::remove(machine);
    QFile::remove(user);
}

// A Qt message handler is a plain function pointer and can't capture, so the warnings are gathered
// in a global.
QStringList g_warnings;
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings.append(text);
}

TEST(Environment, TheMachineFileIsCreatedPrivateAndAReadableServicePasswordIsReported)
{
    const QString machine = Environment::MachineSettingsFile();
    QFile::remove(machine);
    // With this mask an ordinary new file would end up as 0644. The 0640 expected below therefore
    // has to be set by the code and can't come from the caller's mask.
    const mode_t umaskBefore = ::umask(022);
    ASSERT_TRUE(Environment::SetMachineValue("Database/Password", "service-secret"));
    // A second write before the mode is checked, so the restriction must also survive an update of
    // an existing file.
    ASSERT_TRUE(Environment::SetMachineValue("Database/User", "kestrawn"));
    ::umask(umaskBefore);
    // The word struct is needed because stat is also the name of a function; the empty braces zero
    // the record.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(machine).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(Environment::DatabaseLocation().servicePassword, "service-secret");

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    Environment::DatabaseLocation(); // private: nothing said
    ::chmod(QFile::encodeName(machine).constData(), 0644);
    // 0644 differs from the earlier 0640 only in letting others read, so that one bit is what
    // brings on the warning.
    Environment::DatabaseLocation();
    Environment::DatabaseLocation(); // said once
    qInstallMessageHandler(previous);
    // Asserted rather than expected, since first() below needs a list that isn't empty.
    ASSERT_EQ(g_warnings.size(), 1) << g_warnings.join(u'\n').toStdString();
    EXPECT_TRUE(g_warnings.first().contains(machine));
    QFile::remove(machine);
}

TEST(Environment, AFreshEmbeddedDatabaseIsPrivateToItsOwner)
{
    const QString folder = kwtest::newScratchFolder("private") + QStringLiteral("/lab");
    // Under this mask new folders would default to 0755 and new files to 0644, so the 0700 and
    // 0600 below show that the code narrows them itself.
    const mode_t umaskBefore = ::umask(022);
    // Stays open until the test ends. SQLite deletes the write-ahead log when the last connection
    // closes, and CORLINTH.db-wal has to be there to be checked.
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(LabDatabase::Create(SqlDatabaseLocation::SQLiteFolder(folder), shared), 0);
    ASSERT_EQ(ProjectBase::Create(*shared, "P1", {}), 0);
    ::umask(umaskBefore);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const QStringList files = QDir(folder).entryList(QDir::Files);
    // Guards the loop below, which would pass on an empty folder. The log is named because it
    // holds database content too and needs the same mode as the main file.
    EXPECT_TRUE(files.contains("CORLINTH.db-wal") && files.contains("P1.db"))
        << files.join(' ').toStdString();
    for (const QString& file : files) {
        ASSERT_EQ(::stat(QFile::encodeName(folder + u'/' + file).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file.toStdString();
    }
}

} // namespace
