/*
 * Turns the collector's part of an instrument method into a checked program, and such a program
 * with an acquired signal into a list of fractions. CollectorProgram::Read accepts only finite
 * numbers and ordered windows; CollectFractions then walks the program as it is given. RunMinutes
 * supplies a run length of the kind that cuts off time windows, while peaks are found from the
 * signal alone. No state is kept between calls.
 */
#include "FractionCollection.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace {

// "1.0-1.5 2.0-2.5": windows in order, each of some length, none before the one it follows has ended.
bool readWindows(const QString& text, std::vector<std::pair<double, double>>& out)
{
    out.clear();
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList ends = item.split(u'-');
        bool startOk = false, endOk = false;
        // A minus sign counts as a separator too, so "-1.0-2.0" falls into three parts and is
        // refused.
        if (ends.size() != 2)
            return false;
        const double start = ends[0].toDouble(&startOk), end = ends[1].toDouble(&endOk);
        if (!startOk || !endOk || !std::isfinite(start) || !std::isfinite(end) || start < 0.0 ||
            !(end > start))
            return false;
        // Windows may touch but not overlap: after 1.0-1.5 a start of 1.5 passes and 1.4 is
        // refused.
        if (!out.empty() && start < out.back().second)
            return false;
        out.emplace_back(start, end);
    }
    return !out.empty();
}

} // namespace

bool CollectorProgram::Read(const CString& xml, CollectorProgram& out)
{
    QXmlStreamReader reader(xml.toQString());
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (reader.hasError() || !reader.isStartElement())
        return false;
    const QXmlStreamAttributes a = reader.attributes();
    CollectorProgram program;
    const QStringView mode = a.value(QLatin1String("mode"));
    if (mode == u"time") {
        program.mode = Mode::Time;
        if (!readWindows(a.value(QLatin1String("windows")).toString(), program.windows))
            return false;
    } else if (mode == u"peak") {
        program.mode = Mode::Peak;
        bool ok = false;
        program.threshold = a.value(QLatin1String("threshold")).toDouble(&ok);
        if (!ok || !std::isfinite(program.threshold))
            return false;
        program.channel = a.value(QLatin1String("channel")).toString();
    } else {
        return false;
    }
    // The rest is read only so that an XML error after the start tag still refuses the text. `out`
    // is written last and stays as it was on failure.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return false;
    out = program;
    return true;
}

double RunMinutes(const std::vector<std::pair<std::size_t, double>>& traces)
{
    double minutes = 0.0;
    // Points bound the intervals: 601 points 0.1 apart span 60 minutes. A trace without points is
    // passed over, as 0 - 1 would wrap in the unsigned count.
    for (const auto& [points, interval] : traces)
        if (points > 0)
            minutes = std::max(minutes, double(points - 1) * interval);
    return minutes;
}

std::vector<CollectedFraction> CollectFractions(const FractionCollection& collection,
                                                const std::vector<double>& signal, double interval,
                                                double minutes)
{
    std::vector<CollectedFraction> out;
    int tube = collection.firstTube;
    const auto add = [&](double start, double end, int peak) {
        // Past the last tube `tube` no longer advances, so later fractions are dropped too.
        if (tube < 1 || tube > collection.rack.Tubes())
            return;
        out.push_back({start, end, tube, collection.rack.Position(tube), peak});
        ++tube;
    };
    if (collection.program.mode == CollectorProgram::Mode::Time) {
        // A run that ended early (stopped, broken off) ends the window it was in.
        for (const auto& [start, end] : collection.program.windows)
            if (start < minutes)
                add(start, std::min(end, minutes), 0);
        return out;
    }
    if (!(interval > 0.0))
        return out;
    const double threshold = collection.program.threshold;
    int peak = 0;
    std::size_t from = 0;
    bool inPeak = false;
    for (std::size_t k = 0; k < signal.size(); ++k) {
        const bool above = signal[k] > threshold;
        if (above && !inPeak) {
            from = k;
            inPeak = true;
        } else if (!above && inPeak) {
            // A peak ends at the first point not above the threshold: with threshold 1, interval
            // 0.5 and signal 0, 2, 2, 0 it runs from 0.5 to 1.5.
            add(double(from) * interval, double(k) * interval, ++peak);
            inPeak = false;
        }
    }
    // A peak the run's end cut off ends with the last point.
    if (inPeak)
        add(double(from) * interval, double(signal.size() - 1) * interval, ++peak);
    return out;
}
