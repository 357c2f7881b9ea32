/*
 * Draws the selected peak's spectrum and its current library hit, and prints them under a legend.
 * The first display, the peak, entry and hit hints and PropertiesUpdate all lead to showPeak,
 * which looks the peak up again from the document, so the view keeps no peak of its own. The
 * matchPlotHit overloads turn a UV or MS hit into a curve and three texts, which the drawable then
 * holds. For printing, OnBeginPrinting collects the legend from the document and those texts,
 * OnPrint draws it, and OnEndPrinting empties it.
 */
#include "CMatchPlotView.h"

#include "MatchSpectra.h"
#include "PlotLegendPrint.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/ChromDB.h>
#include <model/data/Spectrum.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/spectraviews_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/MatchDrawable.h>

IMPLEMENT_DYNCREATE(CMatchPlotView, PlotView2D)

BEGIN_MESSAGE_MAP(CMatchPlotView, PlotView2D)
ON_WM_CREATE()
ON_COMMAND(ID_FILE_PRINT, &CMatchPlotView::OnPrintCommand)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CMatchPlotView::OnUpdateNotBusy)
ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_FULLVIEW, &CMatchPlotView::OnUpdateNotBusy)
END_MESSAGE_MAP()

namespace {

// The result type of MS data (PDA results are Result::kPdaResultType).
constexpr int kMatchPlotMsResultType = 4;

// Hands over the raw values; normalising is left to the display mode set in OnInitialUpdate.
MatchDrawable::Curve matchPlotCurve(const Spectrum& spectrum, const CString& title)
{
    return {spectrum.x, spectrum.raw, title};
}

// The hit's curve and legend texts; false when the library no longer holds its spectrum.
bool matchPlotHit(const UVMatch& hit, int number, MatchDrawable::Match& match)
{
    // The spectrum is fetched before anything is written to match, so on failure match still holds
    // just the peak.
    const std::unique_ptr<Spectrum> spectrum = matchspectra::ScaledHit(hit);
    if (spectrum == nullptr)
        return false;
    match.hit = matchPlotCurve(*spectrum, hit.name);
    // The constness is cast away for the lookup in computed; the values are then merely read here.
    auto& values = const_cast<UVMatch&>(hit).computed;
    match.texts[0] = Resources::format(IDS_MATCH_HIT_NAME, number, hit.name, hit.library);
    match.texts[1] = Resources::format(IDS_MATCH_HIT_VALUES, *values.Of(UVMatch::kFields, 31571),
                                       *values.Of(UVMatch::kFields, 31572));
    // The text gives the reciprocal of the scale: a scale of 0.5 is shown as 2. A scale of 0 gets
    // the unscaled text, which also avoids dividing by zero.
    match.texts[2] = hit.scale != 0.0 ? Resources::format(IDS_MATCH_HIT_SCALED, 1.0 / hit.scale)
                                      : Resources::string(IDS_MATCH_HIT_UNSCALED);
    return true;
}

// The MS form needs the peak's spectrum as well, because the hit is scaled against it. Its two
// values are cut to whole numbers, so 87.9 is shown as 87.
bool matchPlotHit(const MSMatch& hit, int number, const Spectrum& peakSpectrum, MatchDrawable::Match& match)
{
    const std::unique_ptr<Spectrum> spectrum = matchspectra::ScaledHit(hit, peakSpectrum);
    if (spectrum == nullptr)
        return false;
    match.hit = matchPlotCurve(*spectrum, hit.compound);
    auto& values = const_cast<MSMatch&>(hit).computed;
    match.texts[0] = Resources::format(IDS_MATCH_HIT_NAME, number, hit.compound, hit.library);
    match.texts[1] = Resources::format(IDS_MATCH_MS_HIT_VALUES, int(*values.Of(MSMatch::kFields, 31581)),
                                       int(*values.Of(MSMatch::kFields, MSMatch::kReverseMatchField)));
    match.texts[2] = Resources::string(IDS_MATCH_MS_HIT_SCALED);
    return true;
}

} // namespace

// The view starts out as an MS plot. A derived class that sets the protected m_kind to PDA gets
// the PDA branches of matchDef and showPeak.
CMatchPlotView::CMatchPlotView() : m_kind(ChromDB::kMS) {}
CMatchPlotView::~CMatchPlotView() = default;

int CMatchPlotView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The drawable is installed before the base class creates the window. GetMatchDrawable relies
    // on it being a MatchDrawable and gives null for another type.
    SetDrawable(std::make_unique<MatchDrawable>());
    return PlotView2D::OnCreate(lpcs);
}

ReviewDoc* CMatchPlotView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

// The document keeps ownership of the definition. The result is null without a ReviewDoc or when
// the definition for this kind has not been made.
DrawDef2D* CMatchPlotView::matchDef() const
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return nullptr;
    return (m_kind == ChromDB::kPDA ? doc->m_pPdaMatchDef : doc->m_pMsMatchDef).get();
}

MatchDrawable* CMatchPlotView::GetMatchDrawable() const
{
    return dynamic_cast<MatchDrawable*>(GetDrawable());
}

void CMatchPlotView::takeDefinition()
{
    if (DrawDef2D* def = matchDef())
        SetDrawDef(def, 0);
}

