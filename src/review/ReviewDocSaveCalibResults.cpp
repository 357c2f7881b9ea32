// The results behind a calibration's points: which loaded standards are stored with the calibration, which
// points lose their result (stored under another method, or nowhere), asked about before anything is
// written; and the loaded results pointed at a stored calibration version afterwards.
#include "ReviewDoc.h"

#include <base/data/ProjectContext.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <processing/ResultCalibLink.h>
#include <resources/Resources.h>
#include <resources/reviewsave_ids.h>

namespace {

constexpr int kCalibResultsMethodPrivilege = 40;
constexpr int kCalibResultsStorePrivilege = 42;
constexpr int kCalibResultsSavePrivilege = 103;

bool calibResultsPrivilege(int privilege)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(privilege);
}

// The first point of each curve that rests on the result.
void detachPointsOf(std::vector<CalCurve>& curves, quint32 resultId)
{
    for (CalCurve& curve : curves) {
        for (CalPoint& point : curve.points) {
            if (point.resultId == resultId) {
                // The point is marked, not erased, and keeps its ids, which later checks still
                // read.
                point.detached = true;
                break;
            }
        }
    }
}

// A null return makes the plan skip its search by chromatogram.
quint32 chromOfPointResult(const std::vector<CalCurve>& curves, quint32 resultId)
{
    for (const CalCurve& curve : curves)
        for (const CalPoint& point : curve.points)
            if (point.resultId == resultId && !ModelDb::IsNull(point.chromId))
                return point.chromId;
    return GetNULL_IDENT();
}

void addOnce(std::vector<RvData*>& list, RvData* entry)
{
    if (std::find(list.begin(), list.end(), entry) == list.end())
        list.push_back(entry);
}

} // namespace

// Changes only the curves passed in and toStore; SaveCalibration and OnSaveCalibrationAs pass a
// copy of the curves, so a refusal (1) leaves the calibration's own as they were. On 0, each
// attached result was found stored, put in toStore or detached.
int ReviewDoc::planCalibrationResults(std::vector<CalCurve>& curves, bool saveAs,
                                      std::vector<RvData*>& toStore)
{
    if (m_pCalib == nullptr || m_pProcMeth == nullptr)
        return 1;
    Ids attached;
    for (const CalCurve& curve : curves)
        for (const CalPoint& point : curve.points)
            if (!point.detached && !ModelDb::IsNull(point.resultId))
                attached.Add(point.resultId);
    // One standard can give points on several curves. Without this the user would be asked about
    // each of them: result 12 on three curves makes one question, not three.
    attached.RemoveDuplicates();

    for (quint32 resultId : attached) {
        if (Result::FoundInDatabase(resultId)) {
            // A save-as detaches every stored result, since none can belong to the method about to
            // get its name; an ordinary save detaches only those not stored under the current
            // method.
            if (saveAs || !Result::FoundInDatabase(resultId, m_pProcMeth->GetId()))
                detachPointsOf(curves, resultId);
            continue;
        }
        int index = -1;
        if (m_entries.FindByResultId(resultId, &index)) {
            addOnce(toStore, m_entries[index]);
            continue;
        }
        if (m_entriesAside.FindByResultId(resultId, &index)) {
            addOnce(toStore, m_entriesAside[index]);
            continue;
        }
        // A point whose result is neither stored nor loaded: keeping it needs the right to settle points.
        if (!calibResultsPrivilege(kCalibResultsMethodPrivilege) && !PMModFlags::LockedAndHasPriv()) {
            AfxMessageBox(IDS_SAVE_NO_METHOD_RIGHT, MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
        const quint32 chromId = chromOfPointResult(curves, resultId);
        RvData* loaded = nullptr;
        // The same chromatogram may be loaded with a different result. The channel has to match
        // too, and an entry in m_entries wins over one kept aside.
        for (RvDatas* list : {&m_entries, &m_entriesAside}) {
            if (loaded == nullptr && !ModelDb::IsNull(chromId) && list->FindByChromDBId(chromId, &index) &&
                (*list)[index]->m_pChromDB->channel == m_pCalib->channel)
                loaded = (*list)[index];
        }
        if (loaded != nullptr) {
            AfxMessageBox(Resources::format(IDS_SAVE_POINT_RESULT_UNSAVED, int(chromId)),
                          MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
        const CString question = Resources::format(IDS_SAVE_ORPHAN_POINT, int(resultId)) +
                                 Resources::string(IDS_SAVE_ORPHAN_POINT_QUESTION);
        // Cancel is the default button, so a hasty Enter keeps the point attached and stops the
        // save.
        const int answer = AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2);
        CWinApp::DoWaitCursorStatic(0);
        if (answer != IDOK)
            return 1;
        detachPointsOf(curves, resultId);
    }

    // The changed standards that use the calibration are stored with it.
    const bool mayStore = calibResultsPrivilege(kCalibResultsStorePrivilege) &&
                          calibResultsPrivilege(kCalibResultsSavePrivilege);
    // Without both rights this pass is skipped silently and the save goes on with the standards
    // listed so far.
    for (RvDatas* list : {&m_entries, &m_entriesAside}) {
        for (int i = 0; mayStore && i < list->GetSize(); ++i) {
            RvData* entry = (*list)[i];
            RvData* main = GetMainEntry(entry, *list);
            // The tests look at the main entry but the entry itself is listed, so a changed main
            // standard brings the entries of its family along.
            if (main == nullptr || main->m_pResult == nullptr || main->m_pResult->calibId != m_pCalib->id ||
                main->m_nProcessed == 0 || !main->HasChanges() || main->m_pResult->kind != Result::kStandard)
                continue;
            bool complete = true;
            IsEntryComplete(main, &complete);
            // One incomplete standard stops the whole save.
            if (!complete) {
                AfxMessageBox(IDS_SAVE_ACQUISITION_RUNNING, MB_OK | MB_ICONEXCLAMATION);
                return 1;
            }
            addOnce(toStore, entry);
        }
    }
    return 0;
}

// Stops at the first failure; stored then holds only the entries before it, and writeCalibration
// leaves their flags alone because the status is nonzero.
int ReviewDoc::storeCalibrationResults(const std::vector<RvData*>& toStore, CString& comment,
                                       std::vector<RvData*>& stored)
{
    // The calibration's own comment was asked already: a standard asks again only when it has none.
    bool askComment = comment.IsEmpty();
    bool allStored = true;
    for (RvData* entry : toStore) {
        if (StoreStandardResult(entry, askComment, comment, allStored) != 0) {
            // The general message appears only while allStored is still true; writeCalibration
            // adds none of its own for a failed standard.
            if (allStored)
                AfxMessageBox(IDS_SAVE_POINT_RESULT_FAILED, MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
        stored.push_back(entry);
    }
    return 0;
}

void ReviewDoc::LinkResultToCalibration(Result* result, const Calib* calibration, const ProcMeth* method)
{
    // The global qualifier is needed because the member hides the free function of the same name.
    // A null result or calibration is skipped, while a null method is passed on.
    if (result != nullptr && calibration != nullptr)
        ::LinkResultToCalibration(*result, *calibration, method);
}
