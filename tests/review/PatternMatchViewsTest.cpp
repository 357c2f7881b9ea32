// The pattern-match window's two views on a chromatogram shifted 0.30 min and stretched 2 % from the
// method's pattern reference: the sweep places the region, the region's bar and borders are dragged, the
// views zoom to it, and the alignment below follows in each display mode.
#include "ReviewTestSupport.h"

#include <cmath>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMeth.h>
#include <resources/patternmatch_ids.h>
#include <model/data/VialDB.h>
#include <review/ReviewHints.h>
#include <review/ReviewSweep.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <resources/Resources.h>
#include <review/results/PatMatchFormView.h>
#include <review/results/PatternMatchPlotView.h>
#include <review/views/FullPatternView.h>
#include <review/views/PatternAlignView.h>
#include <review/PatternRegion.h>
#include <views/GrCurve.h>
#include <views/Grob.h>
#include <views/DrawDef2D.h>
#include <views/PatternDrawable.h>
#include <views/PlotDrawable2D.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

constexpr double kShift = 0.30;
constexpr double kScale = 1.02;
constexpr double kInterval = 0.01;
constexpr int kPoints = 2000; // 20 minutes

// Peaks of different heights and widths, so that only one shift and stretch lines them up.
double pattern(double t)
{
    const double peaks[][3] = {{3.0, 40.0, 0.08}, {6.5, 100.0, 0.1}, {10.5, 70.0, 0.06}, {11.2, 30.0, 0.05},
                               {15.0, 55.0, 0.12}};
    double v = 2.0;
    for (const auto& p : peaks)
        v += p[1] * std::exp(-0.5 * std::pow((t - p[0]) / p[2], 2));
    return v;
}

LPARAM mouseAt(CPoint p)
{
    return MAKELPARAM(p.x, p.y);
}

class PatternMatchViewsTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        method = std::make_unique<ProcMeth>();
        method->patternReference = "REF.1.UV";
        method->patternReferenceSet = 1;
        method->patternRegions.push_back({"Region 1", 10.0, 12.0});
        doc->m_pProcMeth = method.get();

        Chrom2D* reference = StorePattern(0.0, 1.0).release();
        auto* vial = new VialDB;
        vial->label = "REF";
        auto* injection = new InjectionDB;
        injection->number = 1;
        doc->m_rows2D.Add(new FullChrom(nullptr, vial, injection, reference, true));

        chrom = StorePattern(kShift, kScale);
        entry = AnnounceCurrent(*chrom, {});
        ASSERT_NE(entry, nullptr);
        doc->RemoveView(chromView.get()); // it keeps the entry's graphics, drawn by no window here
        ASSERT_NE(dynamic_cast<Chrom2D*>(entry->m_pChrom), nullptr);

        ASSERT_TRUE(parent.CreateEx(0, nullptr, "pattern", WS_OVERLAPPEDWINDOW, 0, 0, 800, 800, nullptr, 0));
        full = new FullPatternView;
        align = new PatternAlignView;
        ASSERT_TRUE(full->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &parent, 1));
        ASSERT_TRUE(align->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 400, 800, 800), &parent, 2));
        doc->AddView(full);
        doc->AddView(align);
        for (CView* view : {static_cast<CView*>(full), static_cast<CView*>(align)}) {
            view->SendMessage(WM_SIZE, 0, MAKELPARAM(800, 400));
            view->OnInitialUpdate();
        }
        doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
        ASSERT_NE(full->Sweep(), nullptr);
    }
    void TearDown() override
    {
        if (full != nullptr) {
            doc->RemoveView(full);
            doc->RemoveView(align);
            parent.DestroyWindow();
            doc->AddView(chromView.get()); // the graphics' owner goes with the document as the fixture made it
        }
        if (doc) {
            doc->DeleteContents();
            doc->m_pProcMeth = nullptr;
        }
        ReviewTest::TearDown();
    }

    // The pattern stored as a channel "UV" of a new injection, shifted and stretched in time.
    std::unique_ptr<Chrom2D> StorePattern(double shift, double scale)
    {
        InjectionDB injection;
        injection.sampleSetId = m_setId;
        EXPECT_EQ(injection.Store(), 0);
        auto stored = std::make_unique<Chrom2D>();
        stored->injId = injection.id;
        stored->sampleSetId = m_setId;
        stored->channel = "UV";
        stored->sampleInterval = kInterval;
        for (int i = 0; i < kPoints; ++i)
            stored->values.push_back(pattern((i * kInterval - shift) / scale));
        EXPECT_EQ(stored->Store(), 0);
        return stored;
    }
    double Start() const { return doc->m_patternRegionStart; }
    double Width() const { return doc->m_patternRegionWidth; }
    void SetRegion(double start, double width)
    {
        doc->m_patternRegionStart = start;
        doc->m_patternRegionWidth = width;
    }
    MDC FullMdc()
    {
        full->GetDrawable()->SaveBitmap();
        return full->GetDrawable()->MakeMDC(nullptr);
    }
    // A press at `from`, a move and a release at `to`, as the mouse gives them.
    static void Drag(PlotView2D* view, CPoint from, CPoint to)
    {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, mouseAt(from));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, mouseAt(to));
        view->SendMessage(WM_LBUTTONUP, 0, mouseAt(to));
    }
    // The start (or end) border of the region dragged to time t, at the middle of the plot's height.
    void DragBorder(bool start, double t)
    {
        const MDC mdc = FullMdc();
        const int y = mdc.GetPlotArea().CenterPoint().y;
        Drag(full, CPoint(mdc.XToLogical(start ? Start() : Start() + Width()), y), CPoint(mdc.XToLogical(t), y));
    }

    std::unique_ptr<ProcMeth> method;
    std::unique_ptr<Chrom2D> chrom;
    RvData* entry = nullptr;
    CWnd parent;
    FullPatternView* full = nullptr; // their windows delete them
    PatternAlignView* align = nullptr;
};

