// The review's spectral libraries: a new library is audited and open for editing, the shown spectra
// go into it with an audit each, and it opens again with its spectra listed and hidden; a search needs
// exactly one shown spectrum and shows the best hit first with its value; the eleventh library is
// refused; deleting closes it and removes it from the project. Each spectrum added is asked about in the
// add dialog until the user adds all at once. The match table lists the last search's
// hits for PDA data only, and forgets them when the current entry changes.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SysObjSignOff.h>
#include <cmath>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/UVSpectrum.h>
#include <resources/Resources.h>
#include <resources/reviewlibraries_ids.h>
#include <resources/reviewspectra_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewHints.h>
#include <review/spectra/MatchTableView.h>
#include <review/spectra/ReviewLibraries.h>
#include <review/spectra/SpectrumViewable.h>
#include <review/views/SpectrumAddToLibDlg.h>
#include <tests/support/SignatureChecks.h>

namespace reviewtest {
namespace {

using reviewlibraries::Outcome;

class ReviewLibrariesTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        auto* pda = new Chrom3DPDA;
        pda->id = 4545;
        pda->channel = "PDA";
        pda->sampleInterval = 0.1;
        pda->wavelengthStart = 200.0;
        pda->wavelengthStep = 2.0;
        pda->wavelengthCount = 50;
        pda->values.assign(50 * 10, 0.0);
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, pda, true));
        doc->m_pCurrentEntry = doc->FillSpareEntry(pda, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (doc != nullptr) {
            doc->DropSpectra();
            if (matchTable != nullptr)
                doc->RemoveView(matchTable);
        }
        parent.DestroyWindow();
        ReviewTest::TearDown();
    }

    // A shown UV spectrum with a band at `centre` nm, as the review lists one taken at a marker.
    Spectrum& addShown(const char* name, double centre)
    {
        auto spectrum = std::make_unique<UVSpectrum>();
        spectrum->name = name;
        for (int w = 0; w < 50; ++w) {
            spectrum->x.push_back(200.0 + 2.0 * w);
            const double d = (spectrum->x.back() - centre) / 15.0;
            spectrum->raw.push_back(std::exp(-0.5 * d * d));
        }
        spectrum->ReCalc();
        SpectrumViewable& record = SpectrumViewable::Attach(doc.get(), *spectrum);
        record.kind = SpectrumViewable::kAtMarker;
        record.visible = 1;
        doc->m_spectra.push_back(std::move(spectrum));
        return *doc->m_spectra.back();
    }
    void hideAll()
    {
        for (const auto& spectrum : doc->m_spectra)
            SpectrumViewable::Of(spectrum.get())->visible = 0;
    }
    qint64 audits(int action)
    {
        SqlCursor cursor;
        EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a"), {{"a", action}}),
                  0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }
    int kindCount(int kind, bool shown)
    {
        int n = 0;
        for (const auto& spectrum : doc->m_spectra)
            if (const SpectrumViewable* r = SpectrumViewable::Of(spectrum.get()); r->kind == kind && (r->visible != 0) == shown)
                ++n;
        return n;
    }
    MatchTableView& openMatchTable()
    {
        EXPECT_TRUE(parent.CreateEx(0, nullptr, "review", WS_OVERLAPPEDWINDOW, 0, 0, 600, 300, nullptr, 0));
        matchTable = new MatchTableView;
        doc->AddView(matchTable);
        EXPECT_TRUE(matchTable->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 300), &parent, 1));
        matchTable->OnInitialUpdate();
        return *matchTable;
    }
    // Three library spectra, the one equal to the shown spectrum second, searched for.
    void searchThreeBands()
    {
        ASSERT_EQ(reviewlibraries::Make(*doc, "L", "").message, 0);
        addShown("Band 230", 230.0);
        addShown("Band 260", 260.0);
        addShown("Band 290", 290.0);
        SysObjSignOff unsigned_;
        ASSERT_EQ(reviewlibraries::AddShown(*doc, 0, unsigned_).message, 0);
        ASSERT_EQ(reviewlibraries::Open(*doc, "L", false).message, 0);
        doc->m_pSearchParams->m_uvSearch.matchThreshold = 0.0;
        hideAll();
        SpectrumViewable::Of(doc->m_spectra[1].get())->visible = 1;
        ASSERT_EQ(reviewlibraries::Search(*doc, 0).message, 0);
    }

    CWnd parent;
    MatchTableView* matchTable = nullptr;
};

