// The outside mass-spectral library and the result window's structure view: the library file the machine
// settings name is listed for searching only, opened (damaged records counted, a file it cannot read
// refused with the reader's reason) and searched; the structure view then draws the structure of the
// compound that identifies the selected peak, nothing for an entry without a result or a selected peak,
// and its properties sheet (opened by a double click), cancelled, changes nothing but opens again at the
// page last shown; its Apply previews the edited look in the view.
#include "ReviewTestSupport.h"

#include <QDir>
#include <QFile>
#include <base/data/Environment.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <interchange/OutsideLibrary.h>
#include <model/data/MSSpectrum.h>
#include <model/data/ResultPDA.h>
#include <resources/common_ids.h>
#include <resources/reviewlibraries_ids.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/spectra/CStructPlotView.h>
#include <review/spectra/ReviewLibraries.h>
#include <review/spectra/SpectrumViewable.h>
#include <tests/support/TestEnvironment.h>
#include <views/DrawDef2D.h>
#include <views/MPreviewSheet.h>
#include <views/StructDrawable.h>

namespace reviewtest {
namespace {

// The counts line announces four atoms and three bonds, the numbers the test later finds in the
// drawn structure. The middle bond, from atom 2 to atom 3, is the double one.
const char* const kStructureViewMol = "Acetic acid\n\n\n"
                                      "  4  3  0  0  0  0  0  0  0  0999 V2000\n"
                                      "    0.0000    0.0000    0.0000 C   0  0\n"
                                      "    1.2990    0.7500    0.0000 C   0  0\n"
                                      "    1.2990    2.2500    0.0000 O   0  0\n"
                                      "    2.5981    0.0000    0.0000 O   0  0\n"
                                      "  1  2  1  0\n"
                                      "  2  3  2  0\n"
                                      "  2  4  1  0\n"
                                      "M  END\n";

// Sets up the whole chain that leads to a drawing: a library file named by the machine settings, a
// result with a selected peak, and a view in a real frame attached to the document. Changes reach
// the view through the document's update hints, as they do in the program.
class StructureViewTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        folder = QString::fromStdString(kwtest::scratchPath("outside-library"));
        ASSERT_TRUE(QDir().mkpath(folder));
        write("acetic.mol", kStructureViewMol);
        // Three records parted by blank lines. The second announces two peaks but has a single
        // line that is no number pair, so opening the library yields two compounds and one skipped
        // record. The first names its structure file, which lies in the same folder.
        write("mainlib.msp", "Name: Acetic acid\nMolFile: acetic.mol\nNum Peaks: 3\n43 999\n45 900\n60 800\n\n"
                             "Name: Damaged\nNum Peaks: 2\n1 x\n\n"
                             "Name: Propanol\nNum Peaks: 2\n31 999\n59 100\n\n");
        // A setting of the machine and not of the fixture, so TearDown() has to empty it again for
        // the tests that follow.
        ASSERT_TRUE(Environment::SetMachineValue(QString::fromLatin1(OutsideLibrary::kSettingKey), folder + "/mainlib.msp"));

        // A result of two peaks, the first selected, without hits of its own.
        std::unique_ptr<Chrom2D> chrom(StoreChrom("MS TIC"));
        auto result = std::make_unique<ResultPDA>();
        result->resultType = Result::kPdaResultType;
        result->chromId = chrom->id;
        result->injId = chrom->injId;
        result->channel = chrom->channel;
        for (double time : {0.5, 0.8}) {
            Peak peak;
            // Peak numbers start at 1, while m_nSelPeak counts from 0: the selected index 0 is
            // peak number 1.
            peak.number = int(result->peaks.size()) + 1;
            peak.retentionTime = time;
            result->peaks.push_back(peak);
        }
        // Kept because release() gives the object away with the hint, and the entry made for it is
        // then found by this pointer.
        Result* stored = result.get();
        doc->UpdateAllViews(nullptr, reviewhint::kResultFetched, result.release());
        entry = doc->m_entries.EntryOf(stored);
        ASSERT_TRUE(entry);
        doc->m_pCurrentEntry = entry;
        entry->m_nSelPeak = 0;

