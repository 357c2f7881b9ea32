/*
 * Asks for one timed integration event, either a new one or a change to an existing one, and hands
 * it back in edit. The two derived dialogs differ only in the index, starting values and title
 * they pass on. OnInitDialog fills the controls from edit, and OnOK reads them into a separate
 * record that replaces edit only after every check has passed, so a refused or cancelled dialog
 * leaves edit as it was. The dialog does not change the parameter set itself; that is left to the
 * caller.
 */
#include "IntegrationEventDlg.h"

#include <array>
#include <cstdlib>
#include <dialogs/LcIntFormView.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <resources/Resources.h>
#include <resources/chromedit_ids.h>

namespace {

// The position in this table is the event kind: the names fill the list in this order, and the
// selected index is read back as the kind. The order must follow IntEvent's kinds, and the list
// must not sort its entries.
const std::array<kw::res::StringId, IntEvent::kKindCount> kKindNames{
    IDS_EVENT_KIND_INHIBIT,        IDS_EVENT_KIND_INHIBIT_OFF,
    IDS_EVENT_KIND_VALLEY,         IDS_EVENT_KIND_VALLEY_OFF,
    IDS_EVENT_KIND_SKIM,           IDS_EVENT_KIND_SKIM_OFF,
    IDS_EVENT_KIND_FORCE_BASELINE, IDS_EVENT_KIND_FORCE_BASELINE_OFF,
    IDS_EVENT_KIND_FORCE_DROP,     IDS_EVENT_KIND_PEAK_WIDTH,
    IDS_EVENT_KIND_THRESHOLD,      IDS_EVENT_KIND_MIN_AREA,
    IDS_EVENT_KIND_MIN_HEIGHT};

// A typed number; false when the text is empty or not a number.
bool number(const CString& typed, double& value)
{
    // The whole trimmed text has to be used up, so "1.5" passes and "1.5x" does not. Empty text
    // needs its own test, because strtod stops at its terminator just as it does after a full
    // number.
    CString text = typed;
    text.Trim();
    char* end = nullptr;
    value = std::strtod(text.GetString(), &end);
    return !text.IsEmpty() && end != nullptr && *end == '\0';
}

} // namespace

BEGIN_MESSAGE_MAP(IntegrationEventDlg, MDialog)
ON_CBN_SELCHANGE(IDC_EVENT_TYPE, &IntegrationEventDlg::OnTypeChanged)
END_MESSAGE_MAP()

IntegrationEventDlg::IntegrationEventDlg(CWnd* parent, const IntParam& params, int index,
                                         const IntegrationEventEdit& start, bool show, UINT title)
    : MDialog(IDD_INTEGRATION_EVENT, parent), edit(start), showEvents(show), m_params(params), m_index(index),
      m_title(title)
{
}

IntegrationEventDlg::~IntegrationEventDlg() = default;

// The index -1 stands for an event that is not in the list yet.
AddIntegrationEventDlg::AddIntegrationEventDlg(CWnd* parent, const IntParam& params, double time, bool show)
    : IntegrationEventDlg(parent, params, -1, IntegrationEventEdit{{IntEvent::kInhibitOn, time, 0.0}}, show,
                          IDS_ADD_EVENT_TITLE)
{
}

// The index must name an event of params.events, as the starting values are read from there.
ModIntegrationEventDlg::ModIntegrationEventDlg(CWnd* parent, const IntParam& params, int index, bool show)
    : IntegrationEventDlg(parent, params, index, IntegrationEventEdit::Read(params.events, index), show,
                          IDS_MODIFY_EVENT_TITLE)
{
}

