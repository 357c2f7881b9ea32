// The importer a chosen file goes to, decided by its extension alone (dot included), exactly as typed:
// the import dialog routes a whole selection by the extension of its first file.
#pragma once

#include <framework/core/CString.h>

enum ImportFileKind : int
{
    kImportKindUnknown = 0,
    kImportKindNetCdf = 1,      // ".cdf", ".CDF"
    kImportKindLegacyRaw = 2,   // "r" then "w" (or "R" then "W") right after the dot
    kImportKindLegacyMulti = 3, // ".mlt", ".MLT"
    kImportKindAscii = 5,       // ImportAsc2DFile::IsAsciiFileType
};

ImportFileKind ClassifyImportExtension(const CString& extension);
