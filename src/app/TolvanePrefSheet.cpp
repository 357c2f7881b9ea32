/*
 * Binds the preference pages' controls to one record that all pages share by reference. Data
 * exchange moves values between controls and record, a click marks the page as modified, and Apply
 * passes the record to TolvaneApp::ApplyPreferences. The caller owns the record, which must
 * outlive the sheet.
 */
#include "TolvanePrefSheet.h"

#include "CAppPreferences.h"
#include "TolvaneApp.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/app_ids.h>

IMPLEMENT_DYNAMIC(PrefPage, MPropertyPage)
IMPLEMENT_DYNAMIC(PrefGeneralPage, PrefPage)
IMPLEMENT_DYNAMIC(PrefAcquisitionPage, PrefPage)
IMPLEMENT_DYNAMIC(PrefProcessingPage, PrefPage)
IMPLEMENT_DYNAMIC(TolvanePrefSheet, MPropertySheet)

PrefPage::PrefPage(UINT nIDTemplate, CAppPreferences& preferences)
    : MPropertyPage(nIDTemplate), m_preferences(preferences)
{
}

BOOL PrefPage::OnApply()
{
    // The record is shared, so edits that other pages have already exchanged into it are applied
    // along with this page's.
    if (TolvaneApp* app = TolvaneApp::GetApp()) {
        app->ApplyPreferences(m_preferences);
    }
    SetModified(FALSE);
    return TRUE;
}

BOOL PrefPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Any click on the page's check box or radio buttons changes the record.
    if (HIWORD(wParam) == BN_CLICKED) {
        SetModified(TRUE);
    }
    return MPropertyPage::OnCommand(wParam, lParam);
}

PrefGeneralPage::PrefGeneralPage(CAppPreferences& preferences) : PrefPage(IDD_PREF_GENERAL, preferences) {}

void PrefGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    PrefPage::DoDataExchange(pDX);
    // DDX_Check works on an int, so the flag is converted both ways. The same code runs for
    // loading and saving: true becomes 1 and returns as true. The companion flag is cleared in
    // either direction.
    int general = m_preferences.general ? 1 : 0;
    DDX_Check(pDX, IDC_PREF_LIVE_REVIEW, general);
    m_preferences.general = general != 0;
    m_preferences.companion = false;
}

PrefAcquisitionPage::PrefAcquisitionPage(CAppPreferences& preferences)
    : PrefPage(IDD_PREF_ACQUISITION, preferences)
{
}

void PrefAcquisitionPage::DoDataExchange(CDataExchange* pDX)
{
    PrefPage::DoDataExchange(pDX);
    // DDX_Radio stores the zero-based position in the group that starts at this button: the first
    // button gives 0, the third 2, and none selected gives -1.
    DDX_Radio(pDX, IDC_PREF_AFTER_RUN_NOTHING, m_preferences.acquisitionChoice);
}

PrefProcessingPage::PrefProcessingPage(CAppPreferences& preferences)
    : PrefPage(IDD_PREF_PROCESSING, preferences)
{
}

void PrefProcessingPage::DoDataExchange(CDataExchange* pDX)
{
    PrefPage::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_PREF_PROCESSING_LC, m_preferences.acquisitionMode);
}

TolvanePrefSheet::TolvanePrefSheet(CAppPreferences& preferences, UINT nIDCaption, CWnd* pParentWnd,
                                   UINT iSelectPage)
    : MPropertySheet(nIDCaption, pParentWnd, iSelectPage),
      m_general(std::make_unique<PrefGeneralPage>(preferences)),
      m_acquisition(std::make_unique<PrefAcquisitionPage>(preferences)),
      m_processing(std::make_unique<PrefProcessingPage>(preferences))
{
    AddPage(m_general.get());
    AddPage(m_acquisition.get());
    // The processing page always exists but is shown only here, so elsewhere its data exchange
    // never touches acquisitionMode.
    if (Environment::IsTolvane2()) {
        AddPage(m_processing.get());
    }
}

TolvanePrefSheet::~TolvanePrefSheet() = default;