TEST_P(PatternMatchViewsTest, TheSweepPutsTheRegionOnTheMethodsRegionLaidOverTheChromatogram)
{
    const SweepTool* sweep = full->Sweep();
    EXPECT_NEAR(sweep->shift, kShift, 0.005);
    EXPECT_NEAR(sweep->scale, kScale, 0.001);
    EXPECT_NEAR(Start(), kScale * 10.0 + kShift, 0.01);
    EXPECT_NEAR(Width(), kScale * 2.0, 0.005);
    EXPECT_EQ(full->GetDrawable()->GetGrobCount(), 2) << "the chromatogram and the reference";
    EXPECT_TRUE(align->Tool().HasAlignment());
    // The inner region starts as the whole region, on its samples.
    EXPECT_NEAR(align->InnerStart(), Start(), kInterval);
    EXPECT_NEAR(align->InnerEnd(), Start() + Width(), kInterval);

    // Without a reference among the loaded chromatograms a result gets no sweep, and the views stay empty.
    entry->m_pResult->sweepTool.reset();
    method->patternReference = "OTHER.1.UV";
    EXPECT_EQ(reviewsweep::Ensure(*doc, entry), int(IDS_PATTERN_REFERENCE_NOT_LOADED));
    doc->UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
    EXPECT_EQ(full->Sweep(), nullptr);
    EXPECT_EQ(full->GetDrawable()->GetGrobCount(), 0);
    EXPECT_EQ(full->GetDrawable()->title, Resources::format(IDS_PATTERN_REFERENCE_NOT_LOADED, "OTHER.1.UV"))
        << "the empty plot says why";
    EXPECT_FALSE(align->Tool().HasAlignment());
    method->patternReferenceSet = 0;
    EXPECT_EQ(reviewsweep::Ensure(*doc, entry), int(IDS_PATTERN_NO_REFERENCE));
}

