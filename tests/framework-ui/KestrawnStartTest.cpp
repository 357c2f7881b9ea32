// The Kestrawn program starts offscreen, builds its main window and ends with status 0 once the main
// window is closed through the ordinary close path.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(KestrawnStart, ClosingTheMainWindowEndsTheProgramWithStatusZero)
{
    const QString program = qEnvironmentVariable("KW_BINARY_DIR") + "/bin/Kestrawn";
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    // The switch posts WM_CLOSE to the main window once start-up has finished.
    process.start(program, {"/CloseAfterStart"});
    ASSERT_TRUE(process.waitForStarted(30000)) << program.toStdString();
    ASSERT_TRUE(process.waitForFinished(60000)) << "Kestrawn did not end";
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

} // namespace
