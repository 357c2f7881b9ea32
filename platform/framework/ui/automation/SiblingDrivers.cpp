/*
 * Turns typed calls into calls by member name on the sibling programs. The methods pack text, id
 * lists and archived bytes with the wire helpers and pass them to Call, or to CallValue where an
 * integer answer is needed. The compiler does not check the name strings against the other
 * program's members, so a rename has to be made on both sides.
 */
#include "SiblingDrivers.h"

#include "DispatchValues.h"

namespace automation {

void SiblingDriver::SetVisible(bool visible)
{
    Call("SetVisible", {visible});
}

void IFenwise::ShowRpts(std::int32_t kind, const IdList& ids)
{
    Call("ShowRpts", {kind, wire::Ids(ids)});
}

void ICompare::CompareIdsSet(const std::string& archivedSet)
{
    // Sent as bytes because an archive is binary and need not be valid text.
    Call("CompareIdsSet", {wire::Bytes(archivedSet)});
}

std::int32_t IReport::EditMethod(const CString& name)
{
    return CallValue("EditMethod", {wire::Text(name)}, 0).toInt();
}

std::int32_t IReport::NewMethod()
{
    return CallValue("NewMethod", {}, 0).toInt();
}

std::int32_t IQuarlet::EditMethod(const CString& name)
{
    return CallValue("EditMethod", {wire::Text(name)}, 0).toInt();
}

void IQuarlet::FakeModal(bool on)
{
    Call("FakeModal", {on});
}

std::int32_t IStibbon::EditMethod(const CString& name)
{
    return CallValue("EditMethod", {wire::Text(name)}, 0).toInt();
}

void ICrellingTrail::SetProjects(const CString& projects)
{
    Call("SetProjects", {wire::Text(projects)});
}

void IValidationCenter::ValCtrData(std::int32_t kind, const IdList& ids)
{
    Call("ValCtrData", {kind, wire::Ids(ids)});
}

void IValidationResult::ValResultData(std::int32_t kind, const IdList& ids)
{
    Call("ValResultData", {kind, wire::Ids(ids)});
}

void IToolProgram::SelectSystem(const CString& node, const CString& system, const CString& text3,
                                const CString& text4)
{
    // Four strings in a row: the compiler cannot notice a swap, and ReviewAutomation's
    // SelectSystem takes system before node.
    Call("SelectSystem", {wire::Text(node), wire::Text(system), wire::Text(text3), wire::Text(text4)});
}

} // namespace automation
