/*
 * Reduces an entry's result to a ResultKind, then turns that kind into one show, hide or keep
 * decision per view class. KindOfEntry reads the result and its vial; UpperTabs and LowerTabs work
 * from the kind and the match option alone and touch no window, so the caller has to apply the
 * list they return. Rules resting only on companions or on the match option decide for every type,
 * even one outside 1 to 11.
 */
#include "ResultTabRule.h"

#include "CPeakTableView.h"
#include "DistributionFormView.h"
#include "DistributionPlotView.h"
#include "LSConformationPlotView.h"
#include "LSDataPlotView.h"
#include "LsPeakTableView.h"
#include "LsResultTableView.h"
#include "PeakDoubleTableView.h"
#include "SubPeakTableView.h"
#include "SubResultTableView.h"
#include "UniversalCalibPlotView.h"
#include "ViscLawPlotView.h"
#include "ViscPeakTableView.h"
#include "ViscResultTableView.h"

#include <model/data/ResultGPC.h>
#include <model/data/VialDB.h>
#include <review/RvData.h>
#include <review/spectra/CMatchPlotView.h>
#include <review/spectra/CPurityPlotView.h>
#include <review/spectra/CStructPlotView.h>
#include <review/spectra/MatchFormView.h>
#include <review/spectra/MsCombinedTripleView.h>
#include <review/spectra/PDAMatchFormView.h>
#include <review/spectra/PDAMatchPlotView.h>
#include <review/spectra/PDATripleView.h>
#include <review/spectra/PurityFormView.h>
#include <review/spectra/TripleView.h>

namespace resulttabs {

namespace {

constexpr int kPdaType = 3;
// Values of the vial's sampleType, a numbering separate from the result types that gpcType and
// knownType test.
constexpr int kBroadStandardSample = 4;
constexpr int kBroadUnknownSample = 5;

bool knownType(int type)
{
    return type >= 1 && type <= 11;
}

// Tests the type number, while KindOfEntry tests the class of the result object. The two are
// independent, so a kind can have broadSample or viscometry set although this returns false.
bool gpcType(int type)
{
    return type == 2 || type == 6 || type == 7 || type == 9 || type == 10;
}

TabShow showIf(bool show)
{
    return show ? TabShow::Show : TabShow::Hide;
}

// A rule that depends on the type keeps the tab for a type it does not know.
TabShow byType(const ResultKind& kind, bool show)
{
    return knownType(kind.type) ? showIf(show) : TabShow::Keep;
}

} // namespace

// Sets every field of `kind` once the result is found, so a kind can be reused from one entry to
// the next without leftovers. The entry needs no vial: broadSample is then false.
bool KindOfEntry(const RvData* entry, ResultKind& kind)
{
    if (entry == nullptr || entry->m_pResult == nullptr)
        return false;
    const Result& result = *entry->m_pResult;
    const auto* gpc = dynamic_cast<const ResultGPC*>(&result);
    kind.type = result.resultType;
    kind.lightScattering = result.GetLsResult() != nullptr;
    kind.viscometry = gpc != nullptr && gpc->GetViscoResult() != nullptr;
    kind.broadSample = gpc != nullptr && entry->m_pVial != nullptr &&
                       (entry->m_pVial->sampleType == kBroadStandardSample ||
                        entry->m_pVial->sampleType == kBroadUnknownSample);
    // Sub-results count only for a result that is neither a ResultGPC nor accompanied by light
    // scattering; otherwise their tabs hide even if the list has elements.
    kind.subResults = gpc == nullptr && !kind.lightScattering && !result.subResults.empty();
    return true;
}

// Type 3 without companions shows peaks, purity and PDA match and hides the distribution form.
// Type 12 without companions keeps those four as they are, but still hides the viscometry,
// sub-result and light-scattering tabs.
std::vector<TabChange> UpperTabs(const ResultKind& kind, bool matchOption)
{
    const bool gpc = gpcType(kind.type);
    const bool pda = kind.type == kPdaType;
    return {
        {RUNTIME_CLASS(CPeakTableView), knownType(kind.type) ? TabShow::Show : TabShow::Keep},
        {RUNTIME_CLASS(DistributionFormView), gpc || kind.lightScattering || kind.broadSample ? TabShow::Show
                                              : knownType(kind.type)                          ? TabShow::Hide
                                                                     : TabShow::Keep},
        {RUNTIME_CLASS(PurityFormView), byType(kind, pda)},
        {RUNTIME_CLASS(MatchFormView), showIf(matchOption)},
        {RUNTIME_CLASS(PDAMatchFormView), byType(kind, pda)},
        {RUNTIME_CLASS(ViscPeakTableView), showIf(kind.viscometry)},
        {RUNTIME_CLASS(SubResultTableView), showIf(kind.subResults)},
        {RUNTIME_CLASS(LsResultTableView), showIf(kind.lightScattering)},
    };
}

// Stricter than the upper window about distributions: type 2 without a broad sample shows the
// distribution form above but hides the distribution plot here, which needs both the GPC type and
// the broad sample.
std::vector<TabChange> LowerTabs(const ResultKind& kind, bool matchOption)
{
    const bool known = knownType(kind.type);
    const bool gpc = gpcType(kind.type);
    const bool pda = kind.type == kPdaType;
    // Hides unless light scattering and a broad sample come together. With both, type 2 shows the
    // tab, while type 5, not a GPC type, leaves it as it was.
    TabShow conformation = TabShow::Keep;
    if (!kind.lightScattering || !kind.broadSample)
        conformation = TabShow::Hide;
    else if (gpc)
        conformation = TabShow::Show;
    // Viscometry alone does not show this tab: type 6 or 7 with viscometry shows it, type 2 with
    // viscometry keeps its state, and without viscometry it hides for every type.
    TabShow viscResult = TabShow::Keep;
    if (!kind.viscometry)
        viscResult = TabShow::Hide;
    else if (kind.type == 6 || kind.type == 7)
        viscResult = TabShow::Show;
    return {
        {RUNTIME_CLASS(PeakDoubleTableView), known ? TabShow::Show : TabShow::Keep},
        {RUNTIME_CLASS(DistributionPlotView), gpc && kind.broadSample ? TabShow::Show
                                              : known                 ? TabShow::Hide
                                                                      : TabShow::Keep},
        {RUNTIME_CLASS(ViscLawPlotView),
         showIf((kind.lightScattering || kind.viscometry) && kind.broadSample)},
        {RUNTIME_CLASS(LSDataPlotView), showIf(kind.lightScattering)},
        {RUNTIME_CLASS(LSConformationPlotView), conformation},
        {RUNTIME_CLASS(UniversalCalibPlotView),
         showIf(kind.lightScattering && kind.viscometry && kind.broadSample)},
        {RUNTIME_CLASS(CPurityPlotView), byType(kind, pda)},
        {RUNTIME_CLASS(PDAMatchPlotView), byType(kind, pda)},
        {RUNTIME_CLASS(PDATripleView), byType(kind, pda)},
        {RUNTIME_CLASS(CMatchPlotView), showIf(matchOption)},
        {RUNTIME_CLASS(TripleView), showIf(matchOption)},
        {RUNTIME_CLASS(MsCombinedTripleView), showIf(matchOption)},
        {RUNTIME_CLASS(ViscResultTableView), viscResult},
        {RUNTIME_CLASS(SubPeakTableView), showIf(kind.subResults)},
        {RUNTIME_CLASS(LsPeakTableView), showIf(kind.lightScattering)},
        {RUNTIME_CLASS(CStructPlotView), byType(kind, !gpc)},
    };
}

} // namespace resulttabs
