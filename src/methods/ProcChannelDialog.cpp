/*
 * Offers the channels of an instrument method for ticking, together with a processing type, and
 * turns the ticks into lines of a method set. The constructor settles the set and the types on
 * offer, OnInitDialog finds the instrument method and builds the rows, and OnOK applies them. The
 * table works on pointers into m_rows, so it must be given the rows again whenever that vector
 * changes. With a method-set view present, a derived channel can be added while the dialog is
 * open.
 */
#include "ProcChannelDialog.h"

#include "DefaultProcessingType.h"
#include "InstrumentEditorDoc.h"
#include "ProcessingTypeEnum.h"
#include "WrapMethSetView.h"

#include <base/data/Environment.h>
#include <base/data/FieldDefs.h>
#include <base/data/ProjectContext.h>
#include <base/ui/FieldExchange.h>
#include <algorithm>
#include <cstddef>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <optional>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/methodsets_ids.h>
#include <views/TableControl.h>

namespace {

constexpr int kChannelChooserNameWidth = 30;
constexpr int kChannelChooserLcType = 1;

// Project options that allow the processing types of PDA data, MS data, GPC with viscometry or light
// scattering, and plain GPC.
constexpr int kChannelChooserPdaOption = 1;
constexpr int kChannelChooserGpcvOptions[] = {3, 4};
constexpr int kChannelChooserMsOption = 5;
constexpr int kChannelChooserGpcOption = 8;

// The columns reach the members of ChooseChannel by byte offset, so the row pointers given to the
// table must point at that struct. The name is read-only, which leaves the tick as the only thing
// to edit.
const FieldDefs& channelChooserFields()
{
    static const FieldDefs fields = [] {
        FieldDefs defs;
        FieldCString name(IDS_PROC_CHANNELS_CHANNEL, kChannelChooserNameWidth, int(offsetof(ChooseChannel, name)));
        name.readOnly = true;
        defs.Append(name);
        defs.Append(FieldBool(IDS_PROC_CHANNELS_LINE, 0, int(offsetof(ChooseChannel, selected))));
        return defs;
    }();
    return fields;
}

// Without a project no option counts as present, so the types that depend on one are not offered.
bool channelChooserHas(const ProjectContext* context, int option)
{
    return context != nullptr && context->HasOption(option);
}

} // namespace

BEGIN_MESSAGE_MAP(ProcChannelDialog, MDialog)
ON_BN_CLICKED(IDC_PROC_CHANNELS_MAKE_DERIVED, &ProcChannelDialog::OnMakeDerivedChannel)
END_MESSAGE_MAP()

ProcChannelDialog::ProcChannelDialog(CWnd* parent, MethSet* set, WrapMethSetView* view)
    : MDialog(IDD_PROC_CHANNELS, parent), m_set(set), m_view(view),
      m_typeField(IDS_PROC_CHANNELS_TYPE, ProcessingTypeEnum::Id(), int(offsetof(Choice, type)))
{
    // The control's window class has to exist before the dialog template is created, or the table
    // could not be made.
    TableControl::Register();
    // An empty set of its own spares the later code a null check on m_set.
    if (m_set == nullptr) {
        m_ownSet = std::make_unique<MethSet>();
        m_set = m_ownSet.get();
    }
    m_placeholder = Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD);
    m_document = view != nullptr ? dynamic_cast<InstrumentEditorDoc*>(view->GetDocument()) : nullptr;
    // The edition offers the one type of the user's LC/GPC work.
    const bool edition = Environment::IsTolvane2();
    const std::optional<int> mode = EditionPreferenceMode();
    if (edition)
        m_choice.type = mode == 1 ? int(ProcMeth::kGpcvType) : kChannelChooserLcType;
    else if (m_document != nullptr)
        m_choice.type = m_document->GetDefaultProcessingType();
    // Only the processing types the project's options allow are offered.
    const ProjectContext* context = ProjectContext::Current();
    std::erase_if(m_typeField.enumDefs, [&](const std::pair<int, CString>& entry) {
        // The edition keeps at most two types, and its mode picks between them: 1 drops
        // kChannelChooserLcType, 0 drops kGpcvType. Without a mode both pass this test, since an
        // empty optional equals neither number, and the option check below still applies to
        // kGpcvType.
        if (edition && ((entry.first != kChannelChooserLcType && entry.first != ProcMeth::kGpcvType) ||
                        (entry.first == kChannelChooserLcType && mode == 1) ||
                        (entry.first == ProcMeth::kGpcvType && mode == 0)))
            return true;
        switch (entry.first) {
        case ProcMeth::kPdaType:
            return !channelChooserHas(context, kChannelChooserPdaOption);
        case ProcMeth::kMsType:
            return !channelChooserHas(context, kChannelChooserMsOption);
        // Either of the two options is enough; the type goes only when both are absent.
        case ProcMeth::kGpcvType:
            return !channelChooserHas(context, kChannelChooserGpcvOptions[0]) &&
                   !channelChooserHas(context, kChannelChooserGpcvOptions[1]);
        case ProcMeth::kGpcType:
            return !channelChooserHas(context, kChannelChooserGpcOption);
        default:
            return false;
        }
    });
    // The preset type may just have been filtered out. The first remaining one replaces it, so
    // that the box starts on a type it offers; with none left the value stays.
    if (m_typeField.enumDefs.GetText(m_choice.type) == nullptr && !m_typeField.enumDefs.empty())
        m_choice.type = m_typeField.enumDefs.front().first;
}

