// The contour plot of the current PDA data and the chromatogram markers on it: the menu offers the channel
// at the clicked wavelength, rounded as it shows it; the channel's marker moves it (recomputed and
// renamed, at once or on release as marker tracking says), refusing what lies outside the data; the plot
// zooms in step with the chromatogram views without echoing; broken-off data are marked complete by id.
// Spectrum markers get their box under the plot, sized to their widest time; dragged, stepped scan by scan
// or typed, they have the review take their spectrum again, and for MS data only when a view wants it;
// their menu waits until no view keeps an edit open.
#include "ReviewTestSupport.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CPaintDC.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ChromStatus.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <resources/review_ids.h>
#include <review/ChromMarker.h>
#include <review/FullChrom.h>
#include <review/RenameChannelInfo.h>
#include <review/SpectraMarker.h>
#include <review/spectra/SpectrumExtraction.h>
#include <review/views/CContourView.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotInteractor2D.h>

namespace reviewtest {
namespace {

using namespace reviewhint;

// 200-298 nm every 2 nm, a spectrum every 0.1 min for 4 min: absorbance grows with the wavelength, so a
// channel's first value tells its wavelength.
Chrom3DPDA* pdaData()
{
    auto* pda = new Chrom3DPDA;
    pda->id = 4343;
    pda->channel = "PDA";
    pda->sampleInterval = 0.1;
    pda->wavelengthStart = 200.0;
    pda->wavelengthStep = 2.0;
    pda->wavelengthCount = 50;
    for (int s = 0; s < 40; ++s)
        for (int w = 0; w < 50; ++w)
            pda->values.push_back(200.0 + 2.0 * w + s / 100.0);
    return pda;
}

// Keeps the names a rename hint carries while the hint is on its way (its record lives no longer).
class RenameListener : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
    {
        if (auto* rename = kDerivedChannelRenamed.Read(lHint, pHint))
            names.push_back({rename->value->oldName, rename->value->newName});
    }
    std::vector<std::pair<CString, CString>> names;
};

// A view that shows MS spectra and wants one at every time a marker is dragged to.
class MassSpectrumWanter : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
    {
        if (auto* query = kValidateMethodFields.Read(lHint, pHint))
            query->value = 1;
    }
};

// A view with an edit open that cannot be committed: it refuses every question to commit.
class OpenEditKeeper : public CView
{
public:
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
    {
        if (auto* query = kCommitTableEdits.Read(lHint, pHint))
            query->value = 0;
    }
};

class ContourViewTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(answer);
        });
        doc->ResetMethodSetAndMethod();
        data = pdaData();
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, data, true));
        doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "review", WS_OVERLAPPEDWINDOW, 0, 0, 900, 500, nullptr, 0));
        contour = new CContourView;
        doc->AddView(contour);
        doc->AddView(&renames);
        ASSERT_TRUE(
            contour->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), &parent, 1));
        contour->SendMessage(WM_SIZE, 0, MAKELPARAM(900, 500));
        contour->OnInitialUpdate();
        contour->GetDrawable()->SaveBitmap(); // lays the plot out as the first paint does
        recorder->seen.clear();
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        if (doc != nullptr) {
            doc->DropSpectra();
            doc->RemoveView(&renames);
            if (contour != nullptr)
                doc->RemoveView(contour);
        }
        parent.DestroyWindow();
        ReviewTest::TearDown();
    }
    // The channel made at the point the menu offers, and its marker.
    ChromMarker* channelAt(double wavelength)
    {
        contour->RunMenuCommand(ID_CONTOUR_EXTRACT_CHANNEL, 1.0, wavelength);
        RvData* entry = doc->m_pCurrentEntry;
        return entry != nullptr ? dynamic_cast<ChromMarker*>(entry->m_pWindow) : nullptr;
    }
    const Chrom2DDerived* trace() const
    {
        return dynamic_cast<const Chrom2DDerived*>(doc->m_pCurrentEntry->m_pChromDB);
    }
    int LogicalY(double wavelength) const
    {
        return contour->GetDrawable()->MakeMDC(nullptr).YToLogical(wavelength);
    }
    int LogicalX(double time) const { return contour->GetDrawable()->MakeMDC(nullptr).XToLogical(time); }
    // A spectrum taken at a time, and its marker.
    SpectraMarker* spectrumAt(double time)
    {
        EXPECT_TRUE(SpectrumExtraction(*doc).ExtractSpectrumAt(time, -1.0e9, 1.0e9));
        return doc->m_pCurrentSpectraMarker;
    }
    std::size_t markerMoves() const { return recorder->HintsAmong({kSpectraMarkerMoved}).size(); }

    Chrom3DPDA* data = nullptr;
    CWnd parent;
    CContourView* contour = nullptr;
    RenameListener renames;
    std::vector<CString> messages;
    int answer = IDOK;
};

