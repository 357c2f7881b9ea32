/*
 * Turns a wizard's answers into a new sample-set method and stores those answers after the content
 * of the base class. MakeSampleSet first settles the starting vial and checks that there is room,
 * then adds the standards and the samples through one shared vial position. The template itself
 * stays unchanged, and what the connected system offers must be set before the call because the
 * stream does not hold the tower, injector and vial limit settings.
 */
#include <algorithm>
#include <model/data/ModelStream.h>
#include <model/data/PlatePosition.h>
#include <model/data/SampleSetWizardTemplate.h>

IMPLEMENT_DYNCREATE(SampleSetWizardTemplate, SampleSetMethod)

namespace {
// 2 adds the question for the amounts.
constexpr quint16 kWizardTemplateFormat = 2;
} // namespace

SampleSetWizardTemplate::SampleSetWizardTemplate() : SampleSetMethod(kWizardTemplate) {}

std::unique_ptr<SampleSetMethod> SampleSetWizardTemplate::MakeSampleSet(int limit) const
{
    const bool twoTowers = towerUse != kOneTower;
    // The smaller of the caller's limit and the system's own applies.
    PlatePosition vial(&plates, std::min(limit, vialLimit), twoTowers);
    CString first = firstVial.IsEmpty() ? CString("1") : firstVial;
    // With two towers a vial needs a tower prefix; one typed by the user is kept, so "B:5" stays
    // in the rear even when towerUse says front.
    if (twoTowers && PlatePosition::PrefixOf(first) == PlatePosition::kNoTower)
        first = CString(towerUse == kRearTower ? "B:" : "F:") + first;
    // The first vial is itself used, hence the - 1: starting at vial 5 with 10 needed, the last is
    // 14, which must not exceed Count.
    if (!vial.Parse(first) || vial.vial() - 1 + VialsNeeded() > vial.Count())
        return nullptr;

    auto method = std::make_unique<SampleSetMethod>();
    method->dualTower = twoTowers;
    if (injectorPresent) {
        method->injectorKind = injectorPresetKind;
        method->injectorFlags = static_cast<unsigned int>(injectorPresetCount);
        method->optionByte = injectorOption;
    }
    for (const PlateLayout& layout : plates)
        method->plateLayouts.push_back(layout.name);
    // Both calls advance the same `vial`, so the samples go on where the standards stopped: from
    // vial 1, 2 standards take vials 1 and 2, and 3 samples take 3 to 5. The position is formatted
    // before it is advanced.
    auto addLines = [&](int function, int count, int injections) {
        for (int i = 0; i < count; ++i) {
            SampleSetLine line(function);
            line.number = static_cast<int>(method->lines.size()) + 1;
            line.methSetName = methodSetName;
            vial.Format(line.platePosition);
            line.injections = injections;
            line.runTime = lineRunTime;
            line.injVolume = lineInjVolume;
            method->lines.push_back(std::move(line));
            vial += 1;
        }
    };
    addLines(SampleSetLine::kInjectStandards, standards, standardInjections);
    addLines(SampleSetLine::kInjectSamples, samples, sampleInjections);
    method->fromMethodSet = !methodSetName.IsEmpty();
    return method;
}

void SampleSetWizardTemplate::WriteBody(QDataStream& out) const
{
    SampleSetMethod::WriteBody(out);
    out << kWizardTemplateFormat << methodSetName << qint32(samples) << qint32(sampleInjections)
        << qint32(standards) << qint32(standardInjections) << firstVial << lineRunTime << lineInjVolume
        << qint32(runMode) << qint32(suitabilityMode) << askAmounts;
}

bool SampleSetWizardTemplate::ReadBody(QDataStream& in)
{
    if (!SampleSetMethod::ReadBody(in))
        return false;
    // The template has its own format number, separate from the one the base class has just read.
    quint16 format = 0;
    if (!ReadFormat(in, kWizardTemplateFormat, format))
        return false;
    qint32 sampleCount = 0, sampleCountInj = 0, standardCount = 0, standardCountInj = 0, run = 0, suit = 0;
    in >> methodSetName >> sampleCount >> sampleCountInj >> standardCount >> standardCountInj >> firstVial >>
        lineRunTime >> lineInjVolume >> run >> suit;
    samples = sampleCount;
    sampleInjections = sampleCountInj;
    standards = standardCount;
    standardInjections = standardCountInj;
    runMode = run;
    suitabilityMode = suit;
    // Reset first, so that a record of format 1 does not keep the answer this object held before.
    askAmounts = false;
    if (format >= 2)
        in >> askAmounts;
    return in.status() == QDataStream::Ok;
}
