// The clipboard between two programs on one display: an archive offered with delayed rendering
// arrives unchanged in the other program, and a hostile buffer in the same format is refused. A drag
// from another program delivers its data to the window it is dropped on.
#include "../support/TestEnvironment.h"
#include "TestPayload.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtWidgets/QWidget>
#include <framework/core/Exceptions.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/COleDropTarget.h>
#include <framework/ui/windows/CWnd.h>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 20000;

QString peerPath()
{
    return QDir(qEnvironmentVariable("KW_BINARY_DIR")).filePath(QStringLiteral("bin/kw-clipboard-testpeer"));
}

// Reads the peer's output until the line arrives or the time is up.
bool waitForLine(QProcess& peer, const QByteArray& line, QByteArray& seen)
{
    const QDeadlineTimer deadline(kWaitMs);
    while (!seen.split('\n').contains(line)) {
        if (deadline.hasExpired() || (!peer.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
                                      peer.state() != QProcess::Running))
            return false;
        seen += peer.readAllStandardOutput();
    }
    return true;
}

// X refuses a selection claimed with a time older than its current owner's claim, and a program knows
// the server's time only from the events it has had. A user's copy comes with a key press; here a window
// is shown instead, whose property changes bring the time with them before it is exposed.
void catchUpWithServerTime(QWidget& window)
{
    window.resize(40, 30);
    window.show();
    const QDeadlineTimer deadline(kWaitMs);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

class ClipboardBetweenPrograms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() == "offscreen") {
            if (kwtest::servicesRequired())
                FAIL() << "the clipboard between programs needs a display";
            GTEST_SKIP() << "no display: the offscreen platform has no shared clipboard";
        }
    }

    // Starts the peer offering the bytes and reads them back here.
    QByteArray offerFromPeerAndRead(const QByteArray& bytes, std::unique_ptr<CMemFile>& file)
    {
        QProcess peer;
        peer.start(peerPath(), {"put", QString::fromLatin1(bytes.toHex())});
        QByteArray seen;
        EXPECT_TRUE(waitForLine(peer, "ready", seen)) << peer.readAllStandardError().constData();
        // The peer refuses a request older than its claim, and a paste comes with a key press that
        // brings the server's time: once this program has had events (a drop), an old time would go.
        QWidget reader;
        catchUpWithServerTime(reader);
        COleDataObject data;
        EXPECT_TRUE(data.AttachClipboard());
        EXPECT_TRUE(data.IsDataAvailable(idList));
        file = data.GetFileData(idList);
        EXPECT_TRUE(waitForLine(peer, "rendered", seen)) << "the data was not made on request";
        peer.closeWriteChannel();
        EXPECT_TRUE(peer.waitForFinished(kWaitMs));
        return seen;
    }

    const CLIPFORMAT idList = RegisterClipboardFormat(cliptest::kIdListFormat);
};

class CountingSource : public COleDataSource
{
public:
    int renders = 0;
    BOOL OnRenderGlobalData(LPFORMATETC, HGLOBAL* block) override
    {
        ++renders;
        const QByteArray bytes = cliptest::archiveOf(cliptest::sampleIds());
        *block = GlobalFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()));
        return TRUE;
    }
};

// Takes a dropped id list; the drop's bytes are what it read.
class IdListCatcher : public COleDropTarget
{
public:
    const CLIPFORMAT idList = RegisterClipboardFormat(cliptest::kIdListFormat);
    bool dropArrived = false;
    QByteArray dropped;

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        return OnDragOver(wnd, data, keys, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override
    {
        return data->IsDataAvailable(idList) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT, CPoint) override
    {
        dropArrived = true;
        std::unique_ptr<CMemFile> file = data->GetFileData(idList);
        if (file)
            dropped = file->ToByteArray();
        return file != nullptr;
    }
};

} // namespace

TEST_F(ClipboardBetweenPrograms, ADragFromAnotherProgramDeliversItsDataAfterTheDrop)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "drop here", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200,
                                nullptr, 0));
    IdListCatcher target;
    ASSERT_TRUE(target.Register(&window));
    const QDeadlineTimer shown(kWaitMs);
    QWindow* handle = window.GetWidget()->window()->windowHandle();
    while (!(handle != nullptr && handle->isExposed()) && !shown.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    CRect rect;
    window.GetWindowRect(&rect);
    const CPoint to = rect.CenterPoint();

    // The peer moves the pointer itself; this program answers the drag with its event loop running.
    const QByteArray bytes = cliptest::archiveOf(cliptest::sampleIds());
    QProcess peer;
    peer.start(peerPath(),
               {"drag", QString::fromLatin1(bytes.toHex()), QString::number(to.x), QString::number(to.y)});
    QByteArray seen;
    const QDeadlineTimer deadline(kWaitMs);
    while (!(target.dropArrived && seen.contains("dropped")) && !deadline.hasExpired() &&
           peer.state() != QProcess::NotRunning) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        seen += peer.readAllStandardOutput();
    }
    peer.closeWriteChannel();
    EXPECT_TRUE(peer.waitForFinished(kWaitMs));
    seen += peer.readAllStandardOutput();
    ASSERT_TRUE(target.dropArrived) << seen.constData() << peer.readAllStandardError().constData();
    EXPECT_EQ(target.dropped, bytes) << "the data went with the drag";
    EXPECT_TRUE(seen.contains(QByteArray("dropped ") + QByteArray::number(DROPEFFECT_COPY)))
        << seen.constData();
    target.Revoke();
    window.DestroyWindow();
}

TEST_F(ClipboardBetweenPrograms, DelayedArchiveFromAnotherProgramArrivesUnchanged)
{
    const QByteArray bytes = cliptest::archiveOf(cliptest::sampleIds());
    std::unique_ptr<CMemFile> file;
    offerFromPeerAndRead(bytes, file);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->ToByteArray(), bytes);
    EXPECT_EQ(cliptest::loadIds(*file), cliptest::sampleIds());
}

TEST_F(ClipboardBetweenPrograms, HostileBufferFromAnotherProgramIsRefused)
{
    cliptest::OtherThing other;
    QByteArray truncated = cliptest::archiveOf(cliptest::sampleIds());
    truncated.chop(5);
    for (const QByteArray& bytes : {cliptest::archiveOf(other), truncated, QByteArray(64, '\xFF')}) {
        std::unique_ptr<CMemFile> file;
        offerFromPeerAndRead(bytes, file);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->ToByteArray(), bytes);
        EXPECT_THROW(cliptest::loadIds(*file), CArchiveException);
    }
}

TEST_F(ClipboardBetweenPrograms, AnotherProgramReadsOurDelayedArchive)
{
    QWidget window;
    catchUpWithServerTime(window);
    auto* source = new CountingSource;
    source->DelayRenderData(idList);
    source->SetClipboard();
    ASSERT_EQ(COleDataSource::GetClipboardOwner(), source);

    // This program must keep serving the clipboard while the peer reads: wait in an event loop.
    QProcess peer;
    QEventLoop loop;
    QObject::connect(&peer, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&peer, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    peer.start(peerPath(), {"get"});
    loop.exec();
    ASSERT_EQ(peer.state(), QProcess::NotRunning) << "the peer did not finish in time";
    EXPECT_EQ(peer.readAllStandardOutput().trimmed(), cliptest::archiveOf(cliptest::sampleIds()).toHex());
    EXPECT_GE(source->renders, 1);
    EXPECT_EQ(COleDataSource::GetClipboardOwner(), source);
}
