// The validation tables hand their selection to the validation programs of the suite: studies to the
// validation manager, validation results to the validation review program. Only validation projects
// (project type 1) take part; each project's ids go to an instance of the program of their own.
#include "HandOffBusy.h"
#include "ProjectBaseTableView.h"

#include <algorithm>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/automation/SiblingDrivers.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ValTestResult.h>
#include <model/data/ViewFilter.h>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/methodtable_ids.h>
#include <resources/validation_ids.h>

namespace {

constexpr int kHandOffProjectType = 1;
// These two view types decide how studies are counted before a hand-off: the ids of 38 are the
// studies themselves, while those of 37 are validation results whose studies must be looked up.
constexpr int kHandOffStudyTable = 38;
constexpr int kHandOffOutcomeTable = 37;

// A project whose type cannot be read counts as not being a validation project, so its ids are
// dropped from the hand-off.
bool handOffValidationProject(const CString& project)
{
    int type = 0;
    return ProjectBase::GetProjectType(project, type) == 0 && type == kHandOffProjectType;
}

// The studies the validation results were judged in, each once; results without a study count none.
size_t handOffStudyCount(const Ids& validationResults)
{
    Ids studies;
    for (quint32 validationResult : validationResults) {
        quint32 study = GetNULL_IDENT();
        // A failed lookup is passed over like a result without a study, so the count covers only
        // studies that were found. Results judged in studies 5, 5 and 7 give 2.
        if (ValTestResult::GetStudyForValidationResult(validationResult, study) == 0 &&
            study != GetNULL_IDENT() && std::find(studies.begin(), studies.end(), study) == studies.end())
            studies.push_back(study);
    }
    return studies.size();
}

} // namespace

// Collects the selection into the document's list and keeps only the validation projects' entries.
// False means there is no document, or rows were selected and none of them belongs to a validation
// project; an empty list with no rows selected still returns true.
bool ProjectBaseTableView::CollectSelectedStudyIds(bool flag)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return false;
    const bool rowsSelected = HasSelectedRows(-1);
    CollectSelectedIds(flag);
    ClipBoardIdsSet& list = document->selectedIds;
    list.erase(
        std::remove_if(list.begin(), list.end(),
                       [](const ClipBoardIds& entry) { return !handOffValidationProject(entry.project); }),
        list.end());
    return !(rowsSelected && list.empty());
}

int ProjectBaseTableView::ShowSelectionInValidationCenter()
{
    return showSelectionInValidationProgram(true);
}

int ProjectBaseTableView::ShowSelectionInValidationResults()
{
    return showSelectionInValidationProgram(false);
}

// Shared by both commands. It returns 1 when the program was reached for the last project handled,
// and 0 when the call stopped early or there was no entry to hand over.
int ProjectBaseTableView::showSelectionInValidationProgram(bool center)
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr || ProjectContext::Current() == nullptr)
        return 0;
    // Held until the function returns, so a second hand-off started meanwhile finds the document
    // busy and ends here.
    const HandOffBusy busy(document);
    if (!busy)
        return 0;
    const kw::res::StringId title = center ? IDS_VALIDATION_CENTER_TITLE : IDS_VALIDATION_RESULTS_TITLE;
    CollectSelectedStudyIds(false);
    // With nothing left to hand over, HandOffWithoutObjects decides whether to go on.
    if (document->selectedIds.empty() && !HandOffWithoutObjects(title, false))
        return 0;
    // The loop runs over a copy, so changes to the document's list during the calls cannot disturb
    // it.
    const ClipBoardIdsSet selection = document->selectedIds;
    if (center && !selection.empty()) {
        // The manager works on one study at a time.
        bool several = selection.size() > 1;
        if (!several && m_viewType == kHandOffStudyTable)
            several = selection.front().ids.size() > 1;
        if (!several && m_viewType == kHandOffOutcomeTable) {
            // The study lookup runs with the selection's project as the current one, and
            // GoBackToCorlinth must follow on the same path before anything else happens.
            document->SwitchToProject(selection.front().project, 1);
            several = handOffStudyCount(selection.front().ids) > 1;
            document->GoBackToCorlinth(1);
        }
        if (several) {
            AfxMessageBox(IDS_VALIDATION_ONE_STUDY, MB_OK);
            return 0;
        }
    }
    CWaitCursor wait;
    const std::int32_t kind = ViewFilter::ViewFilterTypeToDbClass(m_viewType);
    bool reached = false;
    for (const ClipBoardIds& entry : selection) {
        // Every switch is paired with the GoBackToCorlinth at the end of the pass, which also runs
        // when the program was not reached.
        document->SwitchToProject(entry.project, 1);
        const automation::IdList ids(entry.ids.begin(), entry.ids.end());
        const SiblingCall call{.program = center ? "Harlind" : "Morrant",
                               .project = entry.project,
                               .projectAsGiven = true,
                               .failureTitle = title,
                               .titleId = title.value,
                               .newInstance = true};
        if (center) {
            automation::IValidationCenter manager;
            // Overwritten on each pass: if the first of two projects fails and the second
            // succeeds, the result is 1.
            reached = ConnectSibling(call, manager);
            if (reached) {
                // The ids are passed before the window is made visible, and neither call is made
                // without a connection.
                manager.ValCtrData(kind, ids);
                manager.SetVisible(true);
            }
        } else {
            automation::IValidationResult review;
            reached = ConnectSibling(call, review);
            if (reached) {
                review.ValResultData(kind, ids);
                review.SetVisible(true);
            }
        }
        document->GoBackToCorlinth(1);
    }
    return reached ? 1 : 0;
}