TEST_P(ReviewLibrariesTest, ANewLibraryTakesTheShownSpectraAndOpensAgainWithThemHidden)
{
    ASSERT_EQ(reviewlibraries::Make(*doc, "L", "two bands").message, 0);
    EXPECT_EQ(audits(reviewlibraries::kAuditLibraryMade), 1);
    ASSERT_EQ(doc->m_libraries.size(), 1u);
    EXPECT_EQ(doc->m_libraries[0]->openedForEditing, 1);
    EXPECT_EQ(reviewlibraries::Make(*doc, "L", "").message, IDS_LIBRARY_NOT_STORED) << "a taken name stays taken";

    addShown("Band 240", 240.0);
    addShown("Band 280", 280.0);
    SysObjSignOff reason;
    reason.PutATComment("reason");
    ASSERT_EQ(reviewlibraries::AddShown(*doc, 0, reason).message, 0);
    EXPECT_EQ(audits(reviewlibraries::kAuditSpectrumAdded), 2);
    EXPECT_EQ(doc->m_libraries[0]->Count(), 2);
    EXPECT_EQ(kindCount(SpectrumViewable::kLibrary, false), 2) << "listed in the review, not shown";

    reviewlibraries::Close(*doc, 0, true);
    EXPECT_TRUE(doc->m_libraries.empty());
    EXPECT_EQ(kindCount(SpectrumViewable::kLibrary, false), 0);
    ASSERT_EQ(reviewlibraries::Open(*doc, "L", true).message, 0);
    EXPECT_EQ(kindCount(SpectrumViewable::kLibrary, false), 2);
    EXPECT_EQ(reviewlibraries::Open(*doc, "L", true).message, IDS_LIBRARY_OPEN_FOR_EDITING);

    // Opening it for searching takes its spectra out of the review and keeps it open.
    ASSERT_EQ(reviewlibraries::Open(*doc, "L", false).message, 0);
    EXPECT_EQ(kindCount(SpectrumViewable::kLibrary, false), 0);
    EXPECT_EQ(doc->m_libraries.size(), 1u);

    ASSERT_EQ(reviewlibraries::Delete(*doc, "L").message, 0);
    EXPECT_TRUE(doc->m_libraries.empty());
    EXPECT_EQ(Count("SPECLIB"), 0);
    EXPECT_EQ(Count("SPECLIB_ENTRY"), 0);
}

// Spectra added under one signature are each signed by a row naming their new library entry, stored with
// the entry; an entry the database refuses leaves no signature.
TEST_P(ReviewLibrariesTest, EachAddedSpectrumIsSignedWithItsEntry)
{
    ProjectContext context(m_location);
    const signaturetest::SignedIn signedIn(context, "admin", testdb::kAdminPassword);
    ASSERT_TRUE(signedIn.ok);
    ASSERT_EQ(reviewlibraries::Make(*doc, "L", "").message, 0);
    addShown("Band 240", 240.0);
    addShown("Band 280", 280.0);
    SysObjSignOff signOff;
    ASSERT_EQ(signOff.PromptForSignoffIfNeeded(4, 20), 0);
    ASSERT_EQ(reviewlibraries::AddShown(*doc, 0, signOff).message, 0);
    ASSERT_EQ(doc->m_libraries[0]->Count(), 2);
    for (const auto& entry : doc->m_libraries[0]->spectra)
        EXPECT_EQ(signaturetest::SignaturesNaming(entry->libraryEntryId), 1);

    addShown("Band 300", 300.0);
    SqlCursor cursor(true);
    ASSERT_EQ(cursor.Execute(QStringLiteral("ALTER TABLE SPECLIB_ENTRY RENAME TO SPECLIB_ENTRY_AWAY")), 0);
    EXPECT_EQ(reviewlibraries::AddShown(*doc, 0, signOff).message, IDS_LIBRARY_SPECTRUM_NOT_ADDED);
    ASSERT_EQ(cursor.Execute(QStringLiteral("ALTER TABLE SPECLIB_ENTRY_AWAY RENAME TO SPECLIB_ENTRY")), 0);
    EXPECT_EQ(signaturetest::SignaturesNaming(0, -1), 2);
    EXPECT_EQ(doc->m_libraries[0]->Count(), 2);
}

