#include "ReviewAutomation.h"

#include "DocumentMembers.h"

namespace automation {

namespace {

using Rv = ReviewAutomation;
using namespace table;

// Two members are called ReviewData: by name a caller reaches the first (dispid 2, deferred); the
// immediate one (1006) is reached by number.
constexpr auto kReview = Rows(
    kVisible, Method<&Rv::ReviewDataAsync>("ReviewData", 2, "nau", ""),
    Method<&Rv::SetNotification>("SetNotification", 3, "(so)", "i"),
    Method<&Rv::ClearNotification>("ClearNotification", 4, "", "i"), kDocumentBase,
    Method<&Rv::SelectSystem>("SelectSystem", 1004, "ss", ""), // system, node
    Method<&Rv::GetIds>("GetIds", 1005, "i", "iau"), Method<&Rv::ReviewData>("ReviewData", 1006, "nau", ""),
    Method<&Rv::PreviewReport>("PreviewReport", 1007, "naus", ""),
    Method<&Rv::SetView>("SetView", 1008, "i", ""), Method<&Rv::IsReady>("IsReady", 1009, "", "b"));

} // namespace

const DispatchInterface interfaces::Review{"org.kestrawn.Kestrawn.Review", kReview};

ReviewAutomation::ReviewAutomation() : DocumentAutomation(interfaces::Review) {}

} // namespace automation