TEST_P(ContourViewTest, TheMenuOffersTheChannelAtThePointAndMakesItWithItsMarker)
{
    ASSERT_EQ(contour->GetShownData(), data);
    const auto items = contour->MenuItemsAt(2.0, 254.36);
    ASSERT_EQ(items.size(), 2u) << "no completion item for complete data, no MS rows";
    EXPECT_EQ(items[0].command, unsigned(ID_CONTOUR_EXTRACT_SPECTRUM));
    EXPECT_EQ(items[0].text, Resources::format(IDS_CONTOUR_EXTRACT_SPECTRUM, 2.0));
    EXPECT_EQ(items[1].command, unsigned(ID_CONTOUR_EXTRACT_CHANNEL));
    EXPECT_EQ(items[1].text, Resources::string(IDS_CONTOUR_EXTRACT_CHANNEL) + "254.4");

    ChromMarker* marker = channelAt(254.36);
    ASSERT_NE(marker, nullptr) << "the new entry's channel has its marker on the contour";
    EXPECT_EQ(doc->m_pCurrentEntry->m_pDerivedChan->value, 254.4);
    EXPECT_EQ(marker->GetValue(), 254.4);
    EXPECT_EQ(marker->ValueText(), CString("254.4"));

    for (int loaded : {int(ReviewDoc::kLoadedResults), int(ReviewDoc::kLoadedResultSets)}) {
        doc->m_eLoadedClass = loaded;
        EXPECT_TRUE(contour->MenuItemsAt(2.0, 254.36).empty()) << "no menu with results loaded";
    }
}