TEST_P(ReviewLibrariesTest, ASearchNeedsOneShownSpectrumAndShowsTheBestHitFirst)
{
    ASSERT_EQ(reviewlibraries::Make(*doc, "L", "").message, 0);
    addShown("Band 230", 230.0);
    addShown("Band 260", 260.0);
    addShown("Band 290", 290.0);
    SysObjSignOff unsigned_;
    ASSERT_EQ(reviewlibraries::AddShown(*doc, 0, unsigned_).message, 0);
    ASSERT_EQ(reviewlibraries::Open(*doc, "L", false).message, 0);
    doc->m_pSearchParams->m_uvSearch.matchThreshold = 0.0;

    EXPECT_EQ(reviewlibraries::Search(*doc, 0).message, IDS_LIBRARY_SPECTRA_SHOWN);
    hideAll();
    EXPECT_EQ(reviewlibraries::Search(*doc, 0).message, IDS_LIBRARY_NO_SPECTRUM_SHOWN);

    SpectrumViewable::Of(doc->m_spectra[1].get())->visible = 1; // the same as library entry 2
    ASSERT_EQ(reviewlibraries::Search(*doc, 0).message, 0);
    ASSERT_FALSE(doc->m_uvMatches.empty());
    EXPECT_EQ(doc->m_uvMatches[0].name, CString("Band 260"));
    EXPECT_EQ(doc->m_uvMatches[0].entryId, doc->m_libraries[0]->spectra[1]->libraryEntryId);
    const SpectrumViewable* best = nullptr;
    for (const auto& spectrum : doc->m_spectra)
        if (const SpectrumViewable* r = SpectrumViewable::Of(spectrum.get()); r->kind == SpectrumViewable::kLibraryHit && r->hitNumber == 1)
            best = r;
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(best->visible, 1);
    EXPECT_NEAR(best->uvHitValue, 0.0, 1e-4) << "the contrast angle of the same spectrum";
    EXPECT_EQ(best->GetLabel(), Resources::format(IDS_SPECTRUM_UV_HIT, 1, best->uvHitValue));

    // A new search replaces the hits.
    const int hits = kindCount(SpectrumViewable::kLibraryHit, true);
    hideAll();
    SpectrumViewable::Of(doc->m_spectra[1].get())->visible = 1;
    ASSERT_EQ(reviewlibraries::Search(*doc, 0).message, 0);
    EXPECT_EQ(kindCount(SpectrumViewable::kLibraryHit, true), hits);
}

