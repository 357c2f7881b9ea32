// The result audit viewer on a review: the loaded results kept in step with the review (an unsaved result
// under its chromatogram id), a result chosen in the viewer chosen in the review, the trail page limited
// by the from date, the viewer opened once per review, and its layout kept and forgotten.
#include "ReviewTestSupport.h"

#include <audit/results/AuditTableSort.h>
#include <audit/results/ResultAuditView.h>
#include <audit/results/ResultTrailTab.h>
#include <audit/results/ResultTrailsTabCtrl.h>
#include <base/data/AuditorBase.h>
#include <base/data/Password.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CDateTimeCtrl.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/Resources.h>
#include <resources/audit_ids.h>
#include <resources/review_ids.h>
#include <resources/vfedit_ids.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/views/Chan2DTableView.h>
#include <review/views/ChannelTabWnd.h>
#include <tests/base-data/TestDatabase.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

class ResultAuditViewTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Password::SetHashLimits(Password::HashLimits::Minimum);
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            asked.push_back(box.GetText());
            box.Answer(IDOK);
        });
        ReviewDoc::openResultAudit = [](ReviewDoc& review) -> CWnd* { return ResultAuditView::Open(review); };
        first = AnnouncePlain("UV 1");
        second = AnnouncePlain("UV 2");
        doc->m_eLoadedClass = ReviewDoc::kLoadedResults;
        doc->m_loadedIds = Ids{first->m_pResult->id, second->m_pResult->id};
        doc->m_loadedResultIds = doc->m_loadedIds;
        doc->m_pCurrentEntry = first;
    }
    void TearDown() override
    {
        closeViewer();
        if (CWnd* frame = tabsFrame.get())
            frame->DestroyWindow();
        ReviewDoc::openResultAudit = nullptr;
        AfxSetModalHook({});
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        ReviewTest::TearDown();
    }
    ResultAuditView* viewer() const { return dynamic_cast<ResultAuditView*>(doc->GetAuditView()); }
    void closeViewer()
    {
        if (ResultAuditView* view = viewer())
            view->GetParentFrame()->DestroyWindow();
    }
    std::vector<quint32> listedKeys() const
    {
        std::vector<quint32> keys;
        TableControl* table = viewer()->ResultsTable();
        for (int row = 0; row < table->Table().NumRows(); ++row)
            keys.push_back(static_cast<const CheckedResult*>(table->Table().GetRow(row))->Key());
        return keys;
    }
    quint32 selectedKey() const
    {
        TableControl* table = viewer()->ResultsTable();
        const std::vector<int> rows = table->Table().GetSelectedRows();
        return rows.size() == 1 ? static_cast<const CheckedResult*>(table->Table().GetRow(rows[0]))->Key() : 0;
    }
    ResultTrailTab* trailPage() const { return dynamic_cast<ResultTrailTab*>(viewer()->Tabs()->Page(0)); }
    // The channel tables in a frame of their own, as the review window holds them.
    void openChannelTables()
    {
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(ChannelTabWnd);
        creation.m_pCurrentDoc = doc.get();
        auto* frame = new CFrameWnd;
        tabsFrame = CWnd::Guard(frame);
        ASSERT_TRUE(frame->Create(nullptr, "Tabs", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400), nullptr, 0, 0,
                                  &creation));
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    }
    void typeFromDate(const OraDate& date)
    {
        auto* control = dynamic_cast<CDateTimeCtrl*>(viewer()->GetDlgItem(IDC_RESULT_AUDIT_FROM));
        ASSERT_NE(control, nullptr);
        control->SetWindowText(date.ShortDateText());
    }

    std::unique_ptr<ProjectContext> context;
    CWnd::Guard tabsFrame;
    std::vector<CString> asked;
    RvData* first = nullptr;
    RvData* second = nullptr;
};

TEST_P(ResultAuditViewTest, TheViewerOpensOncePerReview)
{
    EXPECT_TRUE(Enabled(ID_SHOW_RESULT_AUDIT));
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_FALSE(Enabled(ID_SHOW_RESULT_AUDIT)) << "the item is off while the viewer is open";
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Resources::string(IDS_WINDOW_ALREADY_OPEN));

    closeViewer();
    EXPECT_EQ(doc->GetAuditView(), nullptr) << "the review forgets a closed viewer";
    EXPECT_TRUE(Enabled(ID_SHOW_RESULT_AUDIT));
    doc->m_loadedResultIds.clear();
    EXPECT_FALSE(Enabled(ID_SHOW_RESULT_AUDIT)) << "nothing loaded, nothing to audit";
}

TEST_P(ResultAuditViewTest, AnUnsavedResultStandsInForTheStoredOneOfItsChromatogram)
{
    const quint32 firstId = first->m_pResult->id;
    const quint32 secondId = second->m_pResult->id;
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(listedKeys(), (std::vector<quint32>{firstId, secondId}));
    EXPECT_EQ(selectedKey(), firstId) << "the current result's row is selected";

    // Loading again for the same current result keeps the very rows.
    const CheckedResult* before = viewer()->Checked()[0].get();
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, first);
    EXPECT_EQ(viewer()->Checked()[0].get(), before);

    // The first result processed again and not stored: it is listed under its chromatogram id.
    first->m_pResult->previousId = firstId;
    first->m_pResult->id = GetNULL_IDENT();
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, first);
    const quint32 chrom = first->m_pResult->chromId;
    EXPECT_EQ(listedKeys(), (std::vector<quint32>{chrom, secondId}));
    EXPECT_EQ(selectedKey(), chrom);
}

