// Storing the review's method set (commands 22994 and 22995): refused, with the set left modified, while a
// line names a processing method that is not stored; stored under the name the user gives once every line
// names a stored method, the set's own untitled method name dropped on the way.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/MethSet.h>
#include <resources/methoddlg_ids.h>
#include <resources/reviewsave_ids.h>
#include <review/NotSaveUntitledMS.h>
#include <review/ReviewHints.h>

namespace reviewtest {
namespace {

constexpr int kMethodSetKind = 4;

class SaveMethodSetTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context = std::make_unique<ProjectContext>(m_location);
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        ProjectContext::SetCurrent(context.get());
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
                names->SetDlgItemText(IDC_METHOD_NAME, "Weekly set");
                names->OnOK();
                return;
            }
            if (auto* refusal = dynamic_cast<NotSaveUntitledMS*>(&modal)) {
                ++refusals;
                refusal->EndDialog(IDOK);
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
    void TearDown() override
    {
        AfxSetModalHook({});
        ReviewTest::TearDown();
        ProjectContext::SetCurrent(nullptr);
        context.reset();
    }

    std::unique_ptr<ProjectContext> context;
    std::vector<CString> messages;
    int refusals = 0;
};

TEST_P(SaveMethodSetTest, RefusedWhileALineNamesAnUntitledMethodThenStoredUnderTheNameGiven)
{
    MethSet& set = *doc->m_pMethSet;
    const CString untitled = doc->m_pProcMeth->GetName();
    set.defaultProcMethName = untitled;
    set.lines = {{"UV", "M"}, {"UV 2", untitled}};
    doc->m_bMethSetModified = 1;

    ASSERT_TRUE(Enabled(ID_SAVE_METHOD_SET_AS));
    Run(ID_SAVE_METHOD_SET_AS);
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(ModelDb::IsNull(Method::IdFromName("Weekly set", kMethodSetKind)));
    EXPECT_EQ(doc->m_bMethSetModified, 1);
    EXPECT_TRUE(set.defaultProcMethName.IsEmpty()) << "the set's own untitled name goes, its lines stay";

    // The line follows the stored method: now the set is stored.
    set.lines[1].procMethName = "M";
    recorder->seen.clear();
    Run(ID_SAVE_METHOD_SET_AS);
    EXPECT_EQ(refusals, 1);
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