TEST_P(ReviewLibrariesTest, TheMatchTableListsTheSearchsHitsUntilTheEntryChanges)
{
    MatchTableView& table = openMatchTable();
    EXPECT_EQ(table.Table().NumRows(), 0);
    ASSERT_NO_FATAL_FAILURE(searchThreeBands());
    ASSERT_EQ(table.Table().NumRows(), int(doc->m_uvMatches.size()));
    EXPECT_EQ(table.Table().GetRow(0), static_cast<void*>(&doc->m_uvMatches[0])) << "the best hit first";
    EXPECT_NE(table.Table().GetFields().GetDef(31571), nullptr) << "UV hit columns";

    // The kind of the current data picks the hits; there are no MS hits, and other data has none.
    Chrom3D* data = doc->CurrentData3D();
    ASSERT_NE(data, nullptr);
    for (const auto& [kind, rows] : {std::pair{int(ChromDB::kMS), 0}, std::pair{int(ChromDB::k2D), 0},
                                     std::pair{int(ChromDB::kPDA), int(doc->m_uvMatches.size())}}) {
        data->dataType = kind;
        doc->UpdateAllViews(nullptr, reviewhint::kLibraryMatches);
        EXPECT_EQ(table.GetKind(), kind);
        EXPECT_EQ(table.Table().NumRows(), rows) << "kind " << kind;
    }

    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, doc->m_pCurrentEntry);
    EXPECT_EQ(table.Table().NumRows(), 0);
    EXPECT_TRUE(doc->m_uvMatches.empty()) << "the hits go with the entry they were searched for";
}

TEST_P(ReviewLibrariesTest, TheEleventhLibraryIsRefused)
{
    for (int i = 0; i < reviewlibraries::kMaxOpen; ++i)
        ASSERT_EQ(reviewlibraries::Make(*doc, CString(("Library " + std::to_string(i)).c_str()), "").message, 0);
    EXPECT_EQ(reviewlibraries::Make(*doc, "One more", "").message, IDS_LIBRARIES_ALL_OPEN);
    reviewlibraries::Close(*doc, 9, true);
    EXPECT_EQ(reviewlibraries::Open(*doc, "Library 9", false).message, IDS_LIBRARY_EMPTY);
    EXPECT_EQ(reviewlibraries::Open(*doc, "Library 9", false).message, IDS_LIBRARY_OPEN_FOR_SEARCHING);
    EXPECT_EQ(Count("SPECLIB"), reviewlibraries::kMaxOpen);
}

// Each shown spectrum is asked about: a spectrum left out is not added, a confirmed one takes the name
// given, and "add all" adds the rest without asking, a name the library holds replacing its spectrum in
// its place in the review. Nothing confirmed and nothing added says no spectrum was chosen.
TEST_P(ReviewLibrariesTest, EachShownSpectrumIsAskedAboutUntilAllAreAddedAtOnce)
{
    ASSERT_EQ(reviewlibraries::Make(*doc, "L", "").message, 0);
    addShown("Band 240", 240.0);
    addShown("Band 260", 260.0);
    addShown("Band 280", 280.0);
    SysObjSignOff signOff;
    std::vector<CString> asked;
    const auto answering = [&asked](std::vector<int> answers) {
        return [&asked, answers](Spectrum& copy, const Spectrum& listed) {
            asked.push_back(listed.name);
            const int answer = answers[asked.size() - 1];
            if (answer == IDOK)
                copy.name = "Renamed " + listed.name;
            return answer;
        };
    };
    EXPECT_EQ(reviewlibraries::AddShown(*doc, 0, signOff, answering({IDCANCEL, IDCANCEL, IDCANCEL})).message,
              IDS_LIBRARY_NOTHING_CHOSEN);
    EXPECT_EQ(doc->m_libraries[0]->Count(), 0);
    EXPECT_EQ(audits(reviewlibraries::kAuditSpectrumAdded), 0);

    asked.clear();
    ASSERT_EQ(
        reviewlibraries::AddShown(*doc, 0, signOff, answering({IDCANCEL, IDOK, reviewlibraries::kAddAll}))
            .message,
        0);
    EXPECT_EQ(asked.size(), 3u);
    const Library& library = *doc->m_libraries[0];
    ASSERT_EQ(library.Count(), 2);
    EXPECT_EQ(library.spectra[0]->name, CString("Renamed Band 260"));
    EXPECT_EQ(library.spectra[1]->name, CString("Band 280"));
    EXPECT_EQ(audits(reviewlibraries::kAuditSpectrumAdded), 2);

    // Add all on the first question: the others are not asked about; "Band 280" replaces the library's,
    // which keeps its place in the review list.
    const auto placeOf = [this](const CString& name) {
        for (int i = 0; i < int(doc->m_spectra.size()); ++i)
            if (const SpectrumViewable* r = SpectrumViewable::Of(doc->m_spectra[std::size_t(i)].get());
                r->kind == SpectrumViewable::kLibrary && doc->m_spectra[std::size_t(i)]->name == name)
                return i;
        return -1;
    };
    const int before = placeOf("Band 280");
    ASSERT_GE(before, 0);
    asked.clear();
    ASSERT_EQ(reviewlibraries::AddShown(*doc, 0, signOff, answering({reviewlibraries::kAddAll})).message, 0);
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(library.Count(), 4) << "Renamed Band 260, Band 240, Band 260 and the new Band 280";
    EXPECT_EQ(placeOf("Band 280"), before);
    EXPECT_EQ(kindCount(SpectrumViewable::kLibrary, false), 4);
}

