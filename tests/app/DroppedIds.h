// Project objects dragged onto a window's views in the app tests: the drag data of a project table, and
// a drag over a widget let go as a person does.
#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <base/data/Ids.h>
#include <framework/core/CArchive.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/ClipboardFormats.h>

namespace apptest {

// The ids of one project's objects, of a kind the review refuses with a message, so that the message
// shows the ids reached the review document's load.
class DroppedIds
{
public:
    static constexpr int kNotReviewable = 7;

    explicit DroppedIds(const QByteArray& image)
    {
        mime.setData(kw::clipboard::MimeTypeOfName("Clipboard ID List"), image);
        data.Attach(&mime);
    }
    static QByteArray Image(const char* project)
    {
        ClipBoardIds ids;
        ids.kind = kNotReviewable;
        ids.project = project;
        ids.ids = {987654};
        CArchive ar(CArchive::store);
        ids.Serialize(ar);
        ar.Close();
        return ar.GetFile()->ToByteArray();
    }
    QMimeData mime;
    COleDataObject data;
};

// Drags a payload over the widget and lets go; whether the drop was taken.
inline bool DropOn(QWidget& widget, const QMimeData& payload)
{
    const QPointF at(10, 10);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &enter);
    QDropEvent drop(at, Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &drop);
    return drop.isAccepted() && drop.dropAction() != Qt::IgnoreAction;
}

} // namespace apptest
