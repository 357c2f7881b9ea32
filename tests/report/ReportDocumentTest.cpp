/*
 * Drives a report document through choosing objects, choosing a method, generating pages and
 * counting failed sign-offs, with a modal hook in the user's place. A call such as PreviewObjects
 * opens a dialog or message box, the hook answers it from the fixture's fields and notes what it
 * saw, and the test compares those notes with the document's state. Answers must be set before the
 * call that asks, because the hook reads them when the window opens. Box texts and the dialog
 * count add up over a test, so later expectations include earlier calls.
 */
#include "ReportFixture.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/ModalHook.h>
#include <report/COpenRptDlg.h>
#include <report/CRptDoc.h>
#include <resources/report_ids.h>

namespace {

// The user at the report document's questions: the method dialog is answered by `answer` (IDOK or
// IDCANCEL, after choosing `choose` when it is not -1); message boxes are noted and answered `boxAnswer`.
class ReportDocumentTest : public ReportFixture
{
protected:
    // The base may skip or fail before a project context exists, so the document is made only
    // after that check.
    void SetUp() override
    {
        ReportFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        document = std::make_unique<CRptDoc>();
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText());
                box->Answer(boxAnswer);
                return;
            }
            auto* dialog = dynamic_cast<COpenRptDlg*>(&modal);
            // A failed ASSERT inside the lambda returns from the lambda alone: the dialog stays
            // unanswered and the test body goes on.
            ASSERT_NE(dialog, nullptr);
            ++dialogs;
            startChoice = -1;
            // Turns the checked button into its offset from the first id, so the third button
            // gives 2 and none gives -1. This needs consecutive ids in the order of the
            // COpenRptDlg constants that tests compare with.
            for (int id = IDC_REPORT_CHOICE_METHOD_SET; id <= IDC_REPORT_CHOICE_CURRENT; ++id)
                if (static_cast<CButton*>(dialog->GetDlgItem(id))->GetCheck() == BST_CHECKED)
                    startChoice = id - IDC_REPORT_CHOICE_METHOD_SET;
            // Sets every button, not just the chosen one, so that exactly one ends up checked; -1
            // leaves the dialog's own preselection to be accepted.
            if (choose >= 0)
                for (int id = IDC_REPORT_CHOICE_METHOD_SET; id <= IDC_REPORT_CHOICE_CURRENT; ++id)
                    static_cast<CButton*>(dialog->GetDlgItem(id))
                        ->SetCheck(id == IDC_REPORT_CHOICE_METHOD_SET + choose ? BST_CHECKED : BST_UNCHECKED);
            // Posing as a click on OK or Cancel sends the answer through the dialog's own command
            // handling.
            dialog->SendMessage(WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it goes first; the document goes before the base
        // drops the project context. GoogleTest also calls TearDown after a skipped SetUp, when
        // the document is still null.
        AfxSetModalHook({});
        document.reset();
        ReportFixture::TearDown();
    }

    // Chromatograms of vials V1, V1, V2 acquired with method set "MS", which names report method "M".
    Ids RunOfThree()
    {
        StoreReportMethod("M", RptMethod::kEntryPerVial);
        StoreMethodSet("MS", "M");
        const quint32 v1 = Vial("1"), v2 = Vial("2");
        // A braced list is evaluated left to right, so elements 0 and 1 belong to vial 1 and
        // element 2 to vial 2.
        return {Chromatogram(Injection(v1, "MS")), Chromatogram(Injection(v1, "MS")),
                Chromatogram(Injection(v2, "MS"))};
    }

    std::unique_ptr<CRptDoc> document;
    std::vector<CString> boxes;
    int boxAnswer = IDOK;
    int answer = IDOK;
    int choose = -1;
    int dialogs = 0;
    int startChoice = -1;
};

