// Storing the review's method set (commands 22994 and 22995): refused with a message that says which kind
// of line is at fault, the set left modified, while a line or an expected-mass line names a processing
// method that is not stored; stored under the name the user gives once every line names a stored method,
// the set's own untitled method name dropped on the way.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/MethSet.h>
#include <resources/Resources.h>
#include <resources/methoddlg_ids.h>
#include <resources/reviewsave_ids.h>
#include <review/ReviewHints.h>

namespace reviewtest {
namespace {

constexpr int kMethodSetKind = 4;

// Each test starts with a logged-on admin, a reset method set, an untitled current method and one
// stored method "M", so a line can name either a stored or an untitled method.
class SaveMethodSetTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // checked here before the members it prepares are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        // The name dialog is recognised first; any other modal is cast to a message box without a
        // check, so a test that opens another kind of dialog needs its own branch before that
        // cast.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
                names->SetDlgItemText(IDC_METHOD_NAME, "Weekly set");
                names->OnOK();
                return;
            }
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        doc->ResetMethodSetAndMethod();
        ASSERT_NE(doc->m_pMethSet, nullptr);
        ASSERT_TRUE(ReviewDoc::IsUntitledMethodName(doc->m_pProcMeth->GetName()));
        std::unique_ptr<ProcMeth> stored = ProcMeth::Make(1);
        stored->SetName("M");
        ASSERT_EQ(stored->Store("admin"), 0);
    }
    // The hook captures this fixture, so it goes first. The base TearDown still runs with the
    // context current, and the current pointer is cleared before the context is destroyed, so it
    // does not dangle.
    void TearDown() override
    {
        AfxSetModalHook({});
        ReviewTest::TearDown();
        ProjectContext::SetCurrent(nullptr);
        context.reset();
    }

    std::unique_ptr<ProjectContext> context;
    std::vector<CString> messages;
};

TEST_P(SaveMethodSetTest, RefusedWhileALineNamesAnUntitledMethodThenStoredUnderTheNameGiven)
{
    MethSet& set = *doc->m_pMethSet;
    const CString untitled = doc->m_pProcMeth->GetName();
    const CString forLines = Resources::string(IDS_METHOD_SET_NAMES_UNTITLED);
    const CString forMassLines = Resources::string(IDS_METHOD_SET_MASS_LINE_UNTITLED);
    struct Case
    {
        const char* what;
        std::vector<MethSetLine> lines, massLines;
        // True puts the untitled name in the set's own method name as well; false leaves that name
        // empty, so the lines alone cause the refusal.
        bool ownNameUntitled;
        CString told;
    };
    // The last row holds both faults and expects the ordinary line's message, which fixes the
    // order: ordinary lines are reported ahead of expected-mass lines.
    const Case cases[] = {
        {"a line", {{"UV", "M"}, {"UV 2", untitled}}, {}, true, forLines},
        {"no line, the set's own name", {}, {}, true, forLines},
        {"an expected-mass line", {{"UV", "M"}}, {{"m/z 180", untitled}}, false, forMassLines},
        {"both kinds", {{"UV", untitled}}, {{"m/z 180", untitled}}, false, forMassLines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set.lines = c.lines;
        set.secondLines = c.massLines;
        set.defaultProcMethName = c.ownNameUntitled ? untitled : CString();
        // Set again for each case, so the 1 checked after the command shows that the refused save
        // did not clear it.
        doc->m_bMethSetModified = 1;
        messages.clear();
        ASSERT_TRUE(Enabled(ID_SAVE_METHOD_SET_AS));
        Run(ID_SAVE_METHOD_SET_AS);
        EXPECT_EQ(messages, std::vector<CString>{c.told});
        EXPECT_TRUE(ModelDb::IsNull(Method::IdFromName("Weekly set", kMethodSetKind)));
        EXPECT_EQ(doc->m_bMethSetModified, 1);
    }
    set.secondLines.clear();
    // "UV 2" still names the untitled method here, so the set's own name is seen to be dropped
    // before the lines are all in order.
    set.lines = {{"UV", "M"}, {"UV 2", untitled}};
    set.defaultProcMethName = untitled;
    Run(ID_SAVE_METHOD_SET_AS);
    EXPECT_TRUE(set.defaultProcMethName.IsEmpty()) << "the set's own untitled name goes, its lines stay";

    // The line follows the stored method: now the set is stored.
    set.lines[1].procMethName = "M";
    // Emptied just before the save that succeeds, so the single hint and the absence of messages
    // below belong to that save.
    recorder->seen.clear();
    messages.clear();
    Run(ID_SAVE_METHOD_SET_AS);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(ModelDb::IsNull(Method::IdFromName("Weekly set", kMethodSetKind)));
    EXPECT_EQ(set.GetName(), CString("Weekly set"));
    EXPECT_EQ(doc->m_bMethSetModified, 0);
    EXPECT_EQ(recorder->HintsAmong({reviewhint::kMethodSetSaved.code}),
              std::vector<uint32_t>{reviewhint::kMethodSetSaved.code});
    EXPECT_FALSE(Enabled(ID_SAVE_METHOD_SET)) << "nothing left to save";
}

} // namespace

KW_MODEL_BACKENDS(SaveMethodSetTest);

} // namespace reviewtest
