// The merivane program itself, started on the session bus as the workstation starts it: one editor
// serves every caller while it runs, and it ends with its last caller while nobody sees it.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <framework/ui/automation/IInsEdit.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <gtest/gtest.h>

namespace {

using automation::RunningObjectTable;

class CountingStart final : public automation::ConnectProgress
{
public:
    void Starting(const CString&) override { ++starts; }
    int starts = 0;
};

// Handles events (this process answers its own bus traffic meanwhile) until `done` or ten seconds.
template <typename Done> bool waitUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

bool onTheBus(const std::string& service)
{
    return QDBusConnection::sessionBus()
        .interface()
        ->isServiceRegistered(QString::fromStdString(service))
        .value();
}

TEST(MerivaneProgramTest, OneEditorServesEveryCallerAndEndsWithTheLast)
{
    const QString program =
        QDir(qEnvironmentVariable("KW_BINARY_DIR")).filePath(QStringLiteral("bin/merivane"));
    ASSERT_TRUE(QFile::exists(program)) << program.toStdString();
    QSettings(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kestrawn/kestrawn.conf"),
              QSettings::IniFormat)
        .setValue(QStringLiteral("Automation/Programs/Merivane"), program);
    ASSERT_EQ(RunningObjectTable::IsRunning("InstrumentEditor", "", "", ""), 0);

    CountingStart start;
    automation::DispatchConnection first;
    ASSERT_EQ(RunningObjectTable::Connect("InstrumentEditor", "", "P", "u", "",
                                          RunningObjectTable::FindOrStart, first, &start, 0),
              automation::Ok);
    EXPECT_EQ(start.starts, 1);
    EXPECT_EQ(RunningObjectTable::IsRunning("InstrumentEditor", "", "", ""), 1)
        << "the editor's document is found by its name";

    // A second caller reaches the same editor: nothing new starts.
    automation::DispatchConnection second;
    ASSERT_EQ(RunningObjectTable::Connect("InstrumentEditor", "", "P", "u", "",
                                          RunningObjectTable::FindOrStart, second, &start, 0),
              automation::Ok);
    EXPECT_EQ(start.starts, 1);
    EXPECT_EQ(second.Ref(), first.Ref());
    const std::string service = first.Ref().service;

    automation::IInsEdit editor;
    editor.AttachDispatch(std::move(first));
    editor.FakeModal(true);
    EXPECT_EQ(editor.LastStatus(), automation::Ok);

    // The frame never showed: the editor ends once both callers let go, and its name goes with it.
    editor.ReleaseDispatch();
    EXPECT_TRUE(onTheBus(service)) << "the second caller still holds it";
    second.Release();
    EXPECT_TRUE(waitUntil([&] { return !onTheBus(service); })) << "the editor outlived its callers";
    EXPECT_EQ(RunningObjectTable::IsRunning("InstrumentEditor", "", "", ""), 0);
}

} // namespace
