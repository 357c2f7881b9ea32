// Sample-set lines as a copy travels between tables and programs: a tag, a version, the number of lines
// and each line. Reading accepts only a whole, well-formed copy, so a damaged or hostile copy pastes
// nothing.
#pragma once

#include <QByteArray>
#include <model/data/SampleSetLine.h>
#include <vector>

class SampleSetLineCopy
{
public:
    // The clipboard and drag format.
    static constexpr const char* kMimeType = "application/x-kestrawn-sample-set-lines";

    static QByteArray Write(const std::vector<SampleSetLine>& lines);
    // False, with `lines` untouched, unless `bytes` is exactly one whole copy.
    static bool Read(const QByteArray& bytes, std::vector<SampleSetLine>& lines);
};