TEST_P(ContourViewTest, TheMarkerMovesItsChannelAndRefusesWhatLiesOutsideTheData)
{
    ChromMarker* marker = channelAt(254.0);
    ASSERT_NE(marker, nullptr);
    Chan2DDerived* channel = doc->m_pCurrentEntry->m_pDerivedChan;
    ASSERT_EQ(channel->name, CString("PDA 254 nm"));
    const auto linesOf = [this](const char* name) {
        return std::count_if(doc->m_pMethSet->lines.begin(), doc->m_pMethSet->lines.end(),
                             [name](const MethSetLine& line) { return line.channel == name; });
    };
    ASSERT_EQ(linesOf("PDA 254 nm"), 1);
    // A component measured on the channel.
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    Component measured;
    measured.name = "Impurity";
    measured.retentionTime = 1.0;
    measured.windowAbsolute = 0.1;
    measured.channel = "PDA 254 nm";
    params.components.push_back(measured);
    params.Encode(*doc->m_pProcMeth);
    recorder->seen.clear();

    ASSERT_TRUE(marker->SetValue(280.0));
    EXPECT_EQ(channel->value, 280.0);
    EXPECT_EQ(channel->name, CString("PDA 280 nm"));
    EXPECT_DOUBLE_EQ(trace()->values.front(), 280.0) << "the channel is computed again";
    EXPECT_EQ(trace()->channel, CString("PDA 280 nm"));
    EXPECT_EQ(recorder->HintsAmong({kDerivedChannelMoved, kEntryChanged, kDerivedChannelRenamed}),
              (std::vector<uint32_t>{kDerivedChannelMoved, kEntryChanged, kDerivedChannelRenamed}));
    EXPECT_EQ(renames.names, (std::vector<std::pair<CString, CString>>{{"PDA 254 nm", "PDA 280 nm"}}));
    EXPECT_EQ(linesOf("PDA 254 nm"), 0);
    EXPECT_EQ(linesOf("PDA 280 nm"), 1) << "the set's line follows the channel's name";
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    EXPECT_EQ(params.components.back().channel, CString("PDA 280 nm")) << "so does the component";
    EXPECT_TRUE(doc->m_pModFlags->PartModified(3));

    // Beyond the last wavelength: the message with the axis, the value kept.
    EXPECT_FALSE(marker->SetValue(300.0));
    EXPECT_EQ(messages,
              (std::vector<CString>{Resources::format(IDS_VISIBLE_RANGE_OUTSIDE_DATA, 200.0, 298.0)}));
    EXPECT_EQ(marker->GetValue(), 280.0);
    EXPECT_EQ(channel->value, 280.0);

    // Typed values carry the decimals the box shows; a user's own name stays.
    EXPECT_EQ(marker->RoundedValue(254.36), 254.4);
    channel->name = "Impurity band";
    ASSERT_TRUE(marker->Step(-10.0));
    EXPECT_EQ(channel->value, 270.0);
    EXPECT_EQ(channel->name, CString("Impurity band"));
}

TEST_P(ContourViewTest, ADragStopsAtTheDataAndMovesTheChannelOnReleaseWithoutTracking)
{
    ChromMarker* marker = channelAt(254.0);
    ASSERT_NE(marker, nullptr);
    Chan2DDerived* channel = doc->m_pCurrentEntry->m_pDerivedChan;

    doc->m_nMarkerTracking = 0;
    marker->BeginDrag(CPoint(10, ChromMarker::kHeight / 2));
    marker->DragTo(LogicalY(270.0));
    EXPECT_NEAR(marker->GetValue(), 270.0, 1.0);
    EXPECT_EQ(channel->value, 254.0) << "without tracking the channel waits for the release";
    marker->EndDrag();
    EXPECT_EQ(channel->value, marker->GetValue());

    doc->m_nMarkerTracking = 1;
    marker->BeginDrag(CPoint(10, ChromMarker::kHeight / 2));
    marker->DragTo(LogicalY(240.0));
    EXPECT_EQ(channel->value, marker->GetValue()) << "tracking moves the channel with the drag";
    marker->DragTo(-1000); // far above the plot: the drag stops at the last wavelength
    EXPECT_EQ(marker->GetValue(), 298.0);
    marker->EndDrag();
    EXPECT_EQ(channel->value, 298.0);
    EXPECT_TRUE(messages.empty());
}

TEST_P(ContourViewTest, TheContourZoomsInStepWithTheChromatogramsWithoutEcho)
{
    const WorldRect full = contour->GetDrawable()->GetWorld();
    WorldRect zoomed = full;
    zoomed.left = 1.0;
    zoomed.right = 2.0;
    zoomed.bottom = 240.0;
    contour->GetInteractor()->ZoomIn(zoomed, true);
    contour->ViewUpdate(PlotView2D::ReasonZoomIn);
    EXPECT_EQ(recorder->HintsAmong({kZoom}), (std::vector<uint32_t>{kZoom}));
    EXPECT_EQ(doc->m_zoom[0], 1.0);
    EXPECT_EQ(doc->m_zoom[2], 2.0);

    contour->FullView();
    for (double value : doc->m_zoom)
        EXPECT_EQ(value, -50000.0) << "a full view unsets all six values";

    // A chromatogram view zoomed: the contour takes the times, keeps its wavelengths, and tells nobody.
    recorder->seen.clear();
    doc->m_zoom = {0.5, 10.0, 1.5, 20.0, -50000.0, -50000.0};
    doc->UpdateAllViews(chromView.get(), kZoom, int(PlotView2D::ReasonZoomIn));
    const WorldRect& followed = contour->GetDrawable()->GetWorld();
    EXPECT_EQ(followed.left, 0.5);
    EXPECT_EQ(followed.right, 1.5);
    EXPECT_EQ(followed.bottom, full.bottom);
    EXPECT_EQ(followed.top, full.top);
    EXPECT_EQ(recorder->HintsAmong({kZoom}).size(), 1u) << "only the chromatogram view's own hint";
}

