// Drops onto a registered window: effects from the key state and from what the drag allows, the archive
// delivered through the registered format, and hostile data refused without harm.
#include "TestPayload.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/clipboard/COleDropTarget.h>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Answers as the tables do: copy by default and with Ctrl, move with Shift, nothing without the format.
class IdsDropTarget : public COleDropTarget
{
public:
    // FormatsTest shows that registering a name twice yields the same number, so this agrees with
    // the type idMime builds from the same name.
    const CLIPFORMAT idList = RegisterClipboardFormat(cliptest::kIdListFormat);
    // Holds the ids of the last drop that loaded. A refused drop does not clear it, so tests that
    // drop more than once reset it in between.
    std::optional<cliptest::IdList> dropped;
    DROPEFFECT droppedEffect = DROPEFFECT_NONE;
    CPoint droppedAt;
    int enters = 0;
    int leaves = 0;

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keys, CPoint point) override
    {
        // Entering answers through OnDragOver, so that the enter and the moves that follow cannot
        // disagree about the same keys and data.
        ++enters;
        return OnDragOver(wnd, data, keys, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keys, CPoint) override
    {
        if (!data->IsDataAvailable(idList))
            return DROPEFFECT_NONE;
        // Only Shift without Ctrl asks for a move. Ctrl, no key, and Ctrl with Shift all ask for a
        // copy.
        return (keys & MK_SHIFT) && !(keys & MK_CONTROL) ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
    }
    void OnDragLeave(CWnd*) override { ++leaves; }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        std::unique_ptr<CMemFile> file = data->GetFileData(idList);
        if (!file)
            return FALSE;
        // The assignment happens only after loadIds returns. When it throws, dropped,
        // droppedEffect and droppedAt keep their earlier values and TRUE is never returned, which
        // is what the hostile data test checks through dropped.
        dropped = cliptest::loadIds(*file); // throws on anything but a sound IdList
        droppedEffect = effect;
        droppedAt = point;
        return TRUE;
    }
};

// Gives each test its own window with an IdsDropTarget registered on it, and plays whole drags to
// that window as Qt events without a real mouse.
class DropTargetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "drop", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
        ASSERT_TRUE(target.Register(&wnd));
    }
    void TearDown() override
    {
        // Revoke comes before DestroyWindow, so that the target is no longer registered on a
        // window that is going away.
        target.Revoke();
        wnd.DestroyWindow();
    }

    static std::unique_ptr<QMimeData> idMime(const QByteArray& bytes)
    {
        auto mime = std::make_unique<QMimeData>();
        // Puts the bytes straight under the MIME type of the format, without a COleDataSource, so
        // a test can offer contents that no archive would produce.
        mime->setData(kw::clipboard::MimeTypeOfName(cliptest::kIdListFormat), bytes);
        return mime;
    }

    // Enters, moves and drops with the keys; answers the action the drop was accepted with, or
    // IgnoreAction when it was refused.
    Qt::DropAction dragAndDrop(const QMimeData* mime, Qt::DropActions allowed, Qt::KeyboardModifiers keys,
                               QPoint at = QPoint(40, 30))
    {
        QWidget* widget = wnd.GetWidget();
        // sendEvent delivers before it returns, so events on the stack are enough. The caller
        // keeps mime alive until the drop has been handled.
        QDragEnterEvent enter(QPoint(5, 5), allowed, mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(widget, &enter);
        lastEnterAccepted = enter.isAccepted();
        QDragMoveEvent move(at, allowed, mime, Qt::LeftButton, keys);
        QCoreApplication::sendEvent(widget, &move);
        lastMoveAction = move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
        QDropEvent drop(QPointF(at), allowed, mime, Qt::NoButton, keys);
        QCoreApplication::sendEvent(widget, &drop);
        // A Qt drop event carries a proposed action even when nobody accepts it, so the accepted
        // flag decides first whether the action means anything.
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    CWnd wnd;
    IdsDropTarget target;
    bool lastEnterAccepted = false;
    Qt::DropAction lastMoveAction = Qt::IgnoreAction;
};

} // namespace

TEST_F(DropTargetTest, DropDeliversTheArchiveAndTheEffectOfTheKeys)
{
    COleDataSource source;
    const cliptest::IdList ids = cliptest::sampleIds();
    const QByteArray bytes = cliptest::archiveOf(ids);
    source.CacheGlobalData(target.idList,
                           GlobalFromBytes(bytes.constData(), static_cast<size_t>(bytes.size())));
    std::unique_ptr<QMimeData> mime(source.CreateMimeData());

    const Qt::DropActions both = Qt::CopyAction | Qt::MoveAction;
    // The same QMimeData serves both drags, so this also shows that a first drop does not use up
    // the data.
    EXPECT_EQ(dragAndDrop(mime.get(), both, Qt::ControlModifier), Qt::CopyAction);
    EXPECT_TRUE(lastEnterAccepted);
    EXPECT_EQ(lastMoveAction, Qt::CopyAction);
    ASSERT_TRUE(target.dropped);
    EXPECT_EQ(*target.dropped, ids);
    EXPECT_EQ(target.droppedEffect, DROPEFFECT_COPY);
    EXPECT_EQ(target.droppedAt, CPoint(40, 30));

    // Without the reset the ids of the first drop would satisfy the check after the second one.
    target.dropped.reset();
    EXPECT_EQ(dragAndDrop(mime.get(), both, Qt::ShiftModifier, QPoint(7, 9)), Qt::MoveAction);
    EXPECT_EQ(target.droppedEffect, DROPEFFECT_MOVE);
    EXPECT_EQ(target.droppedAt, CPoint(7, 9));
    ASSERT_TRUE(target.dropped);
    // Two drags gave two enters. A drop that was taken is not reported as a leave as well.
    EXPECT_EQ(target.enters, 2);
    EXPECT_EQ(target.leaves, 0);
}

