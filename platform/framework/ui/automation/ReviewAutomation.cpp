#include "ReviewAutomation.h"

#include "DocumentMembers.h"

namespace automation {

namespace {

using R = ReviewAutomation;
using namespace table;

// Two members are called ReviewData: by name a caller reaches the first (dispid 2, deferred); the
// immediate one (1006) is reached by number.
constexpr auto kReview = Rows(
    kVisible, Method<&R::ReviewDataAsync>("ReviewData", 2, "nau", ""),
    Method<&R::SetNotification>("SetNotification", 3, "(so)", "i"),
    Method<&R::ClearNotification>("ClearNotification", 4, "", "i"), kDocumentBase,
    Method<&R::SelectSystem>("SelectSystem", 1004, "ss", ""), // system, node
    Method<&R::GetIds>("GetIds", 1005, "i", "iau"), Method<&R::ReviewData>("ReviewData", 1006, "nau", ""),
    Method<&R::PreviewReport>("PreviewReport", 1007, "naus", ""),
    Method<&R::SetView>("SetView", 1008, "i", ""), Method<&R::IsReady>("IsReady", 1009, "", "b"));

} // namespace

const DispatchInterface interfaces::Review{"org.kestrawn.Kestrawn.Review", kReview};

ReviewAutomation::ReviewAutomation() : DocumentAutomation(interfaces::Review) {}

} // namespace automation
