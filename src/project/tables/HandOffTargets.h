// Where a project table's selection goes inside this program: the review document and the run-samples
// document, each in its own window. Tests put recording targets in their place.
#pragma once

#include <base/data/Ids.h>
#include <functional>

struct HandOffTargets
{
    // Shows the review window and loads the ids of one kind into the review, keeping what it holds.
    std::function<void(short kind, Ids& ids)> review;
    // Loads one sample set into the run-samples document.
    std::function<void(quint32 id)> loadSampleSet;
    // Shows the run-samples window.
    std::function<void()> showRunSamples;
    // Shows the report window and reports the ids of one kind.
    std::function<void(int kind, const Ids& ids)> report;

    // The program's own targets unless a test replaced them.
    static HandOffTargets& Current();
};
