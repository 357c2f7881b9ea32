// Reading the user's review layouts and options at log-on. A missing record leaves its defaults; a
// record that cannot be read leaves what was read before the failure and never stops the records
// after it.
#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "ReviewPrefRecords.h"
#include "ReviewTableLayouts.h"

#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysPolicyBase.h>
#include <dialogs/PMTableDefs.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ProcMethPDA.h>
#include <views/DefTable.h>
#include <views/DrawDef2D.h>

namespace {

using reviewprefs::TableRecord;

// The store holds the record, readable or not.
bool reviewRecordFound(int rc)
{
    // A corrupt record still shows that this user has saved preferences, so the plot and table
    // records are worth reading.
    return rc == 0 || rc == PREF_CORRUPT;
}

// The reads follow the record's fixed order, and one int32 is reused for all of them. Each value
// goes to the document at once, so a record that breaks off after the third number has already set
// m_bManualIntOption and m_nDistOption1.
void readReviewOptions(CArchive& ar, ReviewDoc& doc)
{
    int32_t value = 0;
    ar >> value; // the layout number, always 1
    ar >> value;
    doc.m_bManualIntOption = value != 0 ? 1 : 0;
    ar >> value;
    doc.m_nDistOption1 = value;
    ar >> value;
    doc.m_nDistOption2 = value;
    ar >> value;
    doc.m_nCurrentDataOnly = value;
    // The stored value has to be read even when it is overridden, or the next read would take it
    // for the marker tracking.
    if (Environment::IsTolvane2())
        doc.m_nCurrentDataOnly = 1;
    ar >> value;
    doc.m_nMarkerTracking = value != 0 ? 1 : 0;
}

// Appends exactly kExtractHistorySize texts, so the caller must clear the history first. A text is
// added only after it has been read, which keeps a failing read from leaving a half-read entry.
void readHistory(CArchive& ar, std::vector<CString>& history)
{
    for (int i = 0; i < ReviewDoc::kExtractHistorySize; ++i) {
        CString text;
        ar >> text;
        history.push_back(text);
    }
}

// All listed options must be present. A record without options passes even when there is no
// project context; one with options fails then.
bool optionsHold(const TableRecord& record)
{
    const ProjectContext* context = ProjectContext::Current();
    for (int option : record.readOptions) {
        if (context == nullptr || !context->HasOption(option))
            return false;
    }
    return true;
}

// Passes on the load result, by which readCurveTable tells a missing record from a damaged one.
int readTableRecord(const char* name, const char* version, DefTable& table)
{
    return Pref::Load(name, version, [&table](CArchive& ar) { table.Serialize(ar); });
}

// A curve table kept under the old version is read once and kept under the new one. Only a record read
// to its end is carried over: a cut-off layout would otherwise replace the user's for good.
void readCurveTable(const TableRecord& record, DefTable& table)
{
    // Only a missing record leads to the old version. A damaged one under the new version ends
    // here too, with whatever part of it was read.
    if (readTableRecord(record.name, reviewprefs::kCurveVersion, table) != PREF_NOT_FOUND)
        return;
    if (readTableRecord(record.name, reviewprefs::kOldCurveVersion, table) != 0)
        return;
    // The table just read is written out again through an archive in store mode, and that becomes
    // the record under the new version.
    std::unique_ptr<CArchive> ar = Pref::CreateArchive(CArchive::store, 0);
    table.Serialize(*ar);
    Pref::StorePref(record.name, reviewprefs::kCurveVersion, *ar, 0, 0, 0);
}

reviewlayout::LayoutConditions layoutConditions()
{
    const ProjectContext* context = ProjectContext::Current();
    reviewlayout::LayoutConditions conditions;
    conditions.option12 = context != nullptr && context->HasOption(12);
    // Without a project context the system policy alone decides whether the password fields are
    // shown.
    conditions.passwordFields =
        (context != nullptr && context->AllowTarnwick()) || !SysPolicyBase::Use30XStylePwAndThreshold();
    return conditions;
}

} // namespace

