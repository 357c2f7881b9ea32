/*
 * Turns the drag events of a window's widget into calls of a drop target's virtuals, and their
 * answers back into Qt drop actions. Registering installs an event filter; each enter, move or
 * drop wraps the event's mime data, asks the target for an effect and narrows it to what the drag
 * allows. A flag for being inside chooses between the enter and over calls and is cleared by a
 * leave or a drop. A drop asks once more before delivering, so the effect handed over belongs to
 * the drop point.
 */
#include <QtCore/QPointer>
#include <QtGui/QDropEvent>
#include <QtWidgets/QWidget>
#include <framework/ui/clipboard/COleDropTarget.h>
#include <framework/ui/clipboard/KeyState.h>
#include <framework/ui/windows/ExceptionBarrier.h>

IMPLEMENT_DYNAMIC(COleDropTarget, CObject)

namespace kw::clipboard {

namespace {

// The effect the drag allows that comes nearest to the one the target asked for: copy stands in for
// move and move for copy, a link for nothing else.
DROPEFFECT AllowedEffect(DROPEFFECT wanted, DROPEFFECT allowed)
{
    // Other bits, such as a scroll flag, go first, because the equality tests below need the bare
    // effect.
    wanted &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    // Several wanted effects may survive together: copy and link against copy and move leaves
    // copy.
    if ((wanted & allowed) != 0)
        return wanted & allowed;
    if (wanted == DROPEFFECT_COPY && (allowed & DROPEFFECT_MOVE) != 0)
        return DROPEFFECT_MOVE;
    if (wanted == DROPEFFECT_MOVE && (allowed & DROPEFFECT_COPY) != 0)
        return DROPEFFECT_COPY;
    return DROPEFFECT_NONE;
}

} // namespace

// Watches the window's widget for drag events and hands them to the target.
class DropTargetFilter : public QObject
{
public:
    DropTargetFilter(COleDropTarget* target, CWnd* wnd)
        : m_target(target), m_wnd(wnd), m_widget(wnd->GetWidget())
    {
        m_widget->installEventFilter(this);
        m_widget->setAcceptDrops(true);
    }
    ~DropTargetFilter() override
    {
        // The pointer turns null when the widget is destroyed, so this filter may outlive the
        // widget.
        if (m_widget) {
            m_widget->removeEventFilter(this);
            m_widget->setAcceptDrops(false);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget.data())
            return false;
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            Hover(static_cast<QDragMoveEvent*>(event));
            return true;
        case QEvent::DragLeave:
            Leave();
            return true;
        case QEvent::Drop:
            Drop(static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    CWnd* Window() const { return m_wnd.get(); }

    // The effect the target answers for the event, limited to what the drag allows.
    DROPEFFECT Ask(QDropEvent* e, COleDataObject& data)
    {
        CWnd* wnd = Window();
        if (wnd == nullptr)
            return DROPEFFECT_NONE;
        data.Attach(e->mimeData());
        const DWORD keys = KeyStateOf(e->buttons(), e->modifiers());
        const CPoint point(e->position().toPoint().x(), e->position().toPoint().y());
        // The first question of a visit goes to OnDragEnter, later ones to OnDragOver. The flag is
        // set before the call, so a target that refuses or throws still gets its OnDragLeave.
        const bool entering = !m_inside;
        m_inside = true;
        const DROPEFFECT wanted = kw::ui::callGuarded(nullptr, [&] {
            return entering ? m_target->OnDragEnter(wnd, &data, keys, point)
                            : m_target->OnDragOver(wnd, &data, keys, point);
        });
        return AllowedEffect(wanted, EffectsOf(e->possibleActions()));
    }

    static void Answer(QDropEvent* e, DROPEFFECT effect)
    {
        if (effect == DROPEFFECT_NONE) {
            e->setDropAction(Qt::IgnoreAction);
            e->ignore();
            return;
        }
        // When the effect names several actions, move wins over copy and copy over link, as Qt
        // takes a single action.
        e->setDropAction(DropActionsOf(effect) & Qt::MoveAction   ? Qt::MoveAction
                         : DropActionsOf(effect) & Qt::CopyAction ? Qt::CopyAction
                                                                  : Qt::LinkAction);
        e->accept();
    }

    void Hover(QDragMoveEvent* e)
    {
        const bool entering = e->type() == QEvent::DragEnter;
        // An enter starts a new visit even if no leave closed the last one.
        if (entering)
            m_inside = false;
        COleDataObject data;
        Answer(e, Ask(e, data));
        // An enter that is refused would end the drag's visit here: later moves, with other keys
        // held, may still be accepted.
        if (entering)
            e->accept();
    }

    void Leave()
    {
        if (!m_inside)
            return;
        m_inside = false;
        if (CWnd* wnd = Window())
            kw::ui::callGuarded(nullptr, [&] { m_target->OnDragLeave(wnd); });
    }

    void Drop(QDropEvent* e)
    {
        COleDataObject data;
        // On a drop straight after a move this calls OnDragOver; the answer becomes the effect
        // passed to OnDropEx and OnDrop.
        const DROPEFFECT effect = Ask(e, data);
        // Fetched again after the question, since the target's code may have destroyed the window.
        CWnd* wnd = Window();
        if (effect == DROPEFFECT_NONE || wnd == nullptr) {
            // A refused drop ends the visit like a leave, so the target can remove its drag
            // feedback.
            Leave();
            Answer(e, DROPEFFECT_NONE);
            return;
        }
        // After an accepted drop OnDragLeave is not called; the drop handlers have to finish the
        // visit themselves.
        m_inside = false;
        const CPoint point(e->position().toPoint().x(), e->position().toPoint().y());
        const DROPEFFECT done = kw::ui::callGuarded(nullptr, [&]() -> DROPEFFECT {
            const DROPEFFECT ex =
                m_target->OnDropEx(wnd, &data, effect, EffectsOf(e->possibleActions()), point);
            if (ex != static_cast<DROPEFFECT>(-1))
                return ex;
            // OnDrop only says yes or no, so a yes reports the effect agreed on at the drop point.
            return m_target->OnDrop(wnd, &data, effect, point) ? effect : DROPEFFECT_NONE;
        });
        Answer(e, done);
    }

    // Not owned: the target holds this filter in a unique_ptr, so it outlives the filter.
    COleDropTarget* m_target;
    CWnd::Guard m_wnd;
    QPointer<QWidget> m_widget;
    bool m_inside = false;
};

} // namespace kw::clipboard

COleDropTarget::COleDropTarget() = default;

// Defined here, where DropTargetFilter is a complete type, as the unique_ptr needs to delete it.
COleDropTarget::~COleDropTarget() = default;

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    // A second Register fails, even for another window, until Revoke has dropped the filter.
    if (m_filter || pWnd == nullptr || pWnd->GetWidget() == nullptr)
        return FALSE;
    m_filter = std::make_unique<kw::clipboard::DropTargetFilter>(this, pWnd);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    m_filter.reset();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint)
{
    return static_cast<DROPEFFECT>(-1);
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}
