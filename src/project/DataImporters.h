// The importers behind the project tables' import: each brings a list of chosen files into the current
// project through the interchange library, collects the ids it made and audits every new object. Each
// answers 0, 1 when it imported nothing it could use (or the sign-off was refused), or the library's code.
#pragma once

#include <base/data/Ids.h>
#include <vector>

// Audit actions of an import.
enum ImportAuditAction : int
{
    kAuditInjectionImported = 108,
    kAuditSampleSetImported = 110,
    kAuditResultImported = 135,    // a result the file brought, by its id
    kAuditResultSetImported = 136, // a result set the file brought, by its id
};

// AIA/ANDI netCDF files: chromatogram files are imported; mass-spectra files only when the project has
// the MS option, and only when no chromatogram file was chosen with them. Every other file is named on
// the message centre. Appends the injection of each imported chromatogram to `injIds`.
int ImportNetCdfFiles(const std::vector<CString>& paths, Ids& injIds);
// ASCII 2D files: every readable file becomes an injection, appended to `injIds` once. Some refused:
// a warning; none imported: an error and 1.
int ImportAsciiFiles(const std::vector<CString>& paths, Ids* injIds);
// The legacy data system's raw and multi-chromatogram files, which are recognised and refused: the
// message centre names the file.
int ImportVantryRawFiles(const std::vector<CString>& paths, Ids& injIds);
int ImportVantryMultiFiles(const std::vector<CString>& paths, Ids& sampleSetIds);