// A spectrum without a name proposes its label, after its retention time when it was taken at a marker.
TEST_P(ReviewLibrariesTest, AnUnnamedSpectrumProposesItsLabelAndTime)
{
    Spectrum& marker = addShown("", 250.0);
    marker.retentionTime = 1.25;
    SpectrumViewable& record = *SpectrumViewable::Of(&marker);
    record.SetLabel("Spectrum 1");
    EXPECT_EQ(reviewlibraries::DefaultName(marker),
              CString("Spectrum 1") + Resources::format(IDS_ADD_SPECTRUM_AT_TIME, 1.25));
    record.kind = SpectrumViewable::kNamed;
    EXPECT_EQ(reviewlibraries::DefaultName(marker), CString("Spectrum 1"));
}

// The dialog refuses a name the library holds, with a warning; "Replace and Add All", once agreed to,
// keeps that name.
TEST_P(ReviewLibrariesTest, TheAddDialogRefusesATakenNameUnlessAllAreReplaced)
{
    ASSERT_EQ(reviewlibraries::Make(*doc, "L", "").message, 0);
    Spectrum& shown = addShown("Band 240", 240.0);
    SysObjSignOff signOff;
    ASSERT_EQ(reviewlibraries::AddShown(*doc, 0, signOff).message, 0);
    std::unique_ptr<Spectrum> copy = shown.Clone();
    std::vector<CString> boxes;
    int step = 0;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            boxes.push_back(box->GetText());
            box->Answer(boxes.size() == 1 ? IDOK : IDYES);
            return;
        }
        CString name;
        modal.GetDlgItemText(IDC_ADD_SPECTRUM_NAME, name);
        EXPECT_EQ(name, CString("Band 240"));
        modal.SetDlgItemText(IDC_ADD_SPECTRUM_DESCRIPTION, "second take");
        step = 1;
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        step = 2;
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ADD_SPECTRUM_ALL, BN_CLICKED));
    });
    const int answer = SpectrumAddToLibDlg(*copy, shown, *doc->m_libraries[0], 0).Ask();
    AfxSetModalHook({});
    EXPECT_EQ(step, 2) << "OK with the taken name kept the dialog open";
    EXPECT_EQ(answer, reviewlibraries::kAddAll);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_ADD_SPECTRUM_NAME_TAKEN, "Band 240", "L"));
    EXPECT_EQ(boxes[1], Resources::string(IDS_ADD_SPECTRUM_ALL_QUESTION));
    EXPECT_EQ(copy->name, CString("Band 240"));
    EXPECT_EQ(copy->description, CString("second take"));
}

KW_MODEL_BACKENDS(ReviewLibrariesTest);

} // namespace
} // namespace reviewtest
