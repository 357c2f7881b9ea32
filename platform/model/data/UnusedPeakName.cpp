/*
 * Finds a free name by counting upwards until neither list holds the candidate.
 */
#include "UnusedPeakName.h"

namespace {

bool unusedNameTaken(const CString& name, const Components& components, const Peaks& peaks)
{
    for (const Component& component : components)
        if (component.name.CompareNoCase(name) == 0)
            return true;
    for (const Peak& peak : peaks)
        if (peak.name.CompareNoCase(name) == 0)
            return true;
    return false;
}

} // namespace

CString UnusedPeakName(const CString& prefix, int& number, const CString& channel, int maxChars,
                       const Components& components, const Peaks& peaks)
{
    CString name;
    do {
        // The number rises before each try: with prefix "Peak" and number 2, "Peak3" comes first,
        // and if that is taken "Peak4" is used and number ends at 4.
        name.Format("%s%d", prefix.GetString(), ++number);
    } while (unusedNameTaken(name, components, peaks));
    if (!channel.IsEmpty())
        name.AppendFormat(" %s", channel.GetString());
    name.TruncateChars(maxChars);
    return name;
}