        // The frame creates the view itself from this context, which ties it to the document, so
        // the hints sent later arrive there.
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(CStructPlotView);
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        // TearDown() asks the guard for the frame and destroys it only if it still exists.
        frameGuard = CWnd::Guard(frame);
        ASSERT_TRUE(frame->Create(nullptr, "Structure", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr, 0, 0,
                                  &creation));
        // The view is created without its first update, which the framework normally sends when a
        // document is opened; here it has to be sent by hand.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        view = dynamic_cast<CStructPlotView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(view);
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        // After a skipped setup there may be no document, nor a frame, so each is tested before
        // use.
        if (doc != nullptr)
            doc->DropSpectra();
        if (CWnd* frame = frameGuard.get())
            frame->DestroyWindow();
        Environment::SetMachineValue(QString::fromLatin1(OutsideLibrary::kSettingKey), QString());
        ReviewTest::TearDown();
    }
    // Truncates an existing file, so a test can replace the library that SetUp() wrote.
    void write(const char* name, const QByteArray& text)
    {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // A shown mass spectrum with the library's first compound's ions.
    void showAcid()
    {
        // The ions are those of the library's first compound and the intensities only close to its
        // own, such as 990 against 999, so the search has to match and not merely find an
        // identical spectrum.
        auto spectrum = std::make_unique<MSSpectrum>();
        spectrum->x = {43, 45, 60};
        spectrum->raw = {990, 910, 790};
        spectrum->ReCalc();
        // The record is attached before the spectrum moves into the document. Moving the
        // unique_ptr leaves the spectrum at the same address, so what was attached stays valid.
        SpectrumViewable& record = SpectrumViewable::Attach(doc.get(), *spectrum);
        record.kind = SpectrumViewable::kAtMarker;
        record.visible = 1;
        doc->m_spectra.push_back(std::move(spectrum));
    }
    void announce(uint32_t hint) { doc->UpdateAllViews(nullptr, hint); }

    QString folder;
    RvData* entry = nullptr;
    CStructPlotView* view = nullptr;
    CWnd::Guard frameGuard;
};

TEST_P(StructureViewTest, TheOutsideLibraryIsSearchedAndItsHitsStructureDrawn)
{
    std::vector<Library::Listing> listing;
    // The listing gives the file name without its extension, and the same name is used to open the
    // library.
    reviewlibraries::ListOutside(*doc, listing);
    ASSERT_EQ(listing.size(), 1u);
    EXPECT_EQ(listing[0].name, CString("mainlib"));
    EXPECT_FALSE(view->GetStructDrawable()->HasStructure());

    // Never for editing; for searching, with the damaged record counted.
    EXPECT_EQ(reviewlibraries::Open(*doc, "mainlib", true).message, IDS_LIBRARY_NOT_READ_FOR_EDITING);
    // The refusal must leave nothing open; otherwise the count of one library below would not
    // belong to the second call.
    EXPECT_TRUE(doc->m_libraries.empty());
    const reviewlibraries::Outcome opened = reviewlibraries::Open(*doc, "mainlib", false);
    EXPECT_EQ(opened.message, IDS_OUTSIDE_LIBRARY_SKIPPED);
    EXPECT_EQ(opened.number, 1);
    ASSERT_EQ(doc->m_libraries.size(), 1u);
    EXPECT_EQ(doc->m_libraries[0]->kind, Library::kOutsideKind);
    EXPECT_EQ(doc->m_libraries[0]->Count(), 2);
    EXPECT_EQ(reviewlibraries::Open(*doc, "mainlib", true).message, IDS_LIBRARY_NOT_READ_FOR_EDITING)
        << "open for searching, it does not turn to editing";
    EXPECT_EQ(doc->m_libraries[0]->openedForEditing, 0);

    showAcid();
    ASSERT_EQ(reviewlibraries::Search(*doc, 0).message, 0);
    ASSERT_FALSE(doc->m_msMatches.empty());
    EXPECT_EQ(doc->m_msMatches[0].compound, CString("Acetic acid"));
    // A reference to the view's own drawable, so the checks further down follow each change
    // without asking the view again.
    const StructDrawable& drawn = *view->GetStructDrawable();
    ASSERT_TRUE(drawn.HasStructure()) << "the search's hits reach the view";
    EXPECT_EQ(drawn.GetStructure().atoms.size(), 4u);
    EXPECT_EQ(drawn.GetStructure().bonds.size(), 3u);
    EXPECT_EQ(drawn.title, CString("Acetic acid"));

    // A selected peak outside the result's peaks, or none, shows no structure; the peak back, it shows.
    for (int selected : {2, -1}) {
        // The result has two peaks, at indexes 0 and 1. So 2 is the first index past the end and
        // -1 stands for no selection, and neither may leave the former structure on screen.
        entry->m_nSelPeak = selected;
        announce(reviewhint::kSelectedPeak);
        EXPECT_FALSE(drawn.HasStructure()) << selected;
    }
    entry->m_nSelPeak = 1;
    announce(reviewhint::kSelectedPeak);
    EXPECT_TRUE(drawn.HasStructure());
}

TEST_P(StructureViewTest, AFileTheReaderRefusesSaysWhyAndNoSettingListsNothing)
{
    // Overwrites the good library with one whose only record has no peaks, which leaves the reader
    // nothing to offer.
    write("mainlib.msp", "Name: Nothing\nNum Peaks: 0\n\n");
    const reviewlibraries::Outcome refused = reviewlibraries::Open(*doc, "mainlib", false);
    EXPECT_EQ(refused.message, IDS_OUTSIDE_LIBRARY_UNAVAILABLE);
    EXPECT_EQ(refused.name, CString("mainlib"));
    EXPECT_FALSE(refused.second.IsEmpty()) << "the reader's reason";
    EXPECT_TRUE(doc->m_libraries.empty());

    // With no file named, the same request ends in another message than with a file that cannot be
    // read, so the user can tell the two apart.
    ASSERT_TRUE(Environment::SetMachineValue(QString::fromLatin1(OutsideLibrary::kSettingKey), QString()));
    std::vector<Library::Listing> listing;
    reviewlibraries::ListOutside(*doc, listing);
    EXPECT_TRUE(listing.empty());
    EXPECT_EQ(reviewlibraries::Open(*doc, "mainlib", false).message, IDS_LIBRARY_NOT_READ);
}

TEST_P(StructureViewTest, CancellingThePropertiesChangesNothingButRemembersThePage)
{
    const COLORREF background = view->GetDrawDef()->background;
    // Starts at a value no page has, so the check for page 0 also proves that the sheet came up.
    int opened = -1;
    AfxSetModalHook([&opened](CWnd& modal) {
        auto& sheet = dynamic_cast<CPropertySheet&>(modal);
        opened = sheet.GetActiveIndex();
        // Moves to the last page before cancelling. The view has to remember the page although the
        // edits are dropped.
        sheet.SetActivePage(sheet.GetPageCount() - 1);
        sheet.EndDialog(IDCANCEL);
    });
    EXPECT_FALSE(view->EditStructProperties());
    EXPECT_EQ(opened, 0);
    const int last = view->GetLastPropertyPage();
    // With a single page the last one would be 0, and opening there again would show nothing.
    EXPECT_GT(last, 0);
    EXPECT_EQ(view->GetDrawDef()->background, background);
    EXPECT_FALSE(view->EditStructProperties());
    EXPECT_EQ(opened, last) << "the sheet opens at the page last shown";
}

// A double click opens the sheet; its Apply shows the edited look in the view at once, and Cancel then
// takes it back.
TEST_P(StructureViewTest, ApplyPreviewsTheEditedLookAndCancelTakesItBack)
{
    const COLORREF background = view->GetDrawDef()->background;
    // Flips all 24 colour bits, so the edited colour differs from the present one whatever that
    // is; white, 0x00FFFFFF, becomes 0.
    const COLORREF edited = background ^ 0x00FFFFFF;
    COLORREF previewed = background;
    AfxSetModalHook([&](CWnd& modal) {
        auto& sheet = dynamic_cast<MPreviewSheet&>(modal);
        CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
        ASSERT_TRUE(apply && apply->IsWindowEnabled());
        // Changes the definition behind the sheet directly, which spares the test the controls of
        // a certain page.
        sheet.Definition().background = edited;
        // SendMessage returns only after the command has been handled, so the view's look can be
        // read on the next line, while the sheet is still open.
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED));
        previewed = view->GetDrawDef()->background;
        EXPECT_TRUE(apply->IsWindowEnabled()) << "another Apply may follow";
        sheet.EndDialog(IDCANCEL);
    });
    // The sheet runs inside this call and is closed when it returns. The colour noted in the hook
    // is therefore the preview, and the one read afterwards is what Cancel left.
    view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 20));
    EXPECT_EQ(previewed, edited);
    EXPECT_EQ(view->GetDrawDef()->background, background);
}

KW_MODEL_BACKENDS(StructureViewTest);

} // namespace
} // namespace reviewtest
