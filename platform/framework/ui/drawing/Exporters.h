// Writes recorded drawings (report pages, plots) to the file formats users take elsewhere. Each answers
// false, and leaves no partial file behind, when the file cannot be written.
#pragma once

#include <framework/ui/drawing/CEnhMetaFile.h>
#include <framework/ui/drawing/CPageSetup.h>
#include <vector>

bool ExportToEnhMetaFile(HENHMETAFILE metaFile, const CString& path);
bool ExportToSvg(HENHMETAFILE metaFile, const CString& path, const CString& title = CString());
// One page per metafile. With a page setup each drawing is fitted into the printable area, keeping
// its proportions; without one each page has the size of its drawing's frame.
bool ExportToPdf(const std::vector<HENHMETAFILE>& pages, const CString& path,
                 const CPageSetup* setup = nullptr, const CString& title = CString());
