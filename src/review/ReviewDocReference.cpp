// The current chromatogram as the pattern reference of the processing method, with its vial label
// corrected on the way (22729), and its instrument method opened in the instrument method editor (22901).
#include "ChromatogramLabelDlg.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/AuditorBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/automation/IInsEdit.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Method.h>
#include <model/data/ProcMeth.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/methodtable_ids.h>
#include <resources/reviewhandoff_ids.h>
#include <resources/wizard_ids.h>

namespace {

constexpr int kPrivilegeVialLabel = 22;
constexpr int kAuditVialLabel = 91;
constexpr int kReferencePart = 2;
// The project's built-in instrument method and the options that offer it.
constexpr quint32 kBuiltInInstrumentMethod = 1;
// Either option is enough to make the built-in method editable.
constexpr int kOptionBuiltInMethodA = 4;
constexpr int kOptionBuiltInMethodB = 11;

} // namespace

// Looser than the command itself, which also needs a processing method and a 2D row with vial and
// injection, and does nothing without them.
void ReviewDoc::OnUpdateSetReferenceChromatogram(CCmdUI* pCmdUI)
{
    const RvData* entry = m_pCurrentEntry;
    pCmdUI->Enable(m_bBusy == 0 && !PMModFlags::LockedAndHasPriv() && entry != nullptr &&
                   entry->m_pChromDB != nullptr && entry->m_pChromDB->dataType == ChromDB::k2D);
}