TEST_P(ResultAuditViewTest, AResultChosenInTheViewerBecomesTheReviewsCurrentOne)
{
    openChannelTables();
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    TableControl* table = viewer()->ResultsTable();
    int row = -1;
    for (int i = 0; i < table->Table().NumRows(); ++i)
        if (static_cast<const CheckedResult*>(table->Table().GetRow(i))->Key() == second->m_pResult->id)
            row = i;
    ASSERT_GE(row, 0);
    table->Table().ClearSelected(false);
    table->Table().SelectRow(nullptr, row, true);
    EXPECT_EQ(doc->m_pCurrentEntry, second);
    EXPECT_EQ(selectedKey(), second->m_pResult->id) << "the viewer follows the review's current result";
}

TEST_P(ResultAuditViewTest, TheTrailPageListsTheRecordsOnOrAfterTheFromDate)
{
    ASSERT_EQ(AuditorBase::CreateKeyed(60, AuditorBase::MakeResultRecordKey(first->m_pResult->id), "stored"), 0);
    ASSERT_EQ(AuditorBase::CreateKeyed(60, AuditorBase::MakeResultRecordKey(second->m_pResult->id), "other"), 0);
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    ASSERT_NE(trailPage(), nullptr);
    CRect page, tabs;
    trailPage()->GetWindowRect(&page);
    viewer()->Tabs()->GetWindowRect(&tabs);
    EXPECT_GT(page.Width(), tabs.Width() / 2) << "the page fills the room below the tabs";
    EXPECT_GT(page.Height(), 40);
    EXPECT_TRUE(trailPage()->IsWindowVisible());
    ASSERT_EQ(trailPage()->Trails().size(), 1u);
    EXPECT_EQ(trailPage()->Trails()[0].object, CString("stored"));
    EXPECT_EQ(trailPage()->Table()->Table().NumRows(), 1);

    OraDate tomorrow = OraDate::GetCurrentDateTime(CString());
    tomorrow.AddDays(1);
    typeFromDate(tomorrow);
    viewer()->ApplyDate();
    EXPECT_TRUE(trailPage()->Trails().empty());
    EXPECT_EQ(trailPage()->Table()->Table().NumRows(), 0);
}

TEST_P(ResultAuditViewTest, TheStoredLayoutKeepsTheFromDateAndResetForgetsIt)
{
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    const OraDate byDefault = viewer()->Tabs()->FromDate();
    EXPECT_EQ(byDefault.DateTime().date(), QDate::currentDate().addMonths(-3));
    const OraDate chosen(QDateTime(QDate(2020, 3, 4), QTime(0, 0)));
    typeFromDate(chosen);
    viewer()->ApplyDate();
    ASSERT_EQ(viewer()->StoreLayout(), 0);

    closeViewer();
    Run(ID_SHOW_RESULT_AUDIT);
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->Tabs()->FromDate().DateTime().date(), QDate(2020, 3, 4));

    viewer()->ResetLayout();
    EXPECT_EQ(viewer()->Tabs()->FromDate().DateTime().date(), QDate::currentDate().addMonths(-3));
    EXPECT_EQ(Pref::FetchPref(ResultAuditView::kLayoutOwner, ResultAuditView::kLayoutName), nullptr);
    EXPECT_EQ(listedKeys().size(), 2u) << "the results stay listed";
}

KW_MODEL_BACKENDS(ResultAuditViewTest);

TEST(AuditTableSortTest, VialTextsSortByValueAndLongTextsSafely)
{
    EXPECT_LT(AuditTableSort::CompareVialTexts("9", "10"), 0);
    EXPECT_LT(AuditTableSort::CompareVialTexts("10", "100.5"), 0);
    EXPECT_LT(AuditTableSort::CompareVialTexts("9.5", "10"), 0) << "numbers by value, not by length";
    EXPECT_EQ(AuditTableSort::CompareVialTexts("7", " 7"), 0);
    EXPECT_LT(AuditTableSort::CompareVialTexts("A,1", "1:A,10"), 0) << "texts right-aligned: shorter first";
    const CString longer(std::string(40, '9').c_str());
    EXPECT_GT(AuditTableSort::CompareVialTexts(longer, "100.5"), 0);
    EXPECT_LT(AuditTableSort::CompareVialTexts(CString(std::string(40, 'A').c_str()),
                                               CString(std::string(41, 'A').c_str())),
              0);

    struct Vial
    {
        CString text;
    };
    FieldDef field(AuditTableSort::kVialField, FieldTypeCString, 0, 40, 0, 0.0, 0.0, true, 0, 0, "", "");
    Vial a{"100.5"}, b{"9"}, c{"10"}, d{"9"};
    std::vector<Vial*> rows{&a, &b, &c, &d};
    AuditTableSort::Sort(rows, field, false);
    EXPECT_EQ(rows, (std::vector<Vial*>{&b, &d, &c, &a})) << "equal values keep their order";
    AuditTableSort::Sort(rows, field, true);
    EXPECT_EQ(rows, (std::vector<Vial*>{&a, &c, &b, &d}));

    EXPECT_TRUE(AuditTableSort::MaySort(0, 2));
    EXPECT_FALSE(AuditTableSort::MaySort(0, 1)) << "one row does not sort";
    for (unsigned flag : {2u, 4u, 8u})
        EXPECT_FALSE(AuditTableSort::MaySort(flag, 5));
    EXPECT_TRUE(AuditTableSort::MaySort(1, 5));
}

} // namespace
} // namespace reviewtest
