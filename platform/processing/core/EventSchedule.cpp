/*
 * Turns integration settings and a list of timed events into lookup tables indexed by sample.
 * Building checks the settings and events, sorts the events by time, then reads them in two ways:
 * value changes become step lists that start at sample 0, and on/off pairs become inclusive sample
 * ranges. The lookups search those tables and rely on the starting entries, so they need a
 * schedule for which the build returned Ok.
 */
#include "EventSchedule.h"

#include <algorithm>
#include <cmath>

namespace kw::proc {

namespace {

// Smoothing suited to the peak width: about eight averaging windows across the base of a peak keep
// its shape while cutting the noise by the square root of the window.
EventSchedule::Detection detectionFor(const Trace& trace, std::size_t from, double width, double threshold)
{
    // A width is never wider than the trace (see build), so the sample counts fit their type.
    const double points = std::min(width / trace.interval, double(trace.size()));
    // A width of 0.5 at an interval of 0.01 is 50 points: smooth and span become round(6.25) = 6,
    // reach becomes 50, and step is threshold * 12 * 0.01. The lower limits keep a narrow peak
    // from giving a zero half width.
    EventSchedule::Detection d;
    d.from = from;
    d.smooth = std::size_t(std::max(1.0, std::round(points / 8.0)));
    d.span = d.smooth;
    d.reach = std::size_t(std::max(2.0, std::round(points)));
    d.threshold = threshold;
    d.step = threshold * double(2 * d.span) * trace.interval;
    return d;
}

bool usable(double v)
{
    return std::isfinite(v);
}

// Walks the switch events of one pair and turns them into sample ranges.
void collectRanges(const Trace& trace, const std::vector<TimedEvent>& events, EventKind on, EventKind off,
                   bool initiallyOn, double initialValue, std::vector<EventSchedule::Range>& out)
{
    // A pair that is on from the start opens at sample 0 with the initial value, so a lone "off"
    // event still closes a range.
    bool open = initiallyOn;
    EventSchedule::Range current{0, 0, initialValue};
    for (const TimedEvent& e : events) {
        const std::size_t index = trace.indexAt(e.time);
        if (e.kind == on) {
            if (open) { // a second "on" may only change the value
                // On at sample 100 with 5, on again at 200 with 8 and off at 300 gives 100-199
                // with 5 and 200-300 with 8. Requiring a later index keeps index - 1 from wrapping
                // below zero and avoids an empty range; at the same sample the new value just
                // replaces the old one.
                if (e.value > 0.0 && index > current.from) {
                    current.to = index - 1;
                    out.push_back(current);
                    current.from = index;
                }
                if (e.value > 0.0)
                    current.value = e.value;
                continue;
            }
            open = true;
            current.from = index;
            current.value = e.value > 0.0 ? e.value : initialValue;
        } else if (e.kind == off && open) {
            open = false;
            current.to = index;
            out.push_back(current);
        }
    }
    // A pair never switched off runs to the last sample. The subtraction needs a non-empty trace,
    // which build has checked by then.
    if (open) {
        current.to = trace.size() - 1;
        out.push_back(current);
    }
}

} // namespace

Status EventSchedule::checkEvents(const std::vector<TimedEvent>& events, std::size_t* bad)
{
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TimedEvent& e = events[i];
        // For SkimOn a value of 0 asks for the start-up ratio, so 0 and ratios above 1 pass while
        // 0.5 or 1 is refused.
        const bool unusable = !usable(e.time) || !usable(e.value) ||
                              (e.kind == EventKind::SetPeakWidth && !(e.value > 0.0)) ||
                              ((e.kind == EventKind::SetThreshold || e.kind == EventKind::SetMinArea ||
                                e.kind == EventKind::SetMinHeight) &&
                               e.value < 0.0) ||
                              (e.kind == EventKind::SkimOn && e.value != 0.0 && !(e.value > 1.0));
        if (unusable) {
            if (bad != nullptr)
                *bad = i;
            return Status::InvalidEvent;
        }
    }
    return Status::Ok;
}