TEST_P(ContourViewTest, BrokenOffDataAreMarkedCompleteByIdWithTheirAuditRecord)
{
    Password::SetHashLimits(Password::HashLimits::Minimum);
    ProjectContext context(m_location);
    const Password password(testdb::kAdminPassword);
    ASSERT_EQ(context.LogOn("", "DEMO", "admin", &password), 0);
    ProjectContext::SetCurrent(&context);
    struct Case
    {
        int status;
        int answer;
        int statusAfter;
        int audits;
    } cases[] = {{ChromStatus::kBrokenOff, 0, ChromStatus::kComplete, 1},
                 {ChromStatus::kBeingAcquired, 1, ChromStatus::kBeingAcquired, 0},
                 {ChromStatus::kComplete, 1, ChromStatus::kComplete, 0}};
    for (const Case& c : cases) {
        Chrom3DPDA stored;
        stored.channel = "PDA"; // every run's 3D channel has this name: the id alone tells them apart
        stored.sampleInterval = 0.1;
        stored.wavelengthStart = 200.0;
        stored.wavelengthStep = 2.0;
        stored.wavelengthCount = 50;
        stored.values = data->values;
        ASSERT_EQ(stored.Store(), 0);
        stored.status = c.status;
        ASSERT_EQ(stored.Update(), 0);
        EXPECT_EQ(doc->CompleteData(stored), c.answer) << c.status;
        ChromDB row;
        ASSERT_EQ(row.Fetch(stored.id), 0);
        EXPECT_EQ(row.status, c.statusAfter) << c.status;
        SqlCursor cursor;
        ASSERT_EQ(
            cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = 540 AND KEY = :k"),
                           {{"k", QString(AuditorBase::MakeChannelRecordKey(stored.id).GetString())}}),
            0);
        ASSERT_EQ(cursor.Fetch(), 0);
        EXPECT_EQ(cursor.Int(0), c.audits) << c.status;
    }
    ProjectContext::SetCurrent(nullptr);
    EXPECT_EQ(doc->CompleteData(*data), 1) << "without a user holding the right nothing happens";
}

