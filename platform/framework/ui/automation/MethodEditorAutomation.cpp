/*
 * Builds the member tables of the two editor documents from one shared group of rows and ties each
 * class to its table through its constructor.
 */
#include "MethodEditorAutomation.h"

#include "DocumentMembers.h"

namespace automation {

namespace {

using E = MethodEditorAutomation;
using S = StandaloneEditorAutomation;
using namespace table;

// The editor's SelectSystem takes the system first, then the node.
constexpr auto kEditor = Rows(kVisible, Method<&E::EditMethod>("EditMethod", 2, "s", "i"),
                              Method<&E::SelectSystem>("SelectSystem", 3, "ss", ""),
                              Method<&E::EditMethodById>("EditMethodById", 4, "i", "i"));

constexpr auto kMethodEditor = Rows(kEditor, kDocumentBase);

// Rows flattens groups in order: kEditor gives five rows (Visible counts twice), FakeModal one and
// the base four, ten in all.
constexpr auto kStandaloneEditor =
    Rows(kEditor, Method<&S::FakeModal>("FakeModal", 5, "b", ""), kDocumentBase);

} // namespace

const DispatchInterface interfaces::MethodEditor{"org.kestrawn.MethodEditor", kMethodEditor};
// Both interfaces carry the same bus name, so the name alone does not tell whether FakeModal is
// served.
const DispatchInterface interfaces::StandaloneEditor{"org.kestrawn.MethodEditor", kStandaloneEditor};

MethodEditorAutomation::MethodEditorAutomation() : DocumentAutomation(interfaces::MethodEditor) {}

StandaloneEditorAutomation::StandaloneEditorAutomation()
    : MethodEditorAutomation(interfaces::StandaloneEditor)
{
}

} // namespace automation