BOOL IntegrationEventDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    SetWindowText(Resources::string(kw::res::StringId(m_title)));
    auto* type = dynamic_cast<CComboBox*>(GetDlgItem(IDC_EVENT_TYPE));
    for (const kw::res::StringId name : kKindNames)
        type->AddString(Resources::string(name));
    type->SetCurSel(edit.event.kind);
    CString text;
    text.Format("%.3f", edit.event.time);
    SetDlgItemText(IDC_EVENT_START, text);
    if (edit.end >= 0.0)
        text.Format("%.3f", edit.end);
    // A negative end means that the event has none, and the field stays blank.
    SetDlgItemText(IDC_EVENT_END, edit.end >= 0.0 ? text : CString());
    if (IntegrationEventEdit::TakesValue(edit.event.kind) && edit.event.value != 0.0)
        text.Format("%g", edit.event.value);
    // A value of 0 is shown as blank too, which matches OnOK, where a typed value has to be above
    // 0.
    SetDlgItemText(IDC_EVENT_VALUE,
                   IntegrationEventEdit::TakesValue(edit.event.kind) && edit.event.value != 0.0 ? text
                                                                                                : CString());
    CheckDlgButton(IDC_EVENT_SHOW, showEvents ? BST_CHECKED : BST_UNCHECKED);
    enableFields(edit.event.kind);
    GotoDlgCtrl(GetDlgItem(IDC_EVENT_TYPE));
    // FALSE tells the framework that the focus has been set here; TRUE would let it move to the
    // first control.
    return FALSE;
}

// A field that is switched off keeps its text. OnOK asks the same HasEnd and TakesValue before
// parsing, so text left over from another kind is ignored.
void IntegrationEventDlg::enableFields(int kind)
{
    GetDlgItem(IDC_EVENT_END)->EnableWindow(IntegrationEventEdit::HasEnd(kind));
    GetDlgItem(IDC_EVENT_VALUE)->EnableWindow(IntegrationEventEdit::TakesValue(kind));
}

void IntegrationEventDlg::OnTypeChanged()
{
    enableFields(dynamic_cast<CComboBox*>(GetDlgItem(IDC_EVENT_TYPE))->GetCurSel());
}

void IntegrationEventDlg::OnOK()
{
    IntegrationEventEdit typed;
    typed.event.kind = dynamic_cast<CComboBox*>(GetDlgItem(IDC_EVENT_TYPE))->GetCurSel();
    CString text;
    // Names the fault and puts the person in the field; the dialog stays open because the base
    // OnOK is not reached.
    const auto refuse = [this](kw::res::StringId why, int field) {
        AfxMessageBox(why, MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(field));
    };
    GetDlgItemText(IDC_EVENT_START, text);
    if (!number(text, typed.event.time) || typed.event.time < 0.0)
        return refuse(IDS_EVENT_NO_START, IDC_EVENT_START);
    GetDlgItemText(IDC_EVENT_END, text);
    text.Trim();
    // A blank end is accepted. A typed one must lie after the start: with a start of 2.0, an end
    // of 2.0 is refused and 2.1 is taken.
    if (IntegrationEventEdit::HasEnd(typed.event.kind) && !text.IsEmpty() &&
        (!number(text, typed.end) || typed.end <= typed.event.time))
        return refuse(IDS_EVENT_BAD_END, IDC_EVENT_END);
    GetDlgItemText(IDC_EVENT_VALUE, text);
    text.Trim();
    // A kind that takes a value but does not need one may leave it blank; whatever is typed must
    // still be a number above 0.
    const bool needs = IntegrationEventEdit::NeedsValue(typed.event.kind);
    if (IntegrationEventEdit::TakesValue(typed.event.kind) && (needs || !text.IsEmpty()) &&
        (!number(text, typed.event.value) || !(typed.event.value > 0.0)))
        return refuse(IDS_EVENT_NO_VALUE, IDC_EVENT_VALUE);
    // The method's own check on its events with this one in place, before anything changes.
    IntParam checked = m_params;
    // Works on the copy, so a refusal by CheckEvents leaves m_params and edit untouched.
    typed.ApplyTo(checked.events, m_index);
    CString why;
    if (!LcIntFormView::CheckEvents(&checked, &why, false, nullptr)) {
        AfxMessageBox(why, MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(IDC_EVENT_TYPE));
        return;
    }
    // Both results are stored before the base call closes the dialog, ready for the caller to
    // read.
    edit = typed;
    showEvents = IsDlgButtonChecked(IDC_EVENT_SHOW) == BST_CHECKED;
    MDialog::OnOK();
}
