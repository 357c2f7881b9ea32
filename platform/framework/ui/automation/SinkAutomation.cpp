/*
 * Defines the interfaces of three callback objects, each a table with a single member numbered 1,
 * and gives them to the matching constructors. An incoming call runs the pure virtual that the
 * table row names, and so the override in the caller's own subclass.
 */
#include "SinkAutomation.h"

#include "MemberTable.h"

namespace automation {

namespace {

using namespace table;

constexpr auto kProgress = Rows(Method<&ProgressAutomation::SetText>("SetText", 1, "s", ""));

// The signature is a 32-bit kind followed by an array of unsigned 32-bit ids; the empty last
// string means nothing is answered.
constexpr auto kIdSink = Rows(Method<&IdSinkAutomation::SetIds>("SetIds", 1, "iau", ""));

// The stored result travels as its serialised bytes.
constexpr auto kResultStoredSink = Rows(Method<&ResultStoredSinkAutomation::FireReviewResultStoredEvent>(
    "FireReviewResultStoredEvent", 1, "ay", ""));

} // namespace

const DispatchInterface interfaces::Progress{"org.kestrawn.Automation.Progress", kProgress};
const DispatchInterface interfaces::IdSink{"org.kestrawn.Automation.IdSink", kIdSink};
const DispatchInterface interfaces::ResultStoredSink{"org.kestrawn.Automation.ResultStoredSink",
                                                     kResultStoredSink};

ProgressAutomation::ProgressAutomation() : AutomationObject(interfaces::Progress) {}

IdSinkAutomation::IdSinkAutomation() : AutomationObject(interfaces::IdSink) {}

ResultStoredSinkAutomation::ResultStoredSinkAutomation() : AutomationObject(interfaces::ResultStoredSink) {}

} // namespace automation
