// Names for peaks that have none: a prefix and the next number that neither a component nor a peak
// already carries, in any letter case, so that a new name never clashes with one given earlier.
#pragma once

#include <framework/core/CString.h>
#include <model/data/Component.h>
#include <model/data/Peak.h>

// `number` counts on from where it stands and is left at the number used. With a channel the name also
// carries it after a space (components found on several channels stay apart); the name is cut to
// maxChars.
CString UnusedPeakName(const CString& prefix, int& number, const CString& channel, int maxChars,
                       const Components& components, const Peaks& peaks);