ProcChannelDialog::~ProcChannelDialog() = default;

TableControl* ProcChannelDialog::Table() const
{
    return DYNAMIC_DOWNCAST(TableControl, GetDlgItem(IDC_PROC_CHANNELS_TABLE));
}

void ProcChannelDialog::giveUp(const CString& message)
{
    if (m_verbose)
        AfxMessageBox(message, MB_OK);
    // This does not leave the calling function, so OnInitDialog returns by itself after each call.
    EndDialog(IDCANCEL);
}

BOOL ProcChannelDialog::OnInitDialog()
{
    if (m_method == nullptr) {
        // A set without an instrument method keeps its empty name: only lines are the chooser's to make.
        if (m_set->instMethName.IsEmpty() || m_set->instMethName == m_placeholder) {
            giveUp(Resources::string(IDS_PROC_CHANNELS_NO_INSTRUMENT_METHOD));
            return TRUE;
        }
        // Reached only when no instrument method was given beforehand; the set then names the one
        // to load.
        std::unique_ptr<Method> stored = Method::FetchPoly(m_set->instMethName, Method::kInstrumentMethod);
        if (dynamic_cast<InstMeth*>(stored.get()) == nullptr) {
            giveUp(Resources::string(IDS_PROC_CHANNELS_UNABLE_TO_OPEN));
            return TRUE;
        }
        // The cast was checked above, so a method of another class is still freed by `stored`.
        // From here m_fetched owns the method and m_method only points to it.
        m_fetched.reset(static_cast<InstMeth*>(stored.release()));
        m_method = m_fetched.get();
    }
    bool spectral = false;
    m_rows = ChannelsToChoose(m_method, *m_set, spectral);
    if (CWnd* note = GetDlgItem(IDC_PROC_CHANNELS_SPECTRAL))
        note->ShowWindow(spectral ? SW_SHOW : SW_HIDE);
    // Spectral data alone keeps the dialog open without rows, because a derived channel can still
    // be made from it when there is a view.
    if (m_rows.empty() && !spectral) {
        giveUp(Resources::string(IDS_PROC_CHANNELS_NONE_ACTIVE));
        return TRUE;
    }
    // Derived channels are made in the method-set form; the edition makes them only from PDA or MS data.
    if (CWnd* make = GetDlgItem(IDC_PROC_CHANNELS_MAKE_DERIVED))
        make->EnableWindow(m_view != nullptr && (spectral || !Environment::IsTolvane2()) ? TRUE : FALSE);
    if (TableControl* table = Table()) {
        // The ticks are edited in place, by mouse or by typing a space on the row.
        table->Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID | TableInteractor::TBS_EDIT);
        table->Table().SetCols(channelChooserFields());
    }
    showRows();
    return MDialog::OnInitDialog();
}

void ProcChannelDialog::showRows()
{
    TableControl* table = Table();
    if (table == nullptr)
        return;
    // These are addresses of elements in m_rows. Adding a row can move them all, so this must run
    // again after each change and before the table is used.
    std::vector<void*> rows;
    for (ChooseChannel& row : m_rows)
        rows.push_back(&row);
    table->SetRows(rows);
    table->Invalidate();
}

void ProcChannelDialog::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // The field carries the offset of `type` within Choice, so it is given the address of the
    // whole struct.
    DDX_CBField(pDX, IDC_PROC_CHANNELS_TYPE, m_typeField, &m_choice);
}

void ProcChannelDialog::OnOK()
{
    // Cleared first, so that a failed exchange, which leaves the dialog open, does not report a
    // change from an earlier try.
    m_changed = false;
    if (!UpdateData(TRUE))
        return;
    m_changed = ApplyChosenChannels(*m_set, m_rows, m_placeholder);
    // The document learns the chosen type even when the ticks changed nothing in the set.
    if (m_document != nullptr)
        m_document->SetChooserProcessingType(m_choice.type);
    EndDialog(IDOK);
}

void ProcChannelDialog::OnMakeDerivedChannel()
{
    // Taking the controls' values first saves the chosen type, which the UpdateData(FALSE) at the
    // end would otherwise overwrite with the older one.
    if (m_view == nullptr || !UpdateData(TRUE) || !m_view->OnCreateDerivedChannel())
        return;
    // The form gave the new channel a line: it is offered, ticked.
    const auto offered = [&](const MethSetLine& line) {
        return std::any_of(m_rows.begin(), m_rows.end(), [&](const ChooseChannel& row) { return row.name == line.channel; });
    };
    // The first line whose channel has no row is taken as the new one: with rows A and B and lines
    // A, B and C, a ticked row C is added. When each line has its row already, nothing is.
    const auto added = std::find_if_not(m_set->lines.begin(), m_set->lines.end(), offered);
    if (added != m_set->lines.end())
        m_rows.push_back({added->channel, 1});
    showRows();
    UpdateData(FALSE);
}

void ProcChannelDialog::OnCancel()
{
    // Cancel leaves the set as it was.
    m_changed = false;
    EndDialog(IDCANCEL);
}
