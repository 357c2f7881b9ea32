// A dispatch interface as the bus sees it: one D-Bus method per member, each with the member's dispatch
// id, plus the common Invoke(dispid, args) for callers that call by number. Where this system serves the
// interface, each member's row also holds the call that answers it (MemberTable.h writes such rows).
//
// Argument and answer types are D-Bus signatures: s text, b BOOL, i long, n short, u id, au an id
// list, ay a serialised object, (so) an object reference. A property is two methods sharing its dispid:
// "Visible" reads it and "SetVisible" writes it; Invoke tells them apart by the number of arguments.
#pragma once

#include <QtCore/qcontainerfwd.h>
#include <cstdint>
#include <span>
#include <string_view>

namespace automation {

class AutomationObject;

struct DispatchMember
{
    enum class Kind
    {
        Method,
        PropertyGet,
        PropertyPut
    };

    const char* name;
    std::int32_t dispid;
    Kind kind;
    const char* in;  // signature of the arguments
    const char* out; // signature of the answers (out parameters after the result)
    // Runs the member on the object serving the interface with arguments already checked against `in`,
    // and answers the values of `out`; null where this system only calls the member.
    QVariantList (*call)(AutomationObject& object, const QVariantList& args) = nullptr;
};

struct DispatchInterface
{
    const char* dbusName;
    std::span<const DispatchMember> members;

    // By name, the first member of that name (as binding by name did).
    const DispatchMember* ByName(std::string_view name) const;
    // By number; a property's reader is chosen without arguments, its writer with one.
    const DispatchMember* ByDispid(std::int32_t dispid, int argumentCount) const;
};

// The interfaces of this system's documents and the sinks and sibling programs they talk to.
namespace interfaces {

extern const DispatchInterface RunSamples;       // Kestrawn's run-samples document
extern const DispatchInterface Review;           // Kestrawn's review document
extern const DispatchInterface Project;          // Kestrawn's project document
extern const DispatchInterface Report;           // Kestrawn's report document
extern const DispatchInterface MethodEditor;     // Kestrawn's instrument-method editor document
extern const DispatchInterface StandaloneEditor; // Merivane's editor document: the above plus FakeModal

extern const DispatchInterface Progress;         // a caller's progress object
extern const DispatchInterface IdSink;           // a caller's id sink (IIDSink)
extern const DispatchInterface ResultStoredSink; // a review client's notification sink (ITkCtrl)

// Sibling programs, reached through their drivers.
extern const DispatchInterface Config;           // Druscan
extern const DispatchInterface MessageCentre;    // Ombrey
extern const DispatchInterface ReportViewer;     // Fenwise
extern const DispatchInterface Compare;          // Compare
extern const DispatchInterface ProcessingEditor; // Quarlet
extern const DispatchInterface MethodSetEditor;  // Stibbon
extern const DispatchInterface AuditTrail;       // Crelling
extern const DispatchInterface ValidationCenter; // Harlind
extern const DispatchInterface ValidationResult; // Morrant
extern const DispatchInterface Tool;             // Venbrook, Sorrelby, quintell, Dorlake

} // namespace interfaces
} // namespace automation
