// The server keeps to the paths it owns: one server per socket and per state folder, a socket path that
// holds something else is refused and left alone, and a state folder that is not the server's own (another
// user's, open to others, a link, a file) is refused with the reason.
#include "AcqServerProcess.h"

#include <QDir>
#include <QFile>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqStatus.h>
#include <pwd.h>
#include <sys/stat.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>
#include <unistd.h>

namespace {

// The database folder is put last on purpose: ServerDatabase swaps it through args.last() for a
// folder of its own, so an option added here must go before it.
QStringList serverArgs(const QString& socket, const QString& state)
{
    return {QStringLiteral("--test"),
            QStringLiteral("--socket"),
            socket,
            QStringLiteral("--state"),
            state,
            QStringLiteral("--database"),
            kwtest::newScratchFolder(QStringLiteral("nodb"))};
}

QString newSocketPath()
{
    return kwtest::newScratchFolder(QStringLiteral("acqd")) + QStringLiteral("/socket/acqd.sock");
}

// Only the parent folder is made. The state path itself is left free, so that a case can put a
// folder, a link or a file of its own there.
QString newStatePath()
{
    return kwtest::newScratchFolder(QStringLiteral("acqd-state")) + QStringLiteral("/state");
}

class ServerPaths : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on the first
    // server being up.
    void SetUp() override
    {
        Password::SetHashLimits(Password::HashLimits::Minimum);
        ASSERT_TRUE(m_first.Start(kwtest::newScratchFolder(QStringLiteral("nodb")), QString()));
    }

    AcqServerProcess m_first;
};

// Each case shares one path with the running server and takes a new one for the other, so the
// refusal can come only from the shared path. The process number in the message must be the first
// server's.
TEST_F(ServerPaths, ASecondServerOnTheSameSocketOrStateRefusesNamingTheFirst)
{
    const QByteArray first = QByteArray::number(m_first.ProcessId());
    struct Case
    {
        const char* what;
        QString socket;
        QString state;
    };
    const Case cases[] = {{"the same state folder", newSocketPath(), m_first.StateFolder()},
                          {"the same socket", m_first.SocketPath(), newStatePath()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray errors;
        EXPECT_EQ(AcqServerProcess::Refusal(serverArgs(c.socket, c.state), errors), 1);
        EXPECT_TRUE(errors.contains("process " + first)) << errors.toStdString();
    }
    // Asked after both refusals, this shows that the refused servers did not remove or take over
    // the socket file the first one listens on.
    std::unique_ptr<ASUtil> node = m_first.Node();
    bool ready = false;
    EXPECT_EQ(node->IsNodeInitialized(ready), ACQ_OK) << "the first server keeps its socket";
}

TEST_F(ServerPaths, ASocketPathHoldingAFileIsRefusedAndTheFileLeftAlone)
{
    const QString folder = kwtest::newScratchFolder(QStringLiteral("acqd-socket"));
    // The folder is closed to others first, so that its mode cannot be the reason for the refusal;
    // only the file at the socket path is left to object to.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    const QString path = folder + QStringLiteral("/LAB.db");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("the laboratory's data");
    file.close();
    QByteArray errors;
    EXPECT_EQ(AcqServerProcess::Refusal(serverArgs(path, newStatePath()), errors), 1);
    EXPECT_TRUE(errors.contains("not a socket")) << errors.toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the file is still there";
    EXPECT_EQ(file.readAll(), QByteArray("the laboratory's data"));
}

TEST_F(ServerPaths, AStateFolderThatIsNotTheServersOwnIsRefusedWithTheReason)
{
    struct Case
    {
        const char* what;
        // Puts the unwanted thing at the path and tells whether it could.
        std::function<bool(const QString&)> make;
        const char* reason;
    };
    // The link case captures this by reference, so it has to be declared before the cases and
    // outlive them.
    const QString target = kwtest::newScratchFolder(QStringLiteral("elsewhere"));
    const std::vector<Case> cases = {
        {"open to others",
         [](const QString& path) {
             // The mode is set by chmod after the folder is made, because the mode of a new folder
             // is narrowed by the umask.
             return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), 0777) == 0;
         },
         "open to others"},
        {"a link to a folder", [&target](const QString& path) { return QFile::link(target, path); },
         "not a folder"},
        {"a file",
         [](const QString& path) {
             QFile file(path);
             return file.open(QIODevice::WriteOnly);
         },
         "not a folder"},
        {"another user's",
         [](const QString& path) {
             // Giving a folder away needs root, so the user is checked before anything is made.
             // The mode is 0700, which leaves the owner as the only thing wrong with it.
             const passwd* nobody = ::getpwnam("nobody");
             return ::geteuid() == 0 && nobody && QDir().mkpath(path) &&
                    ::chmod(QFile::encodeName(path).constData(), 0700) == 0 &&
                    ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid) == 0;
         },
         "another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString state = newStatePath();
        // A case that could not be set up is passed over, except the folder open to others: that
        // one needs no special rights, so failing to make it fails the test.
        if (!c.make(state)) {
            ASSERT_STRNE(c.what, "open to others");
            continue; // making another user's folder needs root
        }
        QByteArray errors;
        EXPECT_EQ(AcqServerProcess::Refusal(serverArgs(newSocketPath(), state), errors), 1);
        EXPECT_TRUE(errors.contains(QFile::encodeName(state)) && errors.contains(c.reason))
            << errors.toStdString();
        // For the link this looks through to the target folder, so a journal written there would
        // be found too.
        EXPECT_FALSE(QFile::exists(state + QStringLiteral("/journal"))) << "nothing was made in it";
    }
}

TEST(ServerDatabase, AServerRefusesToStartOnASharedSchemaANewerProgramMigrated)
{
    const SqlDatabaseLocation location = testdb::Fresh(testdb::Backend::SQLite);
    {
        // The block closes the cursor and then the connection before the server is started on the
        // same database.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        SqlCursor future(true, shared.get());
        ASSERT_EQ(future.Execute("INSERT INTO SCHEMA_MIGRATIONS (NAME) VALUES ('9999-base-data-future')"), 0);
    }
    QStringList args = serverArgs(newSocketPath(), newStatePath());
    // Replaces the empty scratch folder with the database that holds the unknown migration.
    args.last() = location.folder;
    QByteArray errors;
    // The answer is 2 here, where a refused socket or state path gives 1.
    EXPECT_EQ(AcqServerProcess::Refusal(args, errors), 2);
    EXPECT_TRUE(errors.contains("9999-base-data-future")) << errors.toStdString();
}

} // namespace
