// Imports ASCII 2D files (Ascii2DText): each readable file becomes a sample set with one injection and its
// channel, in a transaction of its own; a file that cannot be read is skipped whole and reported.
#pragma once

#include <base/data/Ids.h>
#include <interchange/AiaChromatogram.h>
#include <interchange/ErrRet.h>
#include <vector>

class ImportAsc2DFile
{
public:
    // Whether an extension (dot included) names an ASCII 2D file: .txt, .asc, .csv or .dat in any case.
    static bool IsAsciiFileType(const CString& extension);

    // Answers how many files were imported and appends their injections to `injIds`; `refused` (when
    // given) receives the code and path of every file that was not.
    static int Import(const std::vector<CString>& paths, Ids& injIds, std::vector<ErrRet>* refused = nullptr);

    // One file's channel, read and checked: 0 or an InterchangeStatus.
    static int Read(const CString& path, AiaChromatogram& out);
};
