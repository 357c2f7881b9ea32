// Sample-set lines written the short way: "3 F:4 - B:5" is an injection at vial 3, a front injection at
// 4, a line that does not inject, and a rear injection at 5.
#pragma once

#include <QStringList>
#include <model/data/SampleSetLine.h>
#include <vector>

namespace samplelines {

inline constexpr int kBlankFunction = 5;

inline std::vector<SampleSetLine> Make(const char* spec)
{
    std::vector<SampleSetLine> lines;
    for (const QString& item : QString::fromUtf8(spec).split(' ', Qt::SkipEmptyParts)) {
        SampleSetLine line(item == "-" ? kBlankFunction : SampleSetLine::kInjectSamples);
        if (item != "-")
            line.platePosition = CString(item);
        lines.push_back(line);
    }
    return lines;
}

inline std::string Show(const std::vector<SampleSetLine>& lines)
{
    std::string out;
    for (const SampleSetLine& line : lines) {
        if (!out.empty())
            out += ' ';
        out += line.IsInjection() ? line.platePosition.str() : std::string("-");
    }
    return out;
}

} // namespace samplelines
