/*
 * Binds the run-samples document's members to names, numbers and argument signatures in one table,
 * which the constructor hands to the base class. The rows point at pure virtuals, so a call found
 * through the table runs the override of the derived document. Rows common to documents come in
 * through kDocumentBase.
 */
#include "RunSamplesAutomation.h"

#include "DocumentMembers.h"

namespace automation {

namespace {

using RS = RunSamplesAutomation;
using namespace table;

// GetIds(VARIANT* ids, long kind) -> long becomes GetIds(kind) -> (result, ids).
constexpr auto kRunSamples = Rows(
    kVisible, Method<&RS::WantProgress>("WantProgress", 2, "(so)", "i"), kDocumentBase,
    Method<&RS::SelectSystem>("SelectSystem", 1004, "ss", ""), // node, system
    Method<&RS::GetIds>("GetIds", 1005, "i", "iau"), Method<&RS::ReviewData>("ReviewData", 1006, "nau", ""),
    Method<&RS::PreviewReport>("PreviewReport", 1007, "naus", ""),
    Method<&RS::SetView>("SetView", 1008, "i", ""), Method<&RS::IsReady>("IsReady", 1009, "", "b"),
    Method<&RS::LoadValidationTest>("LoadValidationTest", 1010, "siiiii", ""));

} // namespace

const DispatchInterface interfaces::RunSamples{"org.kestrawn.Kestrawn.RunSamples", kRunSamples};

RunSamplesAutomation::RunSamplesAutomation() : DocumentAutomation(interfaces::RunSamples) {}

} // namespace automation