TEST_P(ReportDocumentTest, MethodSetsReportMethodSplitsTheRunByVialAndSameIdsAskNothing)
{
    const Ids ids = RunOfThree();
    // An empty list and kind 0 both count as success without asking for a method.
    EXPECT_EQ(document->PreviewObjects({}, DbClassChromatogram), 1);
    EXPECT_EQ(document->PreviewObjects(ids, 0), 1);
    EXPECT_EQ(dialogs, 0);

    EXPECT_EQ(document->PreviewObjects(ids, DbClassChromatogram), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(startChoice, COpenRptDlg::kMethodSetMethod);
    EXPECT_EQ(document->GetMethod().GetName(), CString("M"));
    EXPECT_EQ(document->GetKind(), DbClassChromatogram);
    // Three chromatograms of two vials make two entries under kEntryPerVial.
    EXPECT_EQ(document->GetEntries().size(), 2u);
    EXPECT_GT(document->NumPages(), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    // The same three ids in another order are not a new choice: the dialog count stays at 1 and no
    // box asks about replacing them.
    const Ids reordered{ids[2], ids[0], ids[1]};
    EXPECT_EQ(document->PreviewObjects(reordered, DbClassChromatogram), 1);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_P(ReportDocumentTest, CancelledChoiceKeepsThePreviousObjects)
{
    const Ids first = RunOfThree();
    ASSERT_EQ(document->PreviewObjects(first, DbClassChromatogram), 1);
    // A copy, taken before the cancelled request, to compare with afterwards.
    const std::vector<Ids> entries = document->GetEntries();
    const Ids second{Chromatogram(Injection(Vial("9")))};
    boxAnswer = IDYES; // replace the objects shown
    answer = IDCANCEL;
    EXPECT_EQ(document->PreviewObjects(second, DbClassChromatogram), 0);
    EXPECT_EQ(document->GetObjects(), first);
    EXPECT_EQ(document->GetEntries(), entries);
    EXPECT_TRUE(document->IsIdle());
    EXPECT_FALSE(document->IsBusy());
}

TEST_P(ReportDocumentTest, BrokenOffGenerationLeavesNoPagesAndTheNextRequestGenerates)
{
    const Ids ids{Chromatogram(Injection(Vial("1")))};
    choose = COpenRptDlg::kBuiltMethod;
    // Returning false from the progress callback breaks generation off. PreviewObjects still
    // returns 1, because the objects were accepted even though no page was made.
    document->progress = [](int, int) { return false; };
    EXPECT_EQ(document->PreviewObjects(ids, DbClassChromatogram), 1);
    EXPECT_EQ(document->NumPages(), 0);
    EXPECT_TRUE(document->NeedsGeneration());
    EXPECT_TRUE(boxes.empty()) << "a break-off is not a failure";
    // Without clearing the callback, Generate would be broken off again.
    document->progress = nullptr;
    EXPECT_EQ(document->Generate(), 0);
    EXPECT_EQ(document->NumPages(), 1);
}

TEST_P(ReportDocumentTest, RefusalsLeaveTheDocumentAsItWas)
{
    ClipBoardIds list;
    list.kind = 31;
    list.ids = {1};
    EXPECT_EQ(document->SetObjectsFromClipboard(list), 0);
    EXPECT_EQ(boxes.size(), 1u);
    // The id is not stored in the fresh database, so no object remains and a second box appears.
    EXPECT_EQ(document->PreviewObjects({999999}, DbClassChromatogram), 0) << "nothing left to report";
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(document->GetObjects().empty());
    EXPECT_FALSE(COpenRptDlg::ReportMethodExists(CString(std::string(31, 'M').c_str())));
}

TEST_P(ReportDocumentTest, SignOffFailuresCountPerUser)
{
    EXPECT_EQ(document->GetFailureCount("anna"), 0);
    document->AddFailure("anna");
    document->AddFailure("anna");
    // Names differing in case are counted apart: two failures for "anna", one for "Anna".
    document->AddFailure("Anna");
    EXPECT_EQ(document->GetFailureCount("anna"), 2);
    EXPECT_EQ(document->GetFailureCount("Anna"), 1);
    // One removal clears the whole count, from 2 to 0, rather than taking one off.
    document->RemoveFailure("anna");
    EXPECT_EQ(document->GetFailureCount("anna"), 0);
}

KW_MODEL_BACKENDS(ReportDocumentTest);

} // namespace