// The user may correct the vial label first. A changed label is stored, audited and copied to the
// loaded vials, and only then is the reference built from it and set in the current processing
// method. Cancelling the dialog, lacking the privilege or a failed store ends the command with the
// method unchanged.
void ReviewDoc::SetReferenceChromatogram()
{
    RvData* entry = m_pCurrentEntry;
    // 3D data has no single channel to be a pattern reference.
    if (m_bBusy != 0 || entry == nullptr || entry->m_pChromDB == nullptr ||
        entry->m_pChromDB->dataType != ChromDB::k2D || m_pProcMeth == nullptr)
        return;
    int at = -1;
    if (!m_rows2D.FindChrom(entry->m_pChromDB, &at) || at < 0)
        return;
    // The row supplies the vial and the injection number that the reference text is made of.
    FullChrom* row = m_rows2D[at];
    if (row->m_pVial == nullptr || row->m_pInjection == nullptr)
        return;

    // The dialog edits a copy: the rows, the entries and the database keep the old label until it is
    // stored.
    VialDB edited = *row->m_pVial;
    // The dialog's parent is the document's first view, or null when it has none.
    POSITION first = GetFirstViewPosition();
    CView* parent = first != nullptr ? GetNextView(first) : nullptr;
    ChromatogramLabelDlg dialog(&edited, parent);
    if (dialog.DoModal() != IDOK)
        return;

    // Taken before the loops below write the new label into this row's vial; the audit text names
    // both labels.
    const CString oldLabel = row->m_pVial->label;
    // With an unchanged label the privilege, the store and the audit are all skipped, so a user
    // who may not edit labels can still set the reference.
    if (edited.label != oldLabel) {
        const ProjectContext* context = ProjectContext::Current();
        if (context == nullptr || !context->UserHasPrivilege(kPrivilegeVialLabel)) {
            AfxMessageBox(IDS_LABEL_NEEDS_PRIVILEGE, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // The trail and the windows follow the database, never the other way round.
        if (const int rc = edited.Store(); rc != 0) {
            AfxMessageBox(Resources::format(IDS_LABEL_STORE_FAILED, rc), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        // Reached only after a successful store, so the trail holds no label change that the
        // database refused.
        AuditorBase::CreateKeyed(kAuditVialLabel, AuditorBase::MakeSampleSetRecordKey(edited.sampleSetId),
                                 Resources::format(IDS_LABEL_AUDIT_TEXT, edited.position, oldLabel, edited.label),
                                 CString());
        // Rows and entries may hold separate objects for the same vial, so they are matched by id
        // and not by pointer. One left out would go on showing the old label.
        for (FullChroms* rows : {&m_rows2D, &m_rows3D})
            for (int i = 0; i < rows->GetSize(); ++i)
                if (VialDB* vial = (*rows)[i]->m_pVial; vial != nullptr && vial->id == edited.id)
                    vial->label = edited.label;
        for (int i = 0; i < m_entries.GetSize(); ++i)
            if (VialDB* vial = m_entries[i]->m_pVial; vial != nullptr && vial->id == edited.id)
                vial->label = edited.label;
        UpdateAllViews(nullptr, reviewhint::kRows2D, entry);
        UpdateAllViews(nullptr, reviewhint::kRows3D);
        UpdateAllViews(nullptr, reviewhint::kEntryChanged, entry);
    }

    CString reference;
    // Label, injection number and channel joined by dots: label "S1", injection 2 and channel
    // "Ch1" give "S1.2.Ch1". The loops above have already put a corrected label into the row's
    // vial.
    reference.Format("%s.%d.%s", row->m_pVial->label.GetString(), row->m_pInjection->number,
                     entry->m_pChromDB->channel.GetString());
    m_pProcMeth->patternReference = reference;
    m_pProcMeth->patternReferenceSet = 1;
    // The method takes the reference even without flags; the flags only record which part was
    // modified.
    if (m_pModFlags != nullptr)
        m_pModFlags->SetModified(kReferencePart);
    // Sent whether or not the label changed, since the method now has a new reference either way.
    UpdateAllViews(nullptr, reviewhint::kMethodMarkedModified, m_pModFlags);
    UpdateAllViews(nullptr, reviewhint::kMethodChanged, m_pModFlags);
    UpdateAllViews(nullptr, reviewhint::kPatternReference, static_cast<Method*>(m_pProcMeth));
}

// Tests only that there is a chromatogram; whether its instrument method can be edited is decided
// when the command runs.
void ReviewDoc::OnUpdateEditInstrumentMethod(CCmdUI* pCmdUI)
{
    const RvData* entry = m_pCurrentEntry;
    pCmdUI->Enable(m_bBusy == 0 && entry != nullptr && (entry->m_pChromDB != nullptr || entry->m_pChrom != nullptr));
}

// Finds the id of the instrument method of the current chromatogram, checks that it can be edited,
// connects to the editor and has it open that method. Each failure shows its own message and ends
// the command.
void ReviewDoc::EditInstrumentMethod()
{
    if (m_bBusy != 0 || m_pCurrentEntry == nullptr)
        return;
    // The database chromatogram comes first; the loaded one serves only when the entry has no
    // other.
    const ChromDB* chrom =
        m_pCurrentEntry->m_pChromDB != nullptr ? m_pCurrentEntry->m_pChromDB : m_pCurrentEntry->m_pChrom;
    const quint32 id = chrom != nullptr ? chrom->instMethId : GetNULL_IDENT();
    const ProjectContext* context = ProjectContext::Current();
    // The tests build on each other: the option test may use the context because a null one has
    // already made this false, and the type is looked up only for an id that passed the earlier
    // tests.
    bool usable = id != 0 && !ModelDb::IsNull(id) && context != nullptr;
    if (usable && id == kBuiltInInstrumentMethod)
        usable = context->HasOption(kOptionBuiltInMethodA) || context->HasOption(kOptionBuiltInMethodB);
    if (usable)
        usable = Method::TypeFromID(id) == Method::kInstrumentMethod;
    if (!usable) {
        AfxMessageBox(IDS_NO_EDITABLE_INSTRUMENT_METHOD, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The context is not null here, since usable required it. The shared connection may still be
    // missing, and then the server name is left empty.
    const SqlConnection* shared = context->Shared();
    const CString server = shared != nullptr ? CString(shared->GetServer().toUtf8().constData()) : CString();
    automation::DispatchConnection connection;
    // No credential is handed over.
    if (automation::RunningObjectTable::Connect("InstrumentEditor", server, context->ProjectName(),
                                                context->UserName(), CString(),
                                                automation::RunningObjectTable::NewInstance, connection,
                                                nullptr, IDS_INSTRUMENT_EDITOR_FAILED.value) != 0) {
        AfxMessageBox(IDS_INSTRUMENT_EDITOR_NOT_REACHED, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Takes over the connection, which is moved from and not used again below.
    automation::IInsEdit editor;
    editor.AttachDispatch(std::move(connection));
    // The editor works as this user in this project; one not logged on so yet asks the password itself.
    if (!editor.Initialize(context->UserName(), context->ProjectName(), CString(), CString())) {
        AfxMessageBox(Resources::format(IDS_INSTRUMENT_EDITOR_NO_LOGON, context->ProjectName()),
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The editor is shown only after its logon succeeded, and the method is then opened by id.
    editor.SetVisible(true);
    editor.EditMethodById(std::int32_t(id));
}
