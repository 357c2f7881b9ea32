/*
 * Lists the project document's members in a table that is checked against the C++ members at build
 * time, and hands it to the base class.
 */
#include "ProjectAutomation.h"

#include "DocumentMembers.h"

namespace automation {

namespace {

using P = ProjectAutomation;
using namespace table;

// A property fills two rows under one dispid, so dispid 2 matches both label rows and only the
// kind separates reading from writing. GetIds takes just the kind; its list comes back after the
// result.
constexpr auto kProject =
    Rows(kVisible,
         Property<&P::GetSelModeButtonLabel, &P::SetSelModeButtonLabel>("SelModeButtonLabel",
                                                                        "SetSelModeButtonLabel", 2, "s"),
         Property<&P::GetDataSelMode, &P::SetDataSelMode>("DataSelMode", "SetDataSelMode", 3, "b"),
         Method<&P::SetView>("SetView", 4, "i", "i"),
         Method<&P::SetSinkInterface>("SetSinkInterface", 5, "(so)", ""),
         Method<&P::SetAction>("SetAction", 6, "i", ""),
         Method<&P::AbandonSinkInterface>("AbandonSinkInterface", 7, "", ""),
         Method<&P::GetIds>("GetIds", 8, "i", "iau"), Method<&P::SetProjects>("SetProjects", 9, "s", "i"),
         kDocumentBase);

} // namespace

const DispatchInterface interfaces::Project{"org.kestrawn.Kestrawn.Project", kProject};

ProjectAutomation::ProjectAutomation() : DocumentAutomation(interfaces::Project) {}

} // namespace automation
