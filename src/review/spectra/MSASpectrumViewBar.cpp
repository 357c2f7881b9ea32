/*
 * Lists the three spectrum view modes in a combo box and keeps that list in step with the
 * document's mass-analysis definition. Each item carries its mode number as item data, and both
 * directions go by that number rather than by the item's place. SelectCurrentMode reads the mode
 * from the document, so SetDocument has to come first. A user's choice goes to the parent frame,
 * which writes it into the definition and has the panes apply it.
 */
#include "MSASpectrumViewBar.h"

#include "MassAnalysisFrame.h"

#include <framework/ui/windows/CComboBox.h>
#include <resources/Resources.h>
#include <resources/massanalysis_ids.h>
#include <review/ReviewDoc.h>
#include <views/DefMassAnalysis.h>

IMPLEMENT_DYNAMIC(MSASpectrumViewBar, MDialogBar)

BEGIN_MESSAGE_MAP(MSASpectrumViewBar, MDialogBar)
ON_CBN_SELENDOK(IDC_MSA_VIEW_MODE, &MSASpectrumViewBar::OnModeSelected)
END_MESSAGE_MAP()

BOOL MSASpectrumViewBar::Create(CWnd* parent, UINT templateId, UINT style, UINT id)
{
    if (!MDialogBar::Create(parent, templateId, style, id))
        return FALSE;
    auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_MSA_VIEW_MODE));
    if (modes == nullptr)
        return TRUE;
    modes->ResetContent();
    const kw::res::StringId strings[] = {IDS_MSA_VIEW_SELECTED, IDS_MSA_VIEW_ALL, IDS_MSA_VIEW_ALL_LIMITS};
    // The mode is the index into strings: IDS_MSA_VIEW_ALL gets 1, wherever AddString places it in
    // the list.
    for (int mode = 0; mode < 3; ++mode)
        modes->SetItemData(modes->AddString(Resources::string(strings[mode])), DWORD_PTR(mode));
    return TRUE;
}

void MSASpectrumViewBar::SelectCurrentMode()
{
    auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_MSA_VIEW_MODE));
    const auto* def = m_pDoc != nullptr ? dynamic_cast<const DefMassAnalysis*>(m_pDoc->m_pMassAnalysisDef.get()) : nullptr;
    // Without a mass-analysis definition the selection stays as it was.
    if (modes == nullptr || def == nullptr)
        return;
    for (int i = 0; i < modes->GetCount(); ++i)
        if (int(modes->GetItemData(i)) == def->spectrumViewMode)
            modes->SetCurSel(i);
}

void MSASpectrumViewBar::OnModeSelected()
{
    auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_MSA_VIEW_MODE));
    if (modes == nullptr || modes->GetCurSel() < 0)
        return;
    const int mode = int(modes->GetItemData(modes->GetCurSel()));
    if (auto* frame = dynamic_cast<MassAnalysisFrame*>(GetParentFrame()); frame != nullptr && mode >= 0 && mode <= 2)
        frame->SetSpectrumViewMode(mode);
}