TEST_P(PatternMatchViewsTest, ZoomToRegionShowsTheRegionWithItsMarginsWithinTheData)
{
    struct Case
    {
        double start, width, factor, left, right;
    };
    const double last = (kPoints - 1) * kInterval;
    const Case cases[] = {
        {10.0, 2.0, 1.0, 9.95, 12.05},
        {10.0, 2.0, 2.0, 7.95, 14.05},
        {18.0, 1.0, 2.0, 16.975, last}, // held to the chromatograms' end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " factor " << c.factor);
        SetRegion(c.start, c.width);
        full->ZoomToRegion(c.factor);
        EXPECT_NEAR(full->GetDrawable()->GetWorld().left, c.left, 1e-9);
        EXPECT_NEAR(full->GetDrawable()->GetWorld().right, c.right, 1e-9);
        EXPECT_TRUE(full->GetDrawable()->IsZoomed());
    }
    // A region already in view only repaints; one outside is brought in with the same visible width.
    SetRegion(18.2, 0.5);
    full->EnsureRegionVisible();
    EXPECT_NEAR(full->GetDrawable()->GetWorld().left, 16.975, 1e-9);
    SetRegion(4.0, 1.0);
    full->EnsureRegionVisible();
    const WorldRect& shown = full->GetDrawable()->GetWorld();
    EXPECT_NEAR(shown.right - shown.left, last - 16.975, 1e-9);
    EXPECT_NEAR(0.5 * (shown.left + shown.right), 4.5, 1e-9);
}

TEST_P(PatternMatchViewsTest, BordersAndBarDragByTheirRulesAndTheAlignmentFollows)
{
    const double s = Start(), w = Width();
    DragBorder(true, s + 0.5);
    EXPECT_NEAR(Start(), s + 0.5, 0.02);
    EXPECT_NEAR(Start() + Width(), s + w, 1e-9) << "the end stays";
    EXPECT_NEAR(align->InnerStart(), Start(), kInterval) << "the alignment was made again on the new region";

    const double s2 = Start(), w2 = Width();
    DragBorder(true, s2 + w2 + 1.0); // past the end
    EXPECT_DOUBLE_EQ(Start(), s2);
    EXPECT_DOUBLE_EQ(Width(), w2);
    DragBorder(false, s2 - 0.5); // the end before the start
    EXPECT_DOUBLE_EQ(Width(), w2);
    DragBorder(false, s2 + w2 + 0.4);
    EXPECT_NEAR(Width(), w2 + 0.4, 0.02);

    // The bar moves the region, keeping its width.
    const double s3 = Start(), w3 = Width();
    const MDC mdc = FullMdc();
    const int barY = full->BarY();
    Drag(full, CPoint(mdc.XToLogical(s3 + 0.5 * w3), barY), CPoint(mdc.XToLogical(s3 + 0.5 * w3 - 0.2), barY));
    EXPECT_NEAR(Start(), s3 - 0.2, 0.02);
    EXPECT_DOUBLE_EQ(Width(), w3);

    // A view that refuses the change puts the region back.
    recorder->refuse = true;
    const double s4 = Start();
    DragBorder(true, s4 + 0.3);
    EXPECT_DOUBLE_EQ(Start(), s4);
    recorder->refuse = false;

    // A region the alignment cannot be made in goes back as well.
    const double s5 = Start(), w5 = Width();
    DragBorder(true, s5 + w5 - 0.02); // fewer than five samples left
    EXPECT_DOUBLE_EQ(Start(), s5);
    EXPECT_DOUBLE_EQ(Width(), w5);
    EXPECT_TRUE(align->Tool().HasAlignment());
}

TEST_P(PatternMatchViewsTest, ACancelledDragStillAsksTheViewsAndRebuildsTheAlignment)
{
    // The inner region fitted on its own first, so that a rebuild shows as its reset.
    const MDC plot = (align->GetDrawable()->SaveBitmap(), align->GetDrawable()->MakeMDC(nullptr));
    const int y = plot.GetPlotArea().CenterPoint().y;
    Drag(align, CPoint(align->BorderX(align->InnerStart()), y),
         CPoint(plot.XToLogical(align->InnerStart() + 0.5), y));
    ASSERT_GT(align->InnerStart(), Start() + 0.4);

    recorder->seen.clear();
    const MDC mdc = FullMdc();
    const int mid = mdc.GetPlotArea().CenterPoint().y;
    full->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, mouseAt(CPoint(mdc.XToLogical(Start()), mid)));
    ASSERT_NE(full->ActiveDrag(), nullptr);
    full->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(full->ActiveDrag(), nullptr);
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kValidateMethodFields.code}).size(), 1u);
    EXPECT_NEAR(align->InnerStart(), Start(), kInterval) << "rebuilt on the unchanged region";
}

