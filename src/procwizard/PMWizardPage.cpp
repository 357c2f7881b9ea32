/*
 * Gives the wizard's pages their link to the sheet and the calls they share: the page title, the
 * wizard buttons, and showing or enabling controls by id. The link is made when the dialog is
 * initialised, and calls that need the sheet do nothing without it. Preview pages add a plot,
 * found by its control id, which shows the sheet's chromatogram as soon as the dialog opens.
 */
#include "PMWizardPage.h"

#include "ProcMethWizard.h"
#include "WizardPreviewPlot.h"

#include <framework/ui/windows/CComboBox.h>
#include <views/MAnnotateBar.h>

IMPLEMENT_DYNAMIC(PMWizardPage, MPropertyPage)
IMPLEMENT_DYNAMIC(PMWizardPreviewPage, PMWizardPage)

PMWizardPage::PMWizardPage(UINT nIDTemplate) : MPropertyPage(nIDTemplate) {}

BOOL PMWizardPage::OnInitDialog()
{
    // The sheet is looked up before the base call, because the exchange that call starts reaches
    // the method through m_pSheet.
    m_pSheet = dynamic_cast<ProcMethWizard*>(GetParent());
    return MPropertyPage::OnInitDialog();
}

BOOL PMWizardPage::OnSetActive()
{
    if (m_pSheet != nullptr)
        m_pSheet->ShowPageTitle(m_title, GetCaption());
    return MPropertyPage::OnSetActive();
}

void PMWizardPage::SetButtons(DWORD buttons)
{
    if (m_pSheet != nullptr)
        m_pSheet->SetWizardButtons(buttons);
}

void PMWizardPage::ShowControl(int id, bool visible)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void PMWizardPage::EnableControl(int id, bool enabled)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enabled);
}

PMWizardPreviewPage::PMWizardPreviewPage(UINT nIDTemplate, int plotId, bool resetsAnnotation)
    : PMWizardPage(nIDTemplate), m_plotId(plotId), m_resetsAnnotation(resetsAnnotation)
{
}

WizardPreviewPlot* PMWizardPreviewPage::Plot() const
{
    return m_hWnd != nullptr ? dynamic_cast<WizardPreviewPlot*>(GetDlgItem(m_plotId)) : nullptr;
}

BOOL PMWizardPreviewPage::OnInitDialog()
{
    const BOOL result = PMWizardPage::OnInitDialog();
    // The qualified call keeps an override from running here: page 10's version depends on a trace
    // and a box that its own OnInitDialog sets up afterwards.
    PMWizardPreviewPage::ShowPlotChrom();
    if (m_resetsAnnotation) {
        // A click on the preview picks; it places no note.
        MAnnotateBar::m_eAnnotateType = 0;
        if (MAnnotateBar* bar = MAnnotateBar::m_pAnnotateBar) {
            // The first combo on the bar returns to its first entry; the loop stops there, so
            // later combos keep their selection.
            for (CWnd* child : bar->Children())
                if (auto* combo = dynamic_cast<CComboBox*>(child)) {
                    combo->SetCurSel(0);
                    break;
                }
        }
    }
    return result;
}

void PMWizardPreviewPage::ShowPlotChrom()
{
    WizardPreviewPlot* plot = Plot();
    if (plot == nullptr || m_pSheet == nullptr || m_pSheet->m_pChrom == nullptr)
        return;
    m_pGraphic = plot->ShowChrom(*m_pSheet->m_pChrom, m_pSheet->m_pChromDef);
    plot->Invalidate();
}

void PMWizardPreviewPage::FullView()
{
    if (WizardPreviewPlot* plot = Plot())
        plot->ShowFullView();
}
