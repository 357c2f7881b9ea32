// Qt's buttons and modifiers as the key state (MK_*) drop targets and drop sources are given.
#pragma once

#include <QtCore/Qt>
#include <framework/ui/clipboard/OleTypes.h>
#include <framework/ui/windows/InputTranslation.h>

namespace kw::clipboard {

inline std::uint32_t KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    return kw::ui::mouseKeyState(buttons, modifiers) | ((modifiers & Qt::AltModifier) ? MK_ALT : 0u);
}

inline Qt::DropActions DropActionsOf(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

inline DROPEFFECT EffectOf(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return DROPEFFECT_COPY;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
        return DROPEFFECT_MOVE;
    case Qt::LinkAction:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}

inline DROPEFFECT EffectsOf(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    for (Qt::DropAction a : {Qt::CopyAction, Qt::MoveAction, Qt::LinkAction})
        if (actions & a)
            effects |= EffectOf(a);
    return effects;
}

// The one effect out of several that a drop performs: move before copy before link.
inline DROPEFFECT PreferredEffect(DROPEFFECT effects)
{
    for (DROPEFFECT e : {DROPEFFECT_MOVE, DROPEFFECT_COPY, DROPEFFECT_LINK})
        if (effects & e)
            return e;
    return DROPEFFECT_NONE;
}

} // namespace kw::clipboard