TEST_P(PatternMatchViewsTest, EachDisplayModeShowsItsCurvesAndTheResidualModeKeepsBorderDragging)
{
    struct Case
    {
        int mode, a, b;
    };
    const Case cases[] = {{0, 1, 3}, {2, 2, 5}, {3, 2, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        align->SetDisplayMode(c.mode);
        ASSERT_NE(align->CurveA(), nullptr);
        ASSERT_NE(align->CurveB(), nullptr);
        EXPECT_EQ(align->CurveA()->Points()->Size(), align->Tool().curve(c.a).x.size());
        EXPECT_EQ(align->CurveB()->Points()->Size(), align->Tool().curve(c.b).x.size());
        EXPECT_EQ(align->ZeroLine(), nullptr);
        EXPECT_DOUBLE_EQ(align->GetDrawDef()->yMin, -5.0);
        EXPECT_DOUBLE_EQ(align->GetDrawDef()->yMax, 105.0);
    }

    // The residual: only the zero line and curve 4, in percent of curve 1's span with a 5 % margin.
    align->SetDisplayMode(PatternAlignView::ModeResidual);
    EXPECT_EQ(align->CurveA(), nullptr);
    ASSERT_NE(align->ZeroLine(), nullptr);
    EXPECT_EQ(align->GetDrawable()->GetGrobCount(), 2);
    const auto& first = align->Tool().curve(1).y;
    const auto& residual = align->Tool().curve(4).y;
    const double span = *std::max_element(first.begin(), first.end()) - *std::min_element(first.begin(), first.end());
    const double lo = *std::min_element(residual.begin(), residual.end());
    const double hi = *std::max_element(residual.begin(), residual.end());
    const double margin = 5.0 * (hi - lo) / span;
    EXPECT_NEAR(align->GetDrawDef()->yMin, 100.0 * lo / span - margin, 1e-9);
    EXPECT_NEAR(align->GetDrawDef()->yMax, 100.0 * hi / span + margin, 1e-9);

    const MDC plot = (align->GetDrawable()->SaveBitmap(), align->GetDrawable()->MakeMDC(nullptr));
    const int y = plot.GetPlotArea().CenterPoint().y;
    // Borders on the plot's edges are drawn, and grabbed, 20 units inside.
    const WorldRect& world = align->GetDrawable()->GetWorld();
    EXPECT_EQ(align->BorderX(world.left), plot.XToLogical(world.left) + PatternAlignView::kEdgeInset);
    EXPECT_EQ(align->BorderX(world.right), plot.XToLogical(world.right) - PatternAlignView::kEdgeInset);
    EXPECT_EQ(align->BorderX(0.5 * (world.left + world.right)), plot.XToLogical(0.5 * (world.left + world.right)));
    const double end = align->InnerEnd();
    Drag(align, CPoint(align->BorderX(end), y), CPoint(plot.XToLogical(end - 0.5), y));
    EXPECT_NEAR(align->InnerEnd(), end - 0.5, 0.02);
    EXPECT_EQ(align->DisplayMode(), PatternAlignView::ModeResidual);
}

// The printed page's legend names the chromatogram and the reference when the definition lists fields.
TEST_P(PatternMatchViewsTest, ThePrintedLegendNamesTheChromatogramAndItsReference)
{
    DrawDef2D* def = align->GetDrawDef();
    def->legendFields = FieldDefs();
    EXPECT_TRUE(align->LegendLines().empty()) << "no fields, no legend";
    def->legendFields = doc->m_pPatternPlotDef->legendFields;
    ASSERT_FALSE(def->legendFields.empty());
    const std::vector<CString> lines = align->LegendLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].Find(Resources::string(IDS_PATTERN_PRINT_CHROMATOGRAM)) == 0) << lines[0].GetString();
    EXPECT_TRUE(lines[1].Find(Resources::string(IDS_PATTERN_PRINT_REFERENCE)) == 0) << lines[1].GetString();
}

