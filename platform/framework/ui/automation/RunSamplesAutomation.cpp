#include "RunSamplesAutomation.h"

#include "DocumentMembers.h"

namespace automation {

namespace {

using R = RunSamplesAutomation;
using namespace table;

// GetIds(VARIANT* ids, long kind) -> long becomes GetIds(kind) -> (result, ids).
constexpr auto kRunSamples = Rows(
    kVisible, Method<&R::WantProgress>("WantProgress", 2, "(so)", "i"), kDocumentBase,
    Method<&R::SelectSystem>("SelectSystem", 1004, "ss", ""), // node, system
    Method<&R::GetIds>("GetIds", 1005, "i", "iau"), Method<&R::ReviewData>("ReviewData", 1006, "nau", ""),
    Method<&R::PreviewReport>("PreviewReport", 1007, "naus", ""),
    Method<&R::SetView>("SetView", 1008, "i", ""), Method<&R::IsReady>("IsReady", 1009, "", "b"),
    Method<&R::LoadValidationTest>("LoadValidationTest", 1010, "siiiii", ""));

} // namespace

const DispatchInterface interfaces::RunSamples{"org.kestrawn.Kestrawn.RunSamples", kRunSamples};

RunSamplesAutomation::RunSamplesAutomation() : DocumentAutomation(interfaces::RunSamples) {}

} // namespace automation
