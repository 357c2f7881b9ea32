#include "DispatchInterface.h"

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

const DispatchMember* DispatchInterface::ByDispid(std::int32_t dispid, int argumentCount) const
{
    const DispatchMember* found = nullptr;
    for (const DispatchMember& m : members) {
        if (m.dispid != dispid) {
            continue;
        }
        if (m.kind == DispatchMember::Kind::Method) {
            return &m;
        }
        const bool wantPut = argumentCount > 0;
        if ((m.kind == DispatchMember::Kind::PropertyPut) == wantPut) {
            return &m;
        }
        found = &m;
    }
    return found;
}

namespace interfaces {

namespace {

using K = DispatchMember::Kind;

// The members every document inherits from the document base (dispids 1000-1003).
// clang-format off
#define KW_DOCUMENT_BASE_MEMBERS                                    \
    DispatchMember{"Initialize", 1000, K::Method, "ssss", "b"},     \
    DispatchMember{"Confirm", 1001, K::Method, "ss", "b"},          \
    DispatchMember{"Lock", 1002, K::Method, "b", "b"},              \
    DispatchMember{"GetFrameHandle", 1003, K::Method, "", "i"}

#define KW_VISIBLE(dispid)                                          \
    DispatchMember{"Visible", dispid, K::PropertyGet, "", "b"},     \
    DispatchMember{"SetVisible", dispid, K::PropertyPut, "b", ""}
// clang-format on

// GetIds(VARIANT* ids, long kind) -> long becomes GetIds(kind) -> (result, ids).
constexpr std::array kRunSamples{
    KW_VISIBLE(1),
    DispatchMember{"WantProgress", 2, K::Method, "(so)", "i"},
    KW_DOCUMENT_BASE_MEMBERS,
    DispatchMember{"SelectSystem", 1004, K::Method, "ss", ""}, // node, system
    DispatchMember{"GetIds", 1005, K::Method, "i", "iau"},
    DispatchMember{"ReviewData", 1006, K::Method, "nau", ""},
    DispatchMember{"PreviewReport", 1007, K::Method, "naus", ""},
    DispatchMember{"SetView", 1008, K::Method, "i", ""},
    DispatchMember{"IsReady", 1009, K::Method, "", "b"},
    DispatchMember{"LoadValidationTest", 1010, K::Method, "siiiii", ""},
};

// Two members are called ReviewData: by name a caller reaches the first (dispid 2, deferred); the
// immediate one (1006) is reached by number.
constexpr std::array kReview{
    KW_VISIBLE(1),
    DispatchMember{"ReviewData", 2, K::Method, "nau", ""},
    DispatchMember{"SetNotification", 3, K::Method, "(so)", "i"},
    DispatchMember{"ClearNotification", 4, K::Method, "", "i"},
    KW_DOCUMENT_BASE_MEMBERS,
    DispatchMember{"SelectSystem", 1004, K::Method, "ss", ""}, // system, node
    DispatchMember{"GetIds", 1005, K::Method, "i", "iau"},
    DispatchMember{"ReviewData", 1006, K::Method, "nau", ""},
    DispatchMember{"PreviewReport", 1007, K::Method, "naus", ""},
    DispatchMember{"SetView", 1008, K::Method, "i", ""},
    DispatchMember{"IsReady", 1009, K::Method, "", "b"},
};

constexpr std::array kProject{
    KW_VISIBLE(1),
    DispatchMember{"SelModeButtonLabel", 2, K::PropertyGet, "", "s"},
    DispatchMember{"SetSelModeButtonLabel", 2, K::PropertyPut, "s", ""},
    DispatchMember{"DataSelMode", 3, K::PropertyGet, "", "b"},
    DispatchMember{"SetDataSelMode", 3, K::PropertyPut, "b", ""},
    DispatchMember{"SetView", 4, K::Method, "i", "i"},
    DispatchMember{"SetSinkInterface", 5, K::Method, "(so)", ""},
    DispatchMember{"SetAction", 6, K::Method, "i", ""},
    DispatchMember{"AbandonSinkInterface", 7, K::Method, "", ""},
    DispatchMember{"GetIds", 8, K::Method, "i", "iau"},
    DispatchMember{"SetProjects", 9, K::Method, "s", "i"},
    KW_DOCUMENT_BASE_MEMBERS,
};

constexpr std::array kReport{
    KW_VISIBLE(1),
    DispatchMember{"EditMethod", 2, K::Method, "s", "i"},
    DispatchMember{"PreviewReport", 3, K::Method, "iaus", "i"},
    DispatchMember{"NewMethod", 4, K::Method, "", "i"},
    KW_DOCUMENT_BASE_MEMBERS,
};

// The editor's SelectSystem takes the system first, then the node.
// clang-format off
#define KW_METHOD_EDITOR_MEMBERS                                    \
    KW_VISIBLE(1),                                                  \
    DispatchMember{"EditMethod", 2, K::Method, "s", "i"},           \
    DispatchMember{"SelectSystem", 3, K::Method, "ss", ""},         \
    DispatchMember{"EditMethodById", 4, K::Method, "i", "i"}
// clang-format on

constexpr std::array kMethodEditor{
    KW_METHOD_EDITOR_MEMBERS,
    KW_DOCUMENT_BASE_MEMBERS,
};

constexpr std::array kStandaloneEditor{
    KW_METHOD_EDITOR_MEMBERS,
    DispatchMember{"FakeModal", 5, K::Method, "b", ""},
    KW_DOCUMENT_BASE_MEMBERS,
};

constexpr std::array kProgress{
    DispatchMember{"SetText", 1, K::Method, "s", ""},
};

constexpr std::array kIdSink{
    DispatchMember{"SetIds", 1, K::Method, "iau", ""},
};

// The stored result travels as its serialised bytes.
constexpr std::array kResultStoredSink{
    DispatchMember{"FireReviewResultStoredEvent", 1, K::Method, "ay", ""},
};

// The sibling programs' own numbering is theirs; these follow the order of their members.
constexpr std::array kConfig{
    KW_VISIBLE(1),
    DispatchMember{"AreYouReady", 2, K::Method, "", "i"},
    DispatchMember{"SetView", 3, K::Method, "i", ""},
    DispatchMember{"EditProjectInfo", 4, K::Method, "s", ""},
    DispatchMember{"EditCustomField", 5, K::Method, "ss", ""},
    DispatchMember{"KestrawnSetInvokerFlag", 6, K::Method, "", ""},
};

constexpr std::array kMessageCentre{
    KW_VISIBLE(1),
};

constexpr std::array kReportViewer{
    KW_VISIBLE(1),
    DispatchMember{"ShowRpts", 2, K::Method, "iau", ""},
};

constexpr std::array kCompare{
    KW_VISIBLE(1),
    DispatchMember{"CompareIdsSet", 2, K::Method, "ay", ""}, // the archived per-project id lists
};

constexpr std::array kProcessingEditor{
    KW_VISIBLE(1),
    DispatchMember{"EditMethod", 2, K::Method, "s", "i"},
    DispatchMember{"FakeModal", 3, K::Method, "b", ""},
};

constexpr std::array kMethodSetEditor{
    KW_VISIBLE(1),
    DispatchMember{"EditMethod", 2, K::Method, "s", "i"},
};

constexpr std::array kAuditTrail{
    KW_VISIBLE(1),
    DispatchMember{"SetProjects", 2, K::Method, "s", ""},
};

constexpr std::array kValidationCenter{
    KW_VISIBLE(1),
    DispatchMember{"ValCtrData", 2, K::Method, "iau", ""},
};

constexpr std::array kValidationResult{
    KW_VISIBLE(1),
    DispatchMember{"ValResultData", 2, K::Method, "iau", ""},
};

constexpr std::array kTool{
    KW_VISIBLE(1),
    DispatchMember{"SelectSystem", 2, K::Method, "ssss", ""},
};

} // namespace

const DispatchInterface RunSamples{"org.kestrawn.Kestrawn.RunSamples", kRunSamples};
const DispatchInterface Review{"org.kestrawn.Kestrawn.Review", kReview};
const DispatchInterface Project{"org.kestrawn.Kestrawn.Project", kProject};
const DispatchInterface Report{"org.kestrawn.Kestrawn.Report", kReport};
const DispatchInterface MethodEditor{"org.kestrawn.MethodEditor", kMethodEditor};
const DispatchInterface StandaloneEditor{"org.kestrawn.MethodEditor", kStandaloneEditor};

const DispatchInterface Progress{"org.kestrawn.Automation.Progress", kProgress};
const DispatchInterface IdSink{"org.kestrawn.Automation.IdSink", kIdSink};
const DispatchInterface ResultStoredSink{"org.kestrawn.Automation.ResultStoredSink", kResultStoredSink};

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