// The result window's pattern form and plot: a region's row or its mark moves the pattern region there,
// the pattern-match window follows, and the plot marks the picked time.
TEST_P(PatternMatchViewsTest, ARegionChosenInTheFormOrPickedInThePlotMovesThePatternRegion)
{
    method->patternRegions.push_back({"Region 2", 6.0, PatMatchRegion::kUnset});
    entry->m_pResult->sweepTool.reset();
    entry->m_pResult->NoteProcessingCode("M02");
    std::vector<CWnd::Guard> frames;
    // The frames close at the end however the test ends; each deletes itself and its view.
    struct FramesClosed
    {
        std::vector<CWnd::Guard>& frames;
        ~FramesClosed()
        {
            for (const CWnd::Guard& frame : frames)
                if (CWnd* f = frame.get())
                    f->DestroyWindow();
        }
    } closed{frames};
    const auto open = [&](const CRuntimeClass* viewClass) {
        CCreateContext creation;
        creation.m_pNewViewClass = viewClass;
        creation.m_pCurrentDoc = doc.get();
        auto* f = new CFrameWnd;
        if (!f->Create(nullptr, "Pattern", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0, 0, &creation)) {
            ADD_FAILURE() << viewClass->m_lpszClassName;
            return static_cast<CWnd*>(nullptr);
        }
        frames.emplace_back(f);
        f->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        return f->GetDlgItem(AFX_IDW_PANE_FIRST);
    };
    auto* form = dynamic_cast<PatMatchFormView*>(open(RUNTIME_CLASS(PatMatchFormView)));
    auto* plot = dynamic_cast<PatternMatchPlotView*>(open(RUNTIME_CLASS(PatternMatchPlotView)));
    ASSERT_NE(form, nullptr);
    ASSERT_NE(plot, nullptr);
    ASSERT_EQ(form->Rows().size(), 2u);
    EXPECT_EQ(form->GetRegionTable()->Table().NumRows(), 2);
    EXPECT_EQ(plot->GetPatternDrawable()->GetMarks().size(), 2u);
    EXPECT_EQ(plot->GetPatternDrawable()->GetGrob(0)->GetTitle(), Resources::string(IDS_PATTERN_M02_TITLE));

    // The second row: a region without an end gets a tenth of the reference's span around its time.
    form->ActivateRow(1);
    const PatMatchRegionResult& row = form->Rows()[1];
    EXPECT_DOUBLE_EQ(Start(), row.time);
    const SweepTool& sweep = *full->Sweep();
    EXPECT_NEAR(Width(), sweep.scale * 0.1 * (kPoints - 1) * kInterval, 1e-9);
    EXPECT_NEAR(Start() + 0.5 * Width(), sweep.scale * 6.0 + sweep.shift, 1e-9) << "centred on the region's time";
    EXPECT_DOUBLE_EQ(plot->PickedTime(), Start() + 0.5 * Width());
    EXPECT_NEAR(align->InnerStart(), Start(), kInterval) << "the alignment follows";
    const WorldRect& shown = full->GetDrawable()->GetWorld();
    EXPECT_LE(shown.left, Start());
    EXPECT_GE(shown.right, Start() + Width());

    // A click on the first region's mark.
    plot->GetDrawable()->SaveBitmap();
    const MDC mdc = plot->GetDrawable()->MakeMDC(nullptr);
    const double mark = plot->GetPatternDrawable()->GetMarks()[0].time;
    const CPoint at(mdc.XToLogical(mark), mdc.GetPlotArea().CenterPoint().y);
    plot->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, mouseAt(at));
    plot->SendMessage(WM_LBUTTONUP, 0, mouseAt(at));
    EXPECT_NEAR(Start(), kScale * 10.0 + kShift, 0.01);
    EXPECT_DOUBLE_EQ(plot->PickedTime(), mark);
    EXPECT_NEAR(align->InnerStart(), Start(), kInterval);

    // Another current entry forgets the picked time.
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    EXPECT_EQ(plot->PickedTime(), PatternMatchPlotView::kNoTime);
}

