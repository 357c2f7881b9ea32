/*
 * Stores the preferences as a version number followed by the fields in a fixed order, which
 * reading must repeat exactly.
 */
#include "CAppPreferences.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>

namespace {
// Reading accepts this number only, so a changed layout needs a new one.
constexpr int32_t kVersion = 1;
}

void CAppPreferences::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << companion << general << static_cast<int32_t>(acquisitionChoice)
           << static_cast<int32_t>(acquisitionMode) << userName << projectName;
        return;
    }
    int32_t version = 0;
    ar >> version;
    if (version != kVersion) {
        AfxThrowArchiveException(CArchiveException::badSchema);
    }
    // Read into a temporary, so an exception halfway leaves the present preferences untouched.
    CAppPreferences read;
    int32_t choice = 0;
    int32_t mode = 0;
    ar >> read.companion >> read.general >> choice >> mode >> read.userName >> read.projectName;
    read.acquisitionChoice = choice;
    read.acquisitionMode = mode;
    *this = read;
}

bool CAppPreferences::IsValid() const
{
    // Serialize does not check these ranges; a caller has to ask.
    return acquisitionChoice >= 0 && acquisitionChoice <= 2 && acquisitionMode >= 0 && acquisitionMode <= 2;
}
