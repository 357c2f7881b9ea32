// The request files of NIST MS Search in its folder: SPECTRA.MSP with the spectra to look up and
// FILSPEC.FIL naming that file. Each file is written beside its place under a new name and renamed into
// place, so a failure leaves no half-written request; a request file that is a symbolic link is refused
// rather than followed.
#pragma once

#include <QString>
#include <framework/core/CString.h>
#include <interchange/NistFile.h>
#include <vector>

namespace NistSearchRequest {

// FILSPEC.FIL's line: the folder, its separator ("\" for a drive-letter path of the Windows program,
// else "/"), SPECTRA.MSP and a line feed.
QString FilspecLine(const QString& folder);

// Writes both files; false with the reason in `why` (no file changed, or the new SPECTRA.MSP taken back).
bool Write(const QString& folder, const std::vector<MsSpectrum>& spectra, CString& why);

} // namespace NistSearchRequest
