// The integration parameters and timed events resolved onto the sample grid of one trace: which
// detection settings hold at each sample, and the sample ranges of the switch events.
#pragma once

#include "IntegrationParams.h"
#include "Status.h"
#include "Trace.h"

#include <cstddef>
#include <vector>

namespace kw::proc {

class EventSchedule
{
public:
    struct Detection
    {
        std::size_t from = 0;   // first sample this setting holds for
        std::size_t smooth = 1; // moving-average half width, samples
        std::size_t span = 1;   // half distance of the slope difference, samples
        std::size_t reach = 1;  // how far a bound may be moved out onto the tail, samples
        double threshold = 0.0;
        // The smallest change of level the threshold tells from the baseline: the threshold slope held
        // over the slope's span. Valleys and dips shallower than this lie on the baseline.
        double step = 0.0;
    };
    struct Range
    {
        std::size_t from = 0; // inclusive
        std::size_t to = 0;   // inclusive
        double value = 0.0;   // the skim ratio for skim ranges
    };

    static Status build(const Trace& trace, const IntegrationParams& params, EventSchedule& out);
    // InvalidEvent, with the index of the first unusable event in `bad`, when an event's time or value
    // cannot be used.
    static Status checkEvents(const std::vector<TimedEvent>& events, std::size_t* bad = nullptr);

    const std::vector<Detection>& detection() const { return m_detection; }
    const Detection& detectionAt(std::size_t index) const;
    const std::vector<Range>& inhibit() const { return m_inhibit; }
    const std::vector<Range>& valley() const { return m_valley; }
    const std::vector<Range>& skim() const { return m_skim; }
    const std::vector<Range>& forcedBaseline() const { return m_forced; }
    const std::vector<std::size_t>& drops() const { return m_drops; }
    double minAreaAt(std::size_t index) const { return valueAt(m_minArea, index); }
    double minHeightAt(std::size_t index) const { return valueAt(m_minHeight, index); }

    // The range of the list that holds index, or null.
    static const Range* find(const std::vector<Range>& ranges, std::size_t index);

private:
    struct Step
    {
        std::size_t from;
        double value;
    };
    static double valueAt(const std::vector<Step>& steps, std::size_t index);

    std::vector<Detection> m_detection;
    std::vector<Range> m_inhibit, m_valley, m_skim, m_forced;
    std::vector<std::size_t> m_drops;
    std::vector<Step> m_minArea, m_minHeight;
};

} // namespace kw::proc