TEST_P(ContourViewTest, ASpectrumMarkersBoxSitsUnderThePlotAndItsDragTakesTheSpectrumAgain)
{
    SpectraMarker* marker = spectrumAt(1.0);
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->IsWindow()) << "the contour gives the new marker its box";
    EXPECT_NE(marker->GetStyle() & WS_VISIBLE, 0u);
    CRect box;
    marker->GetWindowRect(&box);
    contour->ScreenToClient(&box);
    EXPECT_NEAR(box.CenterPoint().x, LogicalX(1.0), 1);
    EXPECT_EQ(box.top, contour->GetDrawable()->GetBoundingRect().bottom + 2) << "just under the plot's frame";
    EXPECT_EQ(marker->ValueText(), CString("1.000"));
    // The box holds the widest time it shows, with a small margin and no more.
    CClientDC dc(marker);
    const CSize widest = dc.GetTextExtent("300.512");
    CRect inside;
    marker->GetClientRect(&inside);
    EXPECT_GE(inside.Width(), widest.cx);
    EXPECT_GE(inside.Height(), widest.cy);
    EXPECT_LE(box.Width(), widest.cx + 8);
    EXPECT_LE(box.Height(), widest.cy + 8);

    // The mouse as the box gets it: pressed at its middle, moved with the button down, let go.
    recorder->seen.clear();
    doc->m_nMarkerTracking = 1;
    const CPoint middle(marker->BoxWidth() / 2, marker->BoxHeight() / 2);
    marker->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(middle.x, middle.y));
    const int step = LogicalX(2.0) - LogicalX(1.0);
    marker->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(middle.x + step, middle.y));
    EXPECT_NEAR(marker->ShownTime(), 2.0, 0.02);
    EXPECT_EQ(markerMoves(), 1u) << "tracking takes the spectrum at every step";
    marker->DragTo(100000); // far right of the plot: the drag stops at the last scan
    EXPECT_DOUBLE_EQ(marker->ShownTime(), 3.9);
    marker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(middle.x, middle.y));
    EXPECT_EQ(markerMoves(), 3u);

    recorder->seen.clear();
    doc->m_nMarkerTracking = 0;
    marker->BeginDrag(CPoint(marker->BoxWidth() / 2, marker->BoxHeight() / 2));
    marker->DragTo(LogicalX(1.5));
    EXPECT_NEAR(marker->ShownTime(), 1.5, 0.02);
    EXPECT_EQ(markerMoves(), 0u) << "without tracking the spectrum waits for the release";
    marker->EndDrag();
    EXPECT_EQ(markerMoves(), 1u);
    EXPECT_TRUE(messages.empty());

    // The older marker picked again becomes the current one.
    SpectraMarker* newer = spectrumAt(3.0);
    ASSERT_NE(newer, marker);
    EXPECT_EQ(marker->active, 0);
    marker->Select();
    EXPECT_EQ(doc->m_pCurrentSpectraMarker, marker);
    EXPECT_EQ(marker->active, 1);
    EXPECT_EQ(newer->active, 0);
}

TEST_P(ContourViewTest, ASpectrumMarkersMenuWaitsUntilNoViewKeepsAnEditOpen)
{
    SpectraMarker* older = spectrumAt(1.0);
    SpectraMarker* newer = spectrumAt(2.0);
    ASSERT_NE(older, newer);
    int menus = 0;
    AfxSetPopupMenuHook([&menus](CMenu&) -> UINT {
        ++menus;
        return 0;
    });
    OpenEditKeeper keeper;
    doc->AddView(&keeper);
    older->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(menus, 0);
    EXPECT_EQ(doc->m_pCurrentSpectraMarker, newer) << "the refused marker is not picked either";
    doc->RemoveView(&keeper);
    older->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    AfxSetPopupMenuHook({});
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(doc->m_pCurrentSpectraMarker, older);
}

