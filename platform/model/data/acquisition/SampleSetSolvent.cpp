// The solvent a sample-set method will use, from the flows and gradients its instrument methods set. It
// lives with the acquisition records because it works on the system's configuration and estimates.
#include "InstConfig.h"
#include "SolventRequired.h"

#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <instruments/InstrumentCatalogue.h>
#include <map>
#include <model/data/InstMeth.h>
#include <model/data/SampleSetMethod.h>

namespace {

using SolventComposition = std::array<double, SolventRequired::kMaxReservoirs>; // percent by reservoir

struct SolventGradientStep
{
    double time = 0.0; // minutes
    SolventComposition composition{};
};

// What a pump setup's settings say about its flow and gradient: a flow (`flow` attribute or `Flow`
// element) and the gradient's steps; unreadable settings say nothing.
struct PumpSetupProgram
{
    double flow = -1.0; // mL/min, negative when the settings give none
    std::vector<SolventGradientStep> steps;
};

PumpSetupProgram readPumpProgram(const CString& xml)
{
    PumpSetupProgram program;
    if (xml.IsEmpty())
        return program;
    QXmlStreamReader reader(xml.toQString());
    bool root = true;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto number = [&reader](const char* name) {
            return reader.attributes().value(QLatin1String(name)).toDouble();
        };
        if (root) {
            root = false;
            if (reader.attributes().hasAttribute(QLatin1String("flow")))
                program.flow = number("flow");
        } else if (reader.name() == QLatin1String("Flow")) {
            program.flow = reader.readElementText().toDouble();
        } else if (reader.name() == QLatin1String("Step")) {
            SolventGradientStep step;
            step.time = number("time");
            const char* reservoirs[] = {"a", "b", "c", "d"};
            for (std::size_t r = 0; r < step.composition.size(); ++r)
                step.composition[r] = number(reservoirs[r]);
            program.steps.push_back(step);
        }
    }
    if (reader.hasError())
        return {};
    std::stable_sort(
        program.steps.begin(), program.steps.end(),
        [](const SolventGradientStep& a, const SolventGradientStep& b) { return a.time < b.time; });
    return program;
}

// The gradient's composition at a time: linear between steps, held before the first and after the last.
SolventComposition compositionAt(const std::vector<SolventGradientStep>& steps, double t)
{
    if (t <= steps.front().time)
        return steps.front().composition;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        if (t > steps[i].time)
            continue;
        const SolventGradientStep& from = steps[i - 1];
        const SolventGradientStep& to = steps[i];
        const double share = to.time > from.time ? (t - from.time) / (to.time - from.time) : 1.0;
        SolventComposition c;
        for (std::size_t r = 0; r < c.size(); ++r)
            c[r] = from.composition[r] + share * (to.composition[r] - from.composition[r]);
        return c;
    }
    return steps.back().composition;
}

// The mean composition over a run of `minutes`: the gradient is linear between its steps, so the
// trapezoid rule over the steps inside the run is exact. All from the first reservoir without a gradient.
SolventComposition meanComposition(const std::vector<SolventGradientStep>& steps, double minutes)
{
    if (steps.empty())
        return {100.0, 0.0, 0.0, 0.0};
    if (!(minutes > 0.0))
        return compositionAt(steps, 0.0);
    std::vector<double> times = {0.0};
    for (const SolventGradientStep& s : steps)
        if (s.time > 0.0 && s.time < minutes)
            times.push_back(s.time);
    times.push_back(minutes);
    SolventComposition mean{};
    for (std::size_t i = 1; i < times.size(); ++i) {
        const SolventComposition a = compositionAt(steps, times[i - 1]);
        const SolventComposition b = compositionAt(steps, times[i]);
        for (std::size_t r = 0; r < mean.size(); ++r)
            mean[r] += (a[r] + b[r]) / 2.0 * (times[i] - times[i - 1]) / minutes;
    }
    return mean;
}

// The nth setup (from 0) of a type in the method, or null.
const InstSetup* nthSetupOfType(const InstMeth& method, int type, int nth)
{
    for (const InstSetup& s : method.setups)
        if (s.GetType() == type && nth-- == 0)
            return &s;
    return nullptr;
}

} // namespace

SolventRequired SampleSetMethod::CalculateSolventRequired(
    const ChromSysConfig& config, const std::function<const InstMeth*(const CString&)>& instMethOf) const
{
    SolventRequired required;
    for (const SampleSetLine& line : lines) {
        const InstMeth* method = line.methSetName.IsEmpty() ? nullptr : instMethOf(line.methSetName);
        if (method == nullptr)
            continue;
        // As the server drives them: the nth setup of a type sets the nth instrument of that type.
        std::map<int, int> seenOfType;
        for (const InstConfig& instrument : config.instruments) {
            const int nth = seenOfType[instrument.type]++;
            const InstrumentType* type =
                InstrumentCatalogue::Instance().Find(instrument.type, instrument.model.toQString());
            if (type == nullptr || !type->CanPump())
                continue;
            const InstSetup* setup = nthSetupOfType(*method, instrument.type, nth);
            if (setup == nullptr)
                continue;
            const PumpSetupProgram program = readPumpProgram(setup->parameters);
            const SolventComposition composition = meanComposition(program.steps, line.runTime);
            required.AddFlow(instrument.name.IsEmpty() ? CString(type->model) : instrument.name,
                             program.flow >= 0.0 ? program.flow : setup->flows[0], composition.data(),
                             type->pump.reservoirs, line.EstimatedTime());
        }
    }
    return required;
}