// The target itself answers only copy or move. With a move-only drag and no keys it asks for a
// copy, and the drop must still arrive as a move. With a link-only drag the copy it asks for has
// nothing to fall back on, so the drop is refused.
TEST_F(DropTargetTest, AnEffectTheDragDoesNotAllowBecomesItsAlternate)
{
    const std::unique_ptr<QMimeData> mime = idMime(cliptest::archiveOf(cliptest::sampleIds()));
    struct Case
    {
        Qt::DropActions allowed;
        Qt::KeyboardModifiers keys;
        Qt::DropAction result;
    };
    const Case cases[] = {
        {Qt::MoveAction, Qt::NoModifier, Qt::MoveAction},    // the project tables drag with move only
        {Qt::CopyAction, Qt::ShiftModifier, Qt::CopyAction}, // move asked, copy allowed
        {Qt::LinkAction, Qt::NoModifier, Qt::IgnoreAction},  // no alternate for a link
    };
    for (const Case& c : cases) {
        // Ids left from the previous case would make a refused drop look like a delivered one.
        target.dropped.reset();
        EXPECT_EQ(dragAndDrop(mime.get(), c.allowed, c.keys), c.result) << int(c.allowed);
        EXPECT_EQ(target.dropped.has_value(), c.result != Qt::IgnoreAction);
    }
}

TEST_F(DropTargetTest, DataWithoutTheFormatIsRefusedAndLeaves)
{
    QMimeData mime;
    mime.setText("not ids");
    EXPECT_EQ(dragAndDrop(&mime, Qt::CopyAction | Qt::MoveAction, Qt::NoModifier), Qt::IgnoreAction);
    EXPECT_TRUE(lastEnterAccepted); // later moves may still be accepted
    EXPECT_EQ(lastMoveAction, Qt::IgnoreAction);
    EXPECT_FALSE(target.dropped);
    // By the end of the refused sequence the target has been told once that the drag is gone. The
    // extra leave event below must not be passed on as a second one.
    EXPECT_EQ(target.leaves, 1);

    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(wnd.GetWidget(), &leave);
    EXPECT_EQ(target.leaves, 1); // left once only
}

TEST_F(DropTargetTest, HostileBuffersInTheFormatAreRefusedWithoutHarm)
{
    // A well-formed archive of the wrong class, which has to fail on its class and not on its
    // length.
    cliptest::OtherThing other;
    other.value = 7;
    QByteArray truncated = cliptest::archiveOf(cliptest::sampleIds());
    // The archive ends with a four-byte id, so three bytes less leaves the last id incomplete.
    truncated.chop(3);
    // A valid header and a count of ids far beyond the data.
    QByteArray hugeCount = cliptest::archiveOf(cliptest::IdList());
    // The archive of an empty list ends in its two-byte count. That is replaced by the escape FF
    // FF and the dword 0x7FFFFFFF, so the header stays valid and only the count lies.
    hugeCount.chop(2);
    hugeCount += QByteArray("\xFF\xFF\xFF\xFF\xFF\x7F", 6);
    // A class name that claims a length beyond the data.
    const QByteArray longName("\xFF\xFF\x01\x00\xF0\xFFIdList", 12);

    // Two zero bytes are a stored null object, which loadIds turns into an exception. Lengths are
    // given explicitly wherever the bytes contain a NUL, which would otherwise end the literal
    // early.
    const QByteArray hostile[] = {
        cliptest::archiveOf(other), truncated,   hugeCount, longName, QByteArray("\x00\x00", 2),
        QByteArray(4096, '\xFF'),   QByteArray()};
    for (const QByteArray& bytes : hostile) {
        const std::unique_ptr<QMimeData> mime = idMime(bytes);
        target.dropped.reset();
        EXPECT_EQ(dragAndDrop(mime.get(), Qt::CopyAction, Qt::NoModifier), Qt::IgnoreAction)
            << bytes.toHex().left(40).constData();
        EXPECT_FALSE(target.dropped);
    }
    // The window takes a sound drop afterwards.
    const std::unique_ptr<QMimeData> sound = idMime(cliptest::archiveOf(cliptest::sampleIds()));
    // Shows that the refusals above left the target registered and able to load.
    EXPECT_EQ(dragAndDrop(sound.get(), Qt::CopyAction, Qt::NoModifier), Qt::CopyAction);
}

TEST_F(DropTargetTest, ARevokedTargetGetsNothing)
{
    target.Revoke();
    EXPECT_FALSE(wnd.GetWidget()->acceptDrops());
    const std::unique_ptr<QMimeData> mime = idMime(cliptest::archiveOf(cliptest::sampleIds()));
    dragAndDrop(mime.get(), Qt::CopyAction, Qt::NoModifier);
    EXPECT_EQ(target.enters, 0);
    EXPECT_FALSE(target.dropped);
    // Registering works again after Revoke but not while the target is already registered.
    // TearDown then revokes this second registration.
    EXPECT_TRUE(target.Register(&wnd));
    EXPECT_FALSE(target.Register(&wnd));
}