void CMatchPlotView::OnInitialUpdate()
{
    // Peak and hit are compared by shape: both plots show their curves normalised.
    if (ReviewDoc* doc = document())
        for (DrawDef2D* def : {doc->m_pPdaMatchDef.get(), doc->m_pMsMatchDef.get()})
            if (def != nullptr)
                def->displayMode = DrawDef2D::DisplayNormalized;
    PlotView2D::OnInitialUpdate();
    showPeak();
}

// Without an entry or a result it returns early and leaves the plot as it was. With a result but
// no usable peak spectrum it clears the plot instead, so a former peak does not linger.
void CMatchPlotView::showPeak()
{
    MatchDrawable* drawable = GetMatchDrawable();
    ReviewDoc* doc = document();
    RvData* entry = doc != nullptr ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : nullptr;
    if (drawable == nullptr || entry == nullptr || entry->m_pResult == nullptr)
        return;
    takeDefinition();
    const Peak* peak = matchspectra::SelectedPeak(*entry);
    const Chrom3D* data = matchspectra::DataOf(*entry, m_kind);
    const std::unique_ptr<Spectrum> spectrum =
        peak != nullptr && data != nullptr ? matchspectra::PeakSpectrum(*data, *peak) : nullptr;
    if (spectrum == nullptr) {
        drawable->DisplayPeak(nullptr);
        Redraw();
        return;
    }
    MatchDrawable::Match match;
    match.peak = matchPlotCurve(*spectrum, matchspectra::PeakTitle(*peak));
    // The return value of matchPlotHit is not needed: if the hit's spectrum cannot be had, match
    // goes on with the peak alone. Hit numbers in the texts count from one, so an m_nSel5 of 0 is
    // shown as hit 1.
    if (m_kind == ChromDB::kPDA) {
        if (const UVMatch* hit = matchspectra::CurrentUvHit(*entry))
            matchPlotHit(*hit, entry->m_nSel5 + 1, match);
    } else if (const MSMatch* hit = matchspectra::CurrentMsHit(*entry)) {
        matchPlotHit(*hit, entry->m_nSel5 + 1, *spectrum, match);
    }
    drawable->DisplayPeak(&match);
    // The range is reset after the new curves are in place, so that it fits them; a zoom made on
    // the former peak is dropped.
    drawable->SetWorld(drawable->GetDefaultWorld());
    Redraw();
}

void CMatchPlotView::OnUpdate(CView*, uint32_t lHint, CObject*)
{
    switch (lHint) {
    case reviewhint::kEntryChanged:
    case reviewhint::kSelectedPeak:
    case reviewhint::kCurrentEntry:
    case reviewhint::kCurrentHit:
        showPeak();
        return;
    // New definitions do not change the peak, so the definition is taken again without showPeak
    // and its reset of the range.
    case reviewhint::kDefinitionsRead:
        if (ReviewDoc* doc = document(); doc != nullptr && doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries)) {
            takeDefinition();
            Redraw();
        }
        return;
    default:
        return;
    }
}

void CMatchPlotView::PropertiesUpdate()
{
    showPeak();
}

void CMatchPlotView::OnLButtonDown(UINT flags, CPoint point)
{
    // Mouse presses are swallowed while the document is busy, so no zoom or menu starts from them.
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_bBusy != 0)
        return;
    PlotView2D::OnLButtonDown(flags, point);
}

void CMatchPlotView::OnRButtonDown(UINT flags, CPoint point)
{
    if (ReviewDoc* doc = document(); doc != nullptr && doc->m_bBusy != 0)
        return;
    PlotView2D::OnRButtonDown(flags, point);
}

void CMatchPlotView::OnPrintCommand()
{
    PrintPlot();
}

void CMatchPlotView::OnUpdateNotBusy(CCmdUI* ui)
{
    ReviewDoc* doc = document();
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}

void CMatchPlotView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    m_legend.clear();
    ReviewDoc* doc = document();
    MatchDrawable* drawable = GetMatchDrawable();
    RvData* entry = doc != nullptr ? doc->GetMainEntry(doc->m_pCurrentEntry, doc->m_entries) : nullptr;
    CString line;
    // The legend is built for PDA and MS results, and the hit's texts are added just when the line
    // for the selected peak could be made. The null checks come first because the later conditions
    // use the entry and its result.
    if (entry != nullptr && entry->m_pResult != nullptr &&
        (entry->m_pResult->resultType == Result::kPdaResultType ||
         entry->m_pResult->resultType == kMatchPlotMsResultType) &&
        SelectedPeakLegendLine(*doc, *entry, GetDrawDef(), line)) {
        m_legend.push_back(line);
        for (int t = 0; drawable != nullptr && t < 3; ++t)
            if (!drawable->GetHitText(t).IsEmpty())
                m_legend.push_back(drawable->GetHitText(t));
    }
    PlotView2D::OnBeginPrinting(dc, info);
}

// The legend's lines at the top of the page, the plot below them.
void CMatchPlotView::OnPrint(CDC* dc, CPrintInfo* info)
{
    // PrintLegendLines runs first, as an argument, and returns the area in which PrintInto places
    // the plot.
    PrintInto(dc, PrintLegendLines(dc, info->m_rectDraw, GetDrawDef(), m_legend));
}

void CMatchPlotView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    m_legend.clear();
    PlotView2D::OnEndPrinting(dc, info);
}
