// The rows every document interface shares, placed in each table where its interface lists them.
#pragma once

#include "DocumentAutomation.h"
#include "MemberTable.h"

namespace automation::table {

inline constexpr auto kVisible = Property<&DocumentAutomation::GetVisible, &DocumentAutomation::SetVisible>(
    "Visible", "SetVisible", 1, "b");

inline constexpr auto kDocumentBase =
    Rows(Method<&DocumentAutomation::Initialize>("Initialize", 1000, "ssss", "b"),
         Method<&DocumentAutomation::Confirm>("Confirm", 1001, "ss", "b"),
         Method<&DocumentAutomation::Lock>("Lock", 1002, "b", "b"),
         Method<&DocumentAutomation::GetFrameHandle>("GetFrameHandle", 1003, "", "i"));

} // namespace automation::table