// Undo brings back a result as it was before the edit; one matched with the reference that comes back
// without its sweep is swept again where pattern matching is on.
TEST_P(PatternMatchViewsTest, UndoGivesAResultWithoutItsSweepTheSweepAgain)
{
    auto context = std::make_unique<ProjectContext>(m_location);
    const Password password(testdb::kAdminPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
    ProjectContext::SetCurrent(context.get());
    const quint32 referenceId = full->Sweep()->referenceChromId;
    // The pattern views would sweep a result without a sweep themselves.
    doc->RemoveView(full);
    doc->RemoveView(align);
    struct Case
    {
        const char* name;
        bool option;
        quint32 matchedWith;
        bool swept;
    };
    const Case cases[] = {
        {"matched, pattern matching on", true, referenceId, true},
        {"matched, pattern matching off", false, referenceId, false},
        {"never matched", true, GetNULL_IDENT(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ProjectBase::SetOption(*context->Shared(), "DEMO", 13, c.option), 0);
        ASSERT_EQ(context->Shared()->Commit(), 0);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        RvData* current = doc->m_pCurrentEntry;
        current->m_pResult->sweepTool.reset();
        current->m_pResult->patternRefChromId = c.matchedWith;
        ASSERT_TRUE(doc->PushUndoState(current, 1));
        doc->OnUndo();
        ASSERT_NE(doc->m_pCurrentEntry->m_pResult, nullptr);
        const SweepTool* sweep = doc->m_pCurrentEntry->m_pResult->sweepTool.get();
        EXPECT_EQ(sweep != nullptr, c.swept);
        if (sweep != nullptr) {
            EXPECT_EQ(sweep->referenceChromId, referenceId);
            EXPECT_NEAR(doc->m_pCurrentEntry->m_pResult->sweepShift, kShift, 0.005);
        }
    }
    ProjectContext::SetCurrent(nullptr);
    doc->AddView(full);
    doc->AddView(align);
}

KW_MODEL_BACKENDS(PatternMatchViewsTest);

// The region's geometry on its own: what a press grabs and where a drag may take a border.
TEST(PatternRegion, APressGrabsTheBarStrictlyInsideNearItsHeightElseTheStartBorderFirst)
{
    struct Case
    {
        double t, a, b;
        int y;
        bool bar, start, end;
    };
    const int barY = 120;
    const Case cases[] = {
        {11.0, 10.95, 11.05, 120, true, false, false},
        {11.0, 10.95, 11.05, 120 + 39, true, false, false},
        {11.0, 10.95, 11.05, 120 + 40, false, false, false}, // 40 units away is off the bar
        {10.0, 9.95, 10.05, 120, false, true, false},        // on the start: not strictly inside
        {12.0, 11.95, 12.05, 300, false, false, true},
        {11.0, 9.9, 12.1, 300, false, true, false}, // both borders in reach: the start wins
        {13.0, 12.95, 13.05, 120, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t " << c.t << ", y " << c.y);
        PickRegion pick;
        pick.worldX = c.t;
        pick.xa = c.a;
        pick.xb = c.b;
        pick.logicalY = c.y;
        const patternregion::Hit hit = patternregion::HitTest(10.0, 2.0, pick, barY);
        EXPECT_EQ(hit.bar, c.bar);
        EXPECT_EQ(hit.start, c.start);
        EXPECT_EQ(hit.end, c.end);
    }
    PickRegion anywhere;
    anywhere.worldX = 11.0;
    anywhere.xa = 0.0;
    anywhere.xb = 20.0;
    EXPECT_FALSE(patternregion::HitTest(patternregion::kNoRegion, 2.0, anywhere, barY).any());
}

} // namespace
} // namespace reviewtest
