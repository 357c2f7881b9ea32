// Writes stored 2D chromatograms into one JCAMP-DX file (JCampFile), in the order given.
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CString.h>

class ExportJCampFile
{
public:
    explicit ExportJCampFile(const CString& path) : m_path(path) {}

    // 0, or an InterchangeStatus or model code; the file is written only when every chromatogram loaded.
    int ExportChroms(const Ids& chromIds) const;

private:
    CString m_path;
};