TEST_P(ContourViewTest, TheSpectrumMarkersEditorStepsScanByScanAndTakesTypedTimes)
{
    // 40 scans from 0.0 to 3.9 min; a step goes from the scan nearest the marker, ties to the earlier one.
    struct Case
    {
        double from;
        int steps;
        double to;
    } cases[] = {
        {0.5, -10, SpectraMarker::kNoScan}, {0.5, -5, 0.0}, {0.55, 1, 0.6}, {0.56, 1, 0.7}, {3.5, 4, 3.9},
        {3.5, 10, SpectraMarker::kNoScan}};
    SpectraMarker* marker = spectrumAt(0.5);
    ASSERT_NE(marker, nullptr);
    for (const Case& c : cases) {
        marker->MoveToShown(c.from);
        EXPECT_NEAR(marker->SteppedTime(c.steps), c.to, 1e-9) << c.from << " " << c.steps;
    }
    marker->MoveToShown(0.5);

    marker->EditInPlace();
    CWnd* editor = marker->GetWindow(GW_CHILD);
    ASSERT_NE(editor, nullptr);
    const auto text = [editor] {
        CString shown;
        editor->GetWindowText(shown);
        return shown;
    };
    EXPECT_EQ(text(), CString("0.500"));
    recorder->seen.clear();
    editor->SendMessage(WM_KEYDOWN, VK_NEXT); // five scans after the first: no scan ten before
    EXPECT_EQ(messages, (std::vector<CString>{Resources::format(IDS_TIME_OUTSIDE_DATA, 0.0, 3.9)}));
    EXPECT_DOUBLE_EQ(marker->ShownTime(), 0.5) << "the marker stays";
    EXPECT_EQ(markerMoves(), 0u);
    editor->SendMessage(WM_KEYDOWN, VK_UP);
    EXPECT_NEAR(marker->ShownTime(), 0.6, 1e-9);
    EXPECT_EQ(text(), CString("0.600"));
    editor->SendMessage(WM_KEYDOWN, VK_PRIOR);
    EXPECT_NEAR(marker->ShownTime(), 1.6, 1e-9);
    EXPECT_EQ(markerMoves(), 2u);

    editor->SetWindowText("2.25");
    editor->SendMessage(WM_KEYDOWN, VK_ESCAPE);
    EXPECT_NEAR(marker->ShownTime(), 1.6, 1e-9) << "Esc leaves the time";
    EXPECT_EQ(editor->GetStyle() & WS_VISIBLE, 0u);
    marker->EditInPlace();
    editor->SetWindowText("2.25");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_DOUBLE_EQ(marker->ShownTime(), 2.25);
    EXPECT_EQ(editor->GetStyle() & WS_VISIBLE, 0u);
    marker->EditInPlace();
    editor->SetWindowText("9");
    editor->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_DOUBLE_EQ(marker->ShownTime(), 2.25) << "a time past the data is refused";
    EXPECT_NE(editor->GetStyle() & WS_VISIBLE, 0u) << "the editor stays open to correct it";
    EXPECT_EQ(text(), CString("2.250"));

    doc->m_bBusy = 1;
    EXPECT_FALSE(marker->SetValue(1.0));
    doc->m_bBusy = 0;
    EXPECT_EQ(messages.size(), 2u) << "a busy review refuses without a word";
}

TEST_P(ContourViewTest, AnMsSpectrumMarkerDroppedGoesBackUnlessAViewWantsTheSpectrum)
{
    auto* ms = new Chrom3DMS;
    ms->id = 4344;
    ms->channel = "MS";
    ms->sampleInterval = 0.1;
    ms->wavelengthStart = 100.0;
    ms->wavelengthStep = 1.0;
    ms->wavelengthCount = 20;
    ms->values.assign(40 * 20, 10.0);
    doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, ms, true));
    doc->m_pCurrentEntry = doc->FillSpareEntry(ms, nullptr, nullptr);
    doc->UpdateAllViews(nullptr, kCurrentEntry, static_cast<RvData*>(nullptr));
    ASSERT_EQ(contour->GetShownData(), ms);
    contour->GetDrawable()->SaveBitmap();
    SpectraMarker* marker = spectrumAt(1.0);
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->IsWindow());

    recorder->seen.clear();
    marker->BeginDrag(CPoint(marker->BoxWidth() / 2, marker->BoxHeight() / 2));
    marker->DragTo(LogicalX(2.0));
    marker->EndDrag();
    EXPECT_DOUBLE_EQ(marker->ShownTime(), 1.0) << "no view wants the MS spectrum there";
    EXPECT_EQ(markerMoves(), 0u);

    MassSpectrumWanter wanter;
    doc->AddView(&wanter);
    marker->BeginDrag(CPoint(marker->BoxWidth() / 2, marker->BoxHeight() / 2));
    marker->DragTo(LogicalX(2.0));
    marker->EndDrag();
    doc->RemoveView(&wanter);
    EXPECT_NEAR(marker->ShownTime(), 2.0, 0.02);
    EXPECT_EQ(markerMoves(), 2u) << "at the step and at the release";
    EXPECT_TRUE(marker->SetValue(3.0)) << "a typed time asks no view to want it";
}

KW_MODEL_BACKENDS(ContourViewTest);

} // namespace
} // namespace reviewtest