Status EventSchedule::build(const Trace& trace, const IntegrationParams& params, EventSchedule& out)
{
    // Clearing first means a failed build leaves an empty schedule, not the tables of an earlier
    // trace.
    out = EventSchedule();
    // The start-up skim ratio matters only where skims are on without a ratio of their own.
    const bool ratioUsed =
        params.skim || std::any_of(params.events.begin(), params.events.end(), [](const TimedEvent& e) {
            return e.kind == EventKind::SkimOn && e.value == 0.0;
        });
    // Comparisons written as !(x > 0) also reject NaN, which x <= 0 would let through.
    if (!(trace.interval > 0.0) || !usable(trace.startTime) || !(params.peakWidth > 0.0) ||
        !(params.threshold >= 0.0) || !usable(params.threshold) || !usable(params.minArea) ||
        !usable(params.minHeight) || (ratioUsed && !(params.skimRatio > 1.0)) || !usable(params.peakWidth))
        return Status::InvalidArgument;
    // A peak as wide as the whole trace or wider could never show a baseline on either side.
    if (trace.size() < 3 || params.peakWidth >= trace.endTime() - trace.startTime)
        return Status::TooFewPoints;

    // This must come before the sort: a NaN time would break the ordering that the sort comparison
    // has to provide.
    if (Status s = checkEvents(params.events); s != Status::Ok)
        return s;
    std::vector<TimedEvent> events = params.events;
    // Stability keeps events with equal times in their given order, so the later one in the list
    // takes effect last.
    std::stable_sort(events.begin(), events.end(),
                     [](const TimedEvent& a, const TimedEvent& b) { return a.time < b.time; });

    double width = params.peakWidth, threshold = params.threshold;
    // The entries at sample 0 guarantee that a lookup finds a setting even before the first event.
    out.m_detection.push_back(detectionFor(trace, 0, width, threshold));
    out.m_minArea.push_back({0, params.minArea});
    out.m_minHeight.push_back({0, params.minHeight});
    for (const TimedEvent& e : events) {
        const std::size_t index = trace.indexAt(e.time);
        switch (e.kind) {
        case EventKind::SetPeakWidth:
        case EventKind::SetThreshold:
            (e.kind == EventKind::SetPeakWidth ? width : threshold) = e.value;
            // Width and threshold set at the same sample merge into one entry, and the setting not
            // named by the event carries over from the running values.
            if (out.m_detection.back().from == index)
                out.m_detection.back() = detectionFor(trace, index, width, threshold);
            else
                out.m_detection.push_back(detectionFor(trace, index, width, threshold));
            break;
        case EventKind::SetMinArea:
            out.m_minArea.push_back({index, e.value});
            break;
        case EventKind::SetMinHeight:
            out.m_minHeight.push_back({index, e.value});
            break;
        case EventKind::ForceDrop:
            out.m_drops.push_back(index);
            break;
        default:
            break;
        }
    }
    // Inhibit and forced baseline always start off, while valley and skim start as the parameters
    // say. Only skim has a start-up value to hand on.
    collectRanges(trace, events, EventKind::InhibitOn, EventKind::InhibitOff, false, 0.0, out.m_inhibit);
    collectRanges(trace, events, EventKind::ValleyOn, EventKind::ValleyOff, params.valleyToValley, 0.0,
                  out.m_valley);
    collectRanges(trace, events, EventKind::SkimOn, EventKind::SkimOff, params.skim, params.skimRatio,
                  out.m_skim);
    collectRanges(trace, events, EventKind::ForceBaselineOn, EventKind::ForceBaselineOff, false, 0.0,
                  out.m_forced);
    return Status::Ok;
}

const EventSchedule::Detection& EventSchedule::detectionAt(std::size_t index) const
{
    // Finds the first entry starting after index and steps back one. With entries from 0, 120 and
    // 300, index 120 lands on the entry that starts at 120.
    auto it = std::upper_bound(m_detection.begin(), m_detection.end(), index,
                               [](std::size_t i, const Detection& d) { return i < d.from; });
    return *(it - 1);
}

// Where two ranges share a sample, the earlier one in the list wins. The pointer refers into the
// list and lasts only as long as its elements do.
const EventSchedule::Range* EventSchedule::find(const std::vector<Range>& ranges, std::size_t index)
{
    for (const Range& r : ranges)
        if (index >= r.from && index <= r.to)
            return &r;
    return nullptr;
}

// Several steps may start at the same sample; the search passes over all of them, so the last one
// added counts.
double EventSchedule::valueAt(const std::vector<Step>& steps, std::size_t index)
{
    auto it = std::upper_bound(steps.begin(), steps.end(), index,
                               [](std::size_t i, const Step& s) { return i < s.from; });
    return (it - 1)->value;
}

} // namespace kw::proc
