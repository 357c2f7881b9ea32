/*
 * Looks up members by name or number and defines the tables of the sibling programs that this
 * system calls. DispatchDriver uses a row's name to address the member and its out signature to
 * check the answer. Both lookups scan the table in order and return pointers into it, so the
 * tables must outlive every driver; they have static storage.
 */
#include "DispatchInterface.h"
#include "MemberTable.h"

#include <array>

namespace automation {

const DispatchMember* DispatchInterface::ByName(std::string_view name) const
{
    for (const DispatchMember& m : members) {
        if (name == m.name) {
            return &m;
        }
    }
    return nullptr;
}

// With number 1 in kConfig, no arguments select Visible and one argument selects SetVisible.
const DispatchMember* DispatchInterface::ByDispid(std::int32_t dispid, int argumentCount) const
{
    const DispatchMember* found = nullptr;
    for (const DispatchMember& m : members) {
        if (m.dispid != dispid) {
            continue;
        }
        // A method is chosen by its number alone; a wrong argument count is not noticed here.
        if (m.kind == DispatchMember::Kind::Method) {
            return &m;
        }
        const bool wantPut = argumentCount > 0;
        if ((m.kind == DispatchMember::Kind::PropertyPut) == wantPut) {
            return &m;
        }
        // Remembers a property row of the other direction. A read-only property asked for with an
        // argument thus answers its reader, and null is left for numbers that no row has.
        found = &m;
    }
    return found;
}

namespace interfaces {

namespace {

using K = DispatchMember::Kind;

// The interfaces of the sibling programs, which this system only calls; their rows hold no calls. The
// documents' and the sinks' tables stand beside the classes that serve them (ProjectAutomation.cpp, ...).
constexpr std::array<DispatchMember, 2> Visible(std::int32_t dispid)
{
    // Both rows carry the same number; the kind is what ByDispid uses to tell them apart. Their
    // call pointer keeps its null default, since this system only calls these members.
    return {DispatchMember{"Visible", dispid, K::PropertyGet, "", "b"},
            DispatchMember{"SetVisible", dispid, K::PropertyPut, "b", ""}};
}

// The sibling programs' own numbering is theirs; these follow the order of their members.
constexpr auto kConfig = table::Rows(Visible(1), DispatchMember{"AreYouReady", 2, K::Method, "", "i"},
                                     DispatchMember{"SetView", 3, K::Method, "i", ""},
                                     DispatchMember{"EditProjectInfo", 4, K::Method, "s", ""},
                                     DispatchMember{"EditCustomField", 5, K::Method, "ss", ""},
                                     DispatchMember{"KestrawnSetInvokerFlag", 6, K::Method, "", ""});

constexpr auto kMessageCentre = table::Rows(Visible(1));

// "iau" means two arguments, a long followed by an id list, since "a" binds to the type after it.
constexpr auto kReportViewer = table::Rows(Visible(1), DispatchMember{"ShowRpts", 2, K::Method, "iau", ""});

// CompareIdsSet takes the archived per-project id lists.
constexpr auto kCompare = table::Rows(Visible(1), DispatchMember{"CompareIdsSet", 2, K::Method, "ay", ""});

// EditMethod has the same number and signatures here as in kMethodSetEditor.
constexpr auto kProcessingEditor =
    table::Rows(Visible(1), DispatchMember{"EditMethod", 2, K::Method, "s", "i"},
                DispatchMember{"FakeModal", 3, K::Method, "b", ""});

constexpr auto kMethodSetEditor =
    table::Rows(Visible(1), DispatchMember{"EditMethod", 2, K::Method, "s", "i"});

constexpr auto kAuditTrail = table::Rows(Visible(1), DispatchMember{"SetProjects", 2, K::Method, "s", ""});

constexpr auto kValidationCenter =
    table::Rows(Visible(1), DispatchMember{"ValCtrData", 2, K::Method, "iau", ""});

constexpr auto kValidationResult =
    table::Rows(Visible(1), DispatchMember{"ValResultData", 2, K::Method, "iau", ""});

// Four separate texts, passed by position.
constexpr auto kTool = table::Rows(Visible(1), DispatchMember{"SelectSystem", 2, K::Method, "ssss", ""});

} // namespace

// These constants have external linkage only because the included header declares them extern;
// without that, a const at namespace scope would stay private to this file. Each one refers to its
// table rather than copying the rows.
const DispatchInterface Config{"org.kestrawn.Druscan.Config", kConfig};
const DispatchInterface MessageCentre{"org.kestrawn.Ombrey.MessageCentre", kMessageCentre};
const DispatchInterface ReportViewer{"org.kestrawn.Fenwise.ReportViewer", kReportViewer};
const DispatchInterface Compare{"org.kestrawn.Compare.Compare", kCompare};
const DispatchInterface ProcessingEditor{"org.kestrawn.Quarlet.ProcessingEditor", kProcessingEditor};
const DispatchInterface MethodSetEditor{"org.kestrawn.Stibbon.MethodSetEditor", kMethodSetEditor};
const DispatchInterface AuditTrail{"org.kestrawn.Crelling.AuditTrail", kAuditTrail};
const DispatchInterface ValidationCenter{"org.kestrawn.Harlind.ValidationCenter", kValidationCenter};
const DispatchInterface ValidationResult{"org.kestrawn.Morrant.ValidationResult", kValidationResult};
const DispatchInterface Tool{"org.kestrawn.Tool", kTool};

} // namespace interfaces
} // namespace automation