// Reads three independent records. The members change only inside the callbacks, so a missing
// record keeps the values already there.
void ReviewDoc::LoadMethSetOptions()
{
    Pref::Load(reviewprefs::kMethSetOptionsRecord, reviewprefs::kOptionRecordsVersion, [this](CArchive& ar) {
        int32_t value = 0;
        ar >> value;
        m_nMethSetMode = value;
        ar >> m_methSetName;
        ar >> value;
        m_bProcessOnSelect = value;
    });
    // The search settings need the holder from makeLayouts; without it their record is skipped and
    // the others are still read.
    if (ProcMethPDA* search = m_pSearchParams.get())
        Pref::Load(reviewprefs::kSearchParamsRecord, reviewprefs::kOptionRecordsVersion,
                   [search](CArchive& ar) {
                       search->m_uvSearch.Serialize(ar);
                       search->m_msSearch.Serialize(ar);
                   });
    Pref::Load(reviewprefs::kExtractValuesRecord, reviewprefs::kOptionRecordsVersion, [this](CArchive& ar) {
        ar >> m_pdaExtractText >> m_msExtractText;
        // Both histories are emptied before either is filled. If the record breaks off after two
        // PDA texts, the PDA history holds two and the MS history none, and the resizing below
        // fills both with empty texts.
        m_pdaExtractHistory.clear();
        m_msExtractHistory.clear();
        readHistory(ar, m_pdaExtractHistory);
        readHistory(ar, m_msExtractHistory);
    });
    // The extraction bar drops its oldest text before adding one: a history cut short by a damaged
    // record is filled up again.
    m_pdaExtractHistory.resize(kExtractHistorySize);
    m_msExtractHistory.resize(kExtractHistorySize);
}

// The options record decides for all the others: if it is missing, no plot or table record is
// fetched, but the tables still get their default columns. The result is 1 in every case.
int ReviewDoc::LoadReviewPlotDefs()
{
    CWaitCursor wait;
    const int rc = Pref::Load(reviewprefs::kPreferencesRecord, reviewprefs::kPreferencesVersion,
                              [this](CArchive& ar) { readReviewOptions(ar, *this); });
    const bool stored = reviewRecordFound(rc);
    if (stored) {
        for (const reviewprefs::PlotRecord& record : reviewprefs::PlotRecords()) {
            DrawDef2D* def = (this->*record.member).get();
            Pref::Load(record.name, record.version, [def](CArchive& ar) { def->Serialize(ar); });
        }
    }
    LoadReviewTableDefs(stored);
    // Sent once the tables have been read and given columns, so the views do not pick up a
    // half-made layout.
    UpdateAllViews(nullptr, reviewhint::kDefinitionsRead);
    return 1;
}

// With fetch false nothing is read from the store, and the loop only gives columns and default
// layouts to tables that wait for them.
int ReviewDoc::LoadReviewTableDefs(bool fetch)
{
    const reviewlayout::LayoutConditions conditions = layoutConditions();
    for (const TableRecord& record : reviewprefs::TableRecords()) {
        if (!optionsHold(record))
            continue;
        // A record without a member stands for the method window's tables, which are serialized
        // together and take no columns here.
        if (record.member == nullptr) {
            if (fetch)
                Pref::Load(record.name, record.version,
                           [this](CArchive& ar) { m_pProcMethWinTableDefs->SerializePrefs(&ar); });
            continue;
        }
        // Dereferenced unchecked: the table must already exist for every record whose options
        // hold.
        DefTable& table = *(this->*record.member);
        if (fetch && record.migratesFromOldCurve)
            readCurveTable(record, table);
        else if (fetch)
            readTableRecord(record.name, record.version, table);
        // A table that got its columns from the stored record is left alone, so the defaults do
        // not overwrite the user's layout.
        if (record.rows == nullptr || !table.WaitingForColumns())
            continue;
        const FieldDefs* rows = record.rows(*this);
        // With no field list to draw on, the table goes on waiting and gets no default layout
        // either.
        if (rows == nullptr)
            continue;
        // The columns come first because the default layout is applied to a table that already has
        // them.
        table.SetColumns(*rows);
        if (const reviewlayout::DefaultLayout* layout = reviewlayout::FindDefaultLayout(record.name))
            reviewlayout::ApplyDefaultLayout(table, *layout, conditions);
    }
    return 1;
}
