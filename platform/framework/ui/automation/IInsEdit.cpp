/*
 * Forwards calls to the instrument-method editor by member name, turning text into wire values
 * first. Methods with a result pass CallValue a fallback to return when the call yields none.
 */
#include "IInsEdit.h"

#include "DispatchValues.h"

namespace automation {

void IInsEdit::SetVisible(bool visible)
{
    Call("SetVisible", {visible});
}

void IInsEdit::SelectSystem(const CString& system, const CString& node)
{
    Call("SelectSystem", {wire::Text(system), wire::Text(node)});
}

std::int32_t IInsEdit::EditMethod(const CString& name)
{
    return CallValue("EditMethod", {wire::Text(name)}, 0).toInt();
}

std::int32_t IInsEdit::EditMethodById(std::int32_t id)
{
    // Falls back to -1, while EditMethod falls back to 0, so callers cannot share one failure
    // test.
    return CallValue("EditMethodById", {id}, -1).toInt();
}

void IInsEdit::FakeModal(bool on)
{
    Call("FakeModal", {on});
}

bool IInsEdit::Initialize(const CString& user, const CString& project, const CString& node,
                          const CString& system)
{
    return CallValue("Initialize",
                     {wire::Text(user), wire::Text(project), wire::Text(node), wire::Text(system)}, false)
        .toBool();
}

} // namespace automation
