// The acquisition server keeps the shared schema's audit head in its state folder, and verify-audit judges
// the trail's end by it: on SQLite a head row deleted with the newest records is reported, not anchored
// afresh at the shortened end.
#include "AcqServerProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <base/data/AuditHeadCopy.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqStatus.h>
#include <tests/support/TestEnvironment.h>

namespace {

struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

// verify-audit by kestrawn-admin, reaching the server on `socket` through the user's settings.
Outcome verifyAudit(const QString& lab, const QString& socket, const QString& configHome)
{
    QSettings(configHome + QStringLiteral("/kestrawn/kestrawn.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("Acquisition/Socket"), socket);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome);
    env.insert(QStringLiteral("KESTRAWN_ADMIN_PASSWORD"), QStringLiteral("Adm1n-secret"));
    env.insert(QStringLiteral("KESTRAWN_CHEMIST_PASSWORD"), QStringLiteral("Chem-secret"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(qEnvironmentVariable("KW_BINARY_DIR") + QStringLiteral("/bin/kestrawn-admin"),
                  {QStringLiteral("--sqlite"), lab, QStringLiteral("verify-audit"), QStringLiteral("--as"),
                   QStringLiteral("admin")});
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

TEST(KeptAuditHead, AHeadRowDeletedWithTheNewestRecordsIsReportedByTheServersCopy)
{
    const QString lab = kwtest::newScratchFolder(QStringLiteral("kept-head")) + QStringLiteral("/lab");
    const QString configHome = kwtest::newScratchFolder(QStringLiteral("kept-head-config"));
    QProcess create;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTRAWN_ADMIN_PASSWORD"), QStringLiteral("Adm1n-secret"));
    env.insert(QStringLiteral("KESTRAWN_CHEMIST_PASSWORD"), QStringLiteral("Chem-secret"));
    create.setProcessEnvironment(env);
    create.start(qEnvironmentVariable("KW_BINARY_DIR") + QStringLiteral("/bin/kestrawn-admin"),
                 {QStringLiteral("--sqlite"), lab, QStringLiteral("create-demo")});
    ASSERT_TRUE(create.waitForFinished(120000));
    ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().toStdString();

    AcqServerProcess server;
    ASSERT_TRUE(server.Start(lab, QString()));
    // A fresh server has no copy to judge by; its first head is the database's as it stands.
    const Outcome fresh = verifyAudit(lab, server.SocketPath(), configHome);
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err.toStdString();
    EXPECT_FALSE(fresh.out.contains("cannot be read")) << fresh.out.toStdString();

    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(SqlDatabaseLocation::SQLiteFolder(lab), QString(), shared), 0);
    SqlCursor last(false, shared.get());
    ASSERT_EQ(last.Execute("SELECT MAX(ID) FROM AUDITTRAIL"), 0);
    ASSERT_EQ(last.Fetch(), 0);
    const quint32 newest = quint32(last.Int(0));
    // Each request has the server follow the database; the answer is what it had seen before.
    const std::unique_ptr<ASUtil> node = server.Node();
    AuditHead kept;
    for (int attempt = 0; attempt < 100 && kept.lastId != newest; ++attempt) {
        QByteArray bytes;
        QString database;
        ASSERT_EQ(node->GetAuditHead(bytes), ACQ_OK);
        if (bytes.isEmpty() || !AuditHeadCopy::Decode(bytes, kept, database))
            QThread::msleep(50);
    }
    ASSERT_EQ(kept.lastId, newest) << server.Log().toStdString();
    EXPECT_TRUE(QFile::exists(server.StateFolder() + QStringLiteral("/audit-head.cbor")));
    // The database's trail carries on past the copy: nothing to report.
    const Outcome intact = verifyAudit(lab, server.SocketPath(), configHome);
    ASSERT_EQ(intact.exitCode, 0) << intact.err.toStdString();

    // The head's row and the newest records from the one before the copy's last on.
    SqlCursor remove(true, shared.get());
    ASSERT_EQ(remove.Execute("DELETE FROM AUDITHEAD"), 0);
    ASSERT_EQ(remove.Execute("DELETE FROM AUDITTRAIL WHERE ID >= :id", {{"id", qint64(newest) - 1}}), 0);
    shared.reset();

    // Also after a restart: the copy is the server's state, not its memory.
    ASSERT_TRUE(server.Restart());
    const Outcome tampered = verifyAudit(lab, server.SocketPath(), configHome);
    EXPECT_NE(tampered.exitCode, 0);
    EXPECT_TRUE(tampered.err.contains("newest audit records were removed") &&
                tampered.err.contains("as the acquisition server saw it"))
        << tampered.out.toStdString() << tampered.err.toStdString();
    // The copy followed the intact run's records too; it names one of those removed.
    const QRegularExpressionMatch named = QRegularExpression("with the record (\\d+)").match(tampered.err);
    ASSERT_TRUE(named.hasMatch());
    EXPECT_GE(named.captured(1).toUInt(), newest);
}
