/*
 * Stores components in an archive, defines the limits of their retention window, and passes their
 * criteria on to the peaks named after them.
 */
#include <base/data/FieldDef.h>
#include <framework/core/CArchive.h>
#include <model/data/Component.h>
#include <model/data/ParamArchive.h>

namespace {
constexpr uint16_t kComponentSchema = 1;
}

// Reading must follow the order of writing, since the archive holds bare values. The choice
// travels as int32_t to keep its stored width fixed.
void Component::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kComponentSchema << name << retentionTime << windowAbsolute << windowPercent << int32_t(choice)
           << referenceName << internalStandardName << useHeight;
        return;
    }
    ParamArchive::ReadSchema(ar, kComponentSchema);
    int32_t storedChoice = 0;
    ar >> name >> retentionTime >> windowAbsolute >> windowPercent >> storedChoice >> referenceName >>
        internalStandardName >> useHeight;
    choice = storedChoice;
}

const FieldDef& Component::WindowFieldDef()
{
    // From a hundredth of a minute, below which no peak is found twice alike, to a window wider than
    // any run the instruments record at once.
    static const FieldDef def = [] {
        FieldDef d(30393, FieldTypeDouble, 0, 7, 3, 0.01, 60.0, false, 0, 0, CString("COMPONENT"),
                   CString("RT_WINDOW"));
        d.title = "Retention Window";
        return d;
    }();
    return def;
}

// Peaks get copies, so a later change to a component needs another call. When two components share
// a name, the first in the list wins.
void Component::GiveCriteria(Peaks& peaks, const std::vector<Component>& components)
{
    for (Peak& peak : peaks) {
        // Cleared first, so a renamed peak does not keep its old limits.
        peak.criteria = Criteria();
        if (peak.name.IsEmpty())
            continue;
        for (const Component& component : components)
            if (component.name == peak.name) {
                peak.criteria = component.criteria;
                break;
            }
    }
}
