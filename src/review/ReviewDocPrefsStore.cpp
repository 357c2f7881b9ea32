// Keeping the user's review layouts and options (command 22715, the main window's 23014, and the
// option records at exit) and deleting them all (22719, 23015). The layouts reach the store only on
// request; a failed store or deletion is told once, so that nobody believes in a layout that is not kept.
#include "ReviewDoc.h"
#include "ReviewPrefRecords.h"

#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <dialogs/PMTableDefs.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <functional>
#include <model/data/ProcMethPDA.h>
#include <resources/reviewlayout_ids.h>
#include <views/DefTable.h>
#include <views/DrawDef2D.h>

namespace {

// Counts what a store writes and what it failed to write.
struct ReviewStoreTally
{
    int written = 0;
    // Added to written, this gives the number of records tried, which is the total the failure
    // message quotes.
    int failed = 0;

    // The callback fills a fresh archive that is then handed to Pref under the record's name and
    // version. A failure is only counted, so the caller goes on to its next record.
    void Store(const char* name, const char* version, const std::function<void(CArchive&)>& write)
    {
        std::unique_ptr<CArchive> ar = Pref::CreateArchive(CArchive::store, 0);
        // Starting from an error code makes a missing archive count as a failed record without a
        // branch of its own.
        int rc = SQL_ERR_GENERAL;
        if (ar) {
            write(*ar);
            rc = Pref::StorePref(name, version, *ar, 0, 0, 0);
        }
        ++(rc == 0 ? written : failed);
    }
};

// The values carry no names in the archive, so their order and int32_t width are the record's
// format: six values, the constant 1 first. The manual-integration option is reduced to 0 or 1, so
// a 5 is stored as 1.
void writeReviewOptions(CArchive& ar, const ReviewDoc& doc)
{
    ar << int32_t(1) << int32_t(doc.m_bManualIntOption != 0 ? 1 : 0) << int32_t(doc.m_nDistOption1)
       << int32_t(doc.m_nDistOption2) << int32_t(doc.m_nCurrentDataOnly) << int32_t(doc.m_nMarkerTracking);
}

// Option 0 stands for a table that needs no option and holds even with no project open; any other
// option needs a current project that has it.
bool storeOptionHolds(int option)
{
    const ProjectContext* context = ProjectContext::Current();
    return option == 0 || (context != nullptr && context->HasOption(option));
}

// Only the texts are written, in list order and without a count, so a reader has to know from
// elsewhere how many to take.
void writeHistory(CArchive& ar, const std::vector<CString>& history)
{
    for (const CString& text : history)
        ar << text;
}

} // namespace

// Returns true only when each record tried was stored. One failure does not end the loops; the
// rest are still written and a single message follows at the end.
bool ReviewDoc::StoreReviewPlotDefs()
{
    CWaitCursor wait;
    ReviewStoreTally tally;
    tally.Store(reviewprefs::kPreferencesRecord, reviewprefs::kPreferencesVersion,
                [this](CArchive& ar) { writeReviewOptions(ar, *this); });
    for (const reviewprefs::PlotRecord* record : reviewprefs::PlotRecordsInStoreOrder()) {
        // The raw pointer is enough for the lambda, because Store runs it before returning. The
        // definition must exist, as it is used without a null test.
        DrawDef2D* def = (this->*record->member).get();
        tally.Store(record->name, record->version, [def](CArchive& ar) { def->Serialize(ar); });
    }
    for (const reviewprefs::TableRecord& record : reviewprefs::TableRecords()) {
        // A table left out for a missing option counts neither as written nor as failed, so it
        // does not show in the message's total.
        if (!storeOptionHolds(record.storeOption))
            continue;
        // A null member marks the record of the processing-method window's tables, which are kept
        // together in one object with its own SerializePrefs.
        if (record.member == nullptr) {
            tally.Store(record.name, record.version,
                        [this](CArchive& ar) { m_pProcMethWinTableDefs->SerializePrefs(&ar); });
            continue;
        }
        DefTable* table = (this->*record.member).get();
        tally.Store(record.name, record.version, [table](CArchive& ar) { table->Serialize(ar); });
    }
    if (tally.failed == 0)
        return true;
    // With 12 records tried and 2 failed, the two numbers passed to the text are 2 and 12.
    AfxMessageBoxFormat(IDS_REVIEW_PREFS_NOT_STORED, MB_OK | MB_ICONEXCLAMATION, static_cast<UINT>(-1),
                        tally.failed, tally.written + tally.failed);
    return false;
}

// The records written here share one version constant, so raising it for a change in one layout
// affects the others as well.
void ReviewDoc::StoreMethSetOptions()
{
    ReviewStoreTally tally;
    tally.Store(reviewprefs::kMethSetOptionsRecord, reviewprefs::kOptionRecordsVersion, [this](CArchive& ar) {
        ar << int32_t(m_nMethSetMode) << m_methSetName << int32_t(m_bProcessOnSelect);
    });
    // Without search parameters no store call is made for this record, so no empty one is written
    // in their place.
    if (ProcMethPDA* search = m_pSearchParams.get())
        tally.Store(reviewprefs::kSearchParamsRecord, reviewprefs::kOptionRecordsVersion,
                    [search](CArchive& ar) {
                        // UV before MS is part of the record's format, since both parts go into
                        // one archive with nothing between them.
                        search->m_uvSearch.Serialize(ar);
                        search->m_msSearch.Serialize(ar);
                    });
    tally.Store(reviewprefs::kExtractValuesRecord, reviewprefs::kOptionRecordsVersion, [this](CArchive& ar) {
        ar << m_pdaExtractText << m_msExtractText;
        writeHistory(ar, m_pdaExtractHistory);
        writeHistory(ar, m_msExtractHistory);
    });
}

// False covers three cases: the document is busy, the user declined, or the deletion failed. Only
// the last shows a message. The layouts held in memory are not touched here.
bool ReviewDoc::ResetReviewPreferences()
{
    if (m_bBusy)
        return false;
    if (AfxMessageBox(IDS_RESET_REVIEW_PREFS_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CWaitCursor wait;
    const int rc = Pref::DeleteAll();
    if (rc == 0)
        return true;
    AfxMessageBoxFormat(IDS_REVIEW_PREFS_NOT_RESET, MB_OK | MB_ICONEXCLAMATION, static_cast<UINT>(-1),
                        CString(SqlErrorText(rc)));
    return false;
}

void ReviewDoc::OnSavePreferences()
{
    // The result can be dropped because StoreReviewPlotDefs has already told the user of a
    // failure.
    if (!m_bBusy)
        StoreReviewPlotDefs();
}

void ReviewDoc::OnResetPreferences()
{
    // The busy test sits inside ResetReviewPreferences, so it is not repeated here.
    ResetReviewPreferences();
}

void ReviewDoc::OnUpdateSavePreferences(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bBusy);
}

void ReviewDoc::OnUpdateResetPreferences(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!m_bBusy);
}
