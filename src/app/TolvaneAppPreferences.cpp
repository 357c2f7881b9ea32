// The application's preferences: the sheet, taking over what changed, storing the record, and the
// report's page settings.
#include "MDIFrameWnd.h"
#include "TolvaneApp.h"
#include "TolvanePrefSheet.h"

#include <base/data/Environment.h>
#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <report/CRptDoc.h>
#include <resources/app_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/RunSamplesHints.h>

// The sheet edits a copy, and the result of DoModal isn't needed: whatever was applied has already
// come back through ApplyPreferences, and edits that were never applied vanish with the copy.
void TolvaneApp::OnPreferences()
{
    CAppPreferences copy = m_preferences;
    TolvanePrefSheet sheet(copy, IDS_PREFERENCES_CAPTION, nullptr, 0);
    sheet.DoModal();
}

void TolvaneApp::ApplyPreferences(CAppPreferences preferences)
{
    CWaitCursor wait;
    // This comparison needs the old record, so it has to run before either assignment to
    // m_preferences.
    if (Environment::IsTolvane2() && preferences.acquisitionMode != m_preferences.acquisitionMode) {
        AfxMessageBox(IDS_PROCESSING_CHOICE_CHANGED, MB_OK | MB_ICONINFORMATION);
        // Taken over ahead of the notifications, so that a view asking the application for its
        // preferences while it updates finds the new choice.
        m_preferences = preferences;
        if (CDrummelinDoc* run = GetSampleRunDocument()) {
            run->SetAcquisitionMode(preferences.acquisitionMode);
            // The sample tables rebuild their function lists for the new choice.
            run->NotifyViews(nullptr, runhint::kApplicationStarted, nullptr);
        }
        ProjectDoc* project = GetProjectDocument();
        // The project document redraws its curve kind only while it is the active document;
        // otherwise no hint is sent.
        if (project != nullptr && MDocument::GetActiveDocument() == project) {
            project->UpdateAllViews(nullptr, projecthint::kCurveKind);
        }
    }
    m_preferences = preferences;
    if (auto* frame = dynamic_cast<MDIFrameWnd*>(m_pMainWnd)) {
        frame->RedrawActiveGauges();
    }
    // StorePreferences writes m_preferences, not the parameter, so it must follow the assignment
    // above.
    if (Environment::IsTolvane2()) {
        StorePreferences();
    }
}

void TolvaneApp::StorePreferences()
{
    const ProjectContext* context = ProjectContext::Current();
    if (!Environment::IsTolvane2() || context == nullptr) {
        return;
    }
    // The names are stamped into the member itself before it is serialized, so the record in
    // memory and the stored one agree.
    m_preferences.userName = context->UserName();
    m_preferences.projectName = context->ProjectName();
    std::unique_ptr<CArchive> archive = Pref::CreateArchive();
    m_preferences.Serialize(*archive);
    Pref::StorePref(CAppPreferences::Owner, CAppPreferences::Name, *archive, 0, 1, 0);
}

void TolvaneApp::LoadPreferences()
{
    if (ProjectContext::Current() == nullptr) {
        return;
    }
    // Reading into a local keeps a partly read or invalid record out of m_preferences.
    // PREF_NOT_FOUND leaves the current values alone and writes nothing.
    CAppPreferences stored;
    const int rc = Pref::Load(CAppPreferences::Owner, CAppPreferences::Name,
                              [&stored](CArchive& ar) { stored.Serialize(ar); });
    if (rc == 0 && stored.IsValid()) {
        m_preferences = stored;
    } else if (rc != PREF_NOT_FOUND) {
        // A damaged record or one with a choice out of range starts over from the defaults.
        m_preferences = CAppPreferences();
        StorePreferences();
    }
}

void TolvaneApp::ReadPrinterPageSetup(CRptDoc* report)
{
    if (report == nullptr) {
        return;
    }
    // A report that wants the default printer discards the application's current page setup, not
    // just its own. Afterwards m_printerChosen is set, so later reports reuse that setup until one
    // asks for the default again.
    if (!m_printerChosen || report->useDefaultPrinter || report->printerChangedToDefault) {
        // The default printer's settings.
        GetPageSetup() = CPageSetup();
        m_printerChosen = true;
    }
    report->orientation = GetPageSetup().m_nOrientation;
    report->paperSize = GetPageSetup().m_nPaperSize;
}

// The opposite direction to ReadPrinterPageSetup: the report receives the whole setup, and its own
// default-printer flags aren't consulted here.
void TolvaneApp::ApplyReportPageSetup(CRptDoc* report)
{
    if (report == nullptr) {
        return;
    }
    if (!m_printerChosen) {
        GetPageSetup() = CPageSetup();
        m_printerChosen = true;
    }
    report->ApplyPageSetup(GetPageSetup());
}
