// A sample set the real server ran and stopped part-way, dragged by id from another program and dropped
// on the sample table with the pointer: the lines that ran are locked, the rest stay editable; a finished
// set is locked whole; a list of two sets or a set of another project leaves the table as it was.
#include "../support/TestEnvironment.h"
#include "RunTestSupport.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtGui/QGuiApplication>
#include <base/data/Ids.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetMethod.h>
#include <model/data/acquisition/AcqStatus.h>
#include <run/CTableView.h>
#include <run/TabSampleTableView.h>

namespace runtest {
namespace {

constexpr int kServerDropWaitMs = 20000;

// Notes that a drop reached a window of this program. Once the event loop has returned from the
// event, the window's drop handling has ended.
class DropArrival : public QObject
{
public:
    DropArrival() { QCoreApplication::instance()->installEventFilter(this); }
    ~DropArrival() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool arrived = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Drop)
            arrived = true;
        return false;
    }
};

class ServerSetDropTest : public RunSamplesTest
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen") {
            if (kwtest::servicesRequired())
                FAIL() << "a drop from another program needs a display";
            GTEST_SKIP() << "no display: the offscreen platform has no clipboard between programs";
        }
        RunSamplesTest::SetUp();
        ASSERT_TRUE(server.MakeSystem(*node));
        openWindow(RUNTIME_CLASS(CTableView));
        table = DYNAMIC_DOWNCAST(TabSampleTableView, doc->FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(client.Connect(CString("testnode"), CString("LC1"), CString("admin"), CString("DEMO")),
                  ACQ_OK);
    }

    // A stored method of one-minute injections, `injections[i]` of them at vial i + 1.
    quint32 storeMethod(const char* name, const std::vector<int>& injections)
    {
        SampleSetMethod method;
        method.SetName(name);
        for (std::size_t i = 0; i < injections.size(); ++i) {
            SampleSetLine line(SampleSetLine::kInjectSamples);
            line.sampleName = "Mix A";
            line.platePosition = CString(std::to_string(i + 1).c_str());
            line.injections = injections[i];
            line.injVolume = 10.0;
            line.runTime = 1.0;
            method.lines.push_back(line);
        }
        EXPECT_EQ(method.Store("admin"), 0);
        return method.GetId();
    }

    // A queue entry of the stored method, as the run dialog queues it under `setName`.
    SampleSetQueueEntry entryOf(quint32 methodId, const char* methodName, const char* setName)
    {
        SampleSetQueueEntry entry;
        entry.user = "admin";
        entry.project = "DEMO";
        entry.methodId = methodId;
        entry.methodName = methodName;
        entry.sampleSetName = setName;
        return entry;
    }

    // The other program drags the list from a window of its own onto the middle of the table and lets
    // go; this one answers the drag as it goes, with its event loop running. Whether the table took
    // what was dropped shows in the table: the other program hears of a refusal only after its drag
    // has returned.
    void dragFromPeer(int kind, Ids ids, const char* project = "DEMO")
    {
        ClipBoardIds list;
        list.kind = kind;
        list.project = project;
        list.ids = std::move(ids);
        CRect rect;
        table->GetWindowRect(&rect);
        const CPoint to = rect.CenterPoint();
        DropArrival drop;
        QProcess peer;
        peer.start(QDir(qEnvironmentVariable("KW_BINARY_DIR")).filePath("bin/kw-clipboard-testpeer"),
                   {"drag", QString::fromLatin1(archivedIds(list).toHex()), QString::number(to.x),
                    QString::number(to.y)});
        const QDeadlineTimer deadline(kServerDropWaitMs);
        QByteArray seen;
        while (!(drop.arrived && seen.contains("dropped")) && !deadline.hasExpired() &&
               peer.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            seen += peer.readAllStandardOutput();
        }
        EXPECT_TRUE(drop.arrived) << "no drop reached the table; the other program said: " << seen.constData()
                                  << peer.readAllStandardError().constData();
        peer.closeWriteChannel();
        EXPECT_TRUE(peer.waitForFinished(kServerDropWaitMs));
        seen += peer.readAllStandardOutput();
        EXPECT_TRUE(seen.contains(QByteArray("dropped ") + QByteArray::number(DROPEFFECT_COPY)))
            << seen.constData();
    }

    ChromSys client;
    TabSampleTableView* table = nullptr;
};

TEST_F(ServerSetDropTest, ASetTheServerStoppedLocksTheLinesThatRanAndAFinishedOneLocksAll)
{
    const quint32 eight = storeMethod("Eight lines", {1, 1, 1, 1, 1, 3, 1, 1});
    SampleSetQueueEntry stopping = entryOf(eight, "Eight lines", "Stopped at six");
    ASSERT_EQ(client.AppendEntry(stopping), ACQ_OK);
    // Five one-minute lines, then half-way through the second of line 5's three injections.
    advance(6 * 60000 + 30000);
    ASSERT_EQ(client.StopInjecting(kStopAfterInjection, 0, 0, CString()), ACQ_OK);
    advance(60000);
    SampleSetDB stopped;
    ASSERT_EQ(stopped.Fetch(CString("Stopped at six")), 0);
    ASSERT_TRUE(stopped.resumable);
    ASSERT_EQ(stopped.resumeLine, 5);
    ASSERT_EQ(stopped.resumeInjection, 2) << "two of line 5's injections made";
    Ids injections;
    ASSERT_EQ(SampleSetDB::GetInjIds(stopped.id, injections), 0);
    EXPECT_EQ(injections.size(), 7u);

    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    dragFromPeer(DbClassSampleSet, {stopped.id, stopped.id});
    dragFromPeer(DbClassSampleSet, {stopped.id}, "OTHER");
    EXPECT_EQ(table->NumLines(), 0);

    dragFromPeer(DbClassSampleSet, {stopped.id});
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kStoredResumeOffered);
    ASSERT_EQ(table->NumLines(), 8);
    for (int line = 0; line < 8; ++line)
        EXPECT_EQ(table->IsLineLocked(line), line <= 5) << line;
    EXPECT_FALSE(table->MoveRow(7, 5)) << "onto a locked row";
    EXPECT_FALSE(table->MoveRow(2, 7)) << "a locked row";
    EXPECT_TRUE(table->MoveRow(7, 6));

    // A set run to its end cannot be resumed: every line is locked.
    const quint32 two = storeMethod("Two lines", {1, 1});
    SampleSetQueueEntry finishing = entryOf(two, "Two lines", "Run to the end");
    ASSERT_EQ(client.AppendEntry(finishing), ACQ_OK);
    advance(3 * 60000);
    SampleSetDB finished;
    ASSERT_EQ(finished.Fetch(CString("Run to the end")), 0);
    ASSERT_FALSE(finished.resumable);
    dragFromPeer(DbClassSampleSet, {finished.id});
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kStoredResumeNotOffered);
    ASSERT_EQ(table->NumLines(), 2);
    EXPECT_TRUE(table->IsLineLocked(0));
    EXPECT_TRUE(table->IsLineLocked(1));
    EXPECT_FALSE(table->AddLine(-1));

    // Neither a list of two nor another project's set replaces what is shown.
    dragFromPeer(DbClassSampleSet, {stopped.id, finished.id});
    dragFromPeer(DbClassSampleSet, {stopped.id}, "OTHER");
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kStoredResumeNotOffered);
    EXPECT_EQ(table->NumLines(), 2);
}

} // namespace
} // namespace runtest
