// What a report shows of one reported object, read from the database once per generation: the lines
// that say what it is, its chromatogram and its peaks.
#pragma once

#include <framework/core/CString.h>
#include <utility>
#include <vector>

struct ReportPeak
{
    CString name;
    double retentionTime = 0.0;
    double area = 0.0;
    double height = 0.0;
    double amount = 0.0; // NaN when not quantitated
};

struct ReportObject
{
    quint32 id = 0;
    int kind = 0;
    std::vector<std::pair<CString, CString>> info; // label, value
    double startTime = 0.0; // minutes
    double interval = 0.0;  // minutes between points
    std::vector<double> values;
    CString units;
    std::vector<ReportPeak> peaks;
    bool hasPeaks = false; // a result, even one without peaks

    // Reads the object; an object that cannot be read says so in its info lines.
    static ReportObject Load(quint32 id, int kind);
};
