// The instrument editor's commands: adding, enabling and disabling instruments, and storing the method.
#include "InstrumentEditorHost.h"
#include "InstrumentEditorView.h"
#include "InstrumentKinds.h"

#include <dialogs/MethodDlg.h>
#include <dialogs/NewInsDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/InstSetupEnabled.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>

// Nothing changes unless ValidateCurrent() passes and the dialog ends with OK and a type other
// than 0.
void InstrumentEditorView::OnNewInstrument()
{
    if (!ValidateCurrent())
        return;
    NewInsDlg dialog;
    if (dialog.DoModal() != IDOK || dialog.GetType() == 0)
        return;
    // A second light-scattering setup is refused before SetModified() runs, so a refusal leaves
    // the modified state as it was.
    if (dialog.GetType() == instrumentkind::kLightScattering &&
        m_method.setups.Find(instrumentkind::kLightScattering) != nullptr) {
        AfxMessageBox(IDS_INST_SECOND_LIGHT_SCATTERING);
        return;
    }
    SetModified();
    // The position passed is the present number of setups, one past the last: with three
    // instruments the new one gets index 3.
    if (!AddInstrument(dialog.GetType(), dialog.GetTypeName(), m_method.setups.size(), nullptr))
        return;
    instrumentsChanged();
    SelectInstrument(static_cast<int>(m_sheets.size()) - 1);
}

// Answers whether switching would change something: the current instrument's sheet must be the one
// shown, its type must be switchable, and its state must differ from `enable`. Enabling and
// disabling are therefore not offered at the same time.
bool InstrumentEditorView::CanEnableInstrument(bool enable) const
{
    const CInstSheet* sheet = InstrumentSheet(m_current);
    if (sheet == nullptr || m_shown != sheet)
        return false;
    const InstSetup& setup = m_method.setups[static_cast<std::size_t>(m_current)];
    if (instrumentkind::IsAlwaysEnabled(setup))
        return false;
    return IsInstSetupEnabled(setup) != enable;
}

void InstrumentEditorView::EnableInstrument(bool enable)
{
    // Tested again here, so a command that arrives without its update handler having run changes
    // nothing.
    if (!CanEnableInstrument(enable))
        return;
    SetInstSetupEnabled(m_method.setups[static_cast<std::size_t>(m_current)], enable);
    SetModified();
    instrumentsChanged();
}

void InstrumentEditorView::OnUpdateEnable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanEnableInstrument(true));
}

void InstrumentEditorView::OnUpdateDisable(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanEnableInstrument(false));
}

bool InstrumentEditorView::CanSaveAs() const
{
    const InstrumentEditorHost* h = host();
    return h != nullptr && h->MayStoreInstrumentMethods() && !m_method.setups.empty();
}

// An untitled method can be saved without having been modified, because it has not been stored
// under a name yet.
bool InstrumentEditorView::CanSave() const
{
    return CanSaveAs() && (IsUntitled() || IsModified());
}

void InstrumentEditorView::OnUpdateSaveAs(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanSaveAs());
}

// Stores under a new name or the present one. The modified mark is cleared and the host told after
// the dialog reports success; a refusal or a cancelled dialog leaves both alone.
bool InstrumentEditorView::store(bool asNew)
{
    if (m_method.setups.empty()) {
        AfxMessageBox(IDS_INST_METHOD_EMPTY);
        return false;
    }
    if (!ValidateCurrent())
        return false;
    const MethodDlg dialog(IDS_INSTRUMENT_METHOD_DIALOG_TITLE, this);
    if (!(asNew ? dialog.SaveAs(m_method) : dialog.Save(m_method)))
        return false;
    ClearModified();
    if (InstrumentEditorHost* h = host())
        h->InstrumentMethodStored(m_method, asNew);
    return true;
}

bool InstrumentEditorView::SaveMethod()
{
    return CanSaveAs() && store(false);
}

bool InstrumentEditorView::SaveMethodAs()
{
    return CanSaveAs() && store(true);
}

// True lets the caller go on. Where nothing could be stored (no host, no permission, no
// instruments) it answers true without asking; otherwise the dialog decides and stores through the
// callback.
bool InstrumentEditorView::SaveModified()
{
    const InstrumentEditorHost* h = host();
    if (h == nullptr || !h->MayStoreInstrumentMethods() || m_method.setups.empty())
        return true;
    return MethodDlg(IDS_INSTRUMENT_METHOD_DIALOG_TITLE, this)
        .SaveModified(m_method.GetName(), IsModified(), [this] { return store(false); });
}
