// The run-samples frame's log-on and log-off records and the settings it keeps: its layout and the run
// preferences per system and node, the run modes and the sequential-vials flag for all systems. Every
// record is read and written on its own, so a damaged one changes nothing and stops no other.
#include "CMainFrame.h"
#include "LogOnRecord.h"

#include <base/data/AuditorBase.h>
#include <base/data/Pref.h>
#include <base/data/SqlStatus.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/CWinApp.h>
#include <functional>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/TabRunningSampleTableView.h>
#include <run/TabSampleTableView.h>

namespace {

const CString kAllSystems = "All Systems";
const CString kRunSuitModes = "RunSuitModes";
const CString kSequentialVials = "SequentialVials";
const CString kDefaults = "Defaults";
const CString kToolbarVisible = "ToolbarVisible";
// Window positions: frame placement, show state and the bars' dock state.
constexpr int kAllPositions = 7;

// Writes one record; a record that cannot be written is left as it was.
void storeRecord(const CString& owner, const CString& name, const std::function<void(CArchive&)>& writer)
{
    try {
        std::unique_ptr<CArchive> archive = Pref::CreateArchive();
        writer(*archive);
        Pref::StorePref(owner, name, *archive);
    } catch (const CException&) {
        // The other records are stored all the same.
    }
}

void storeInt(const CString& owner, const CString& name, int value)
{
    storeRecord(owner, name, [value](CArchive& ar) { ar << static_cast<int32_t>(value); });
}

} // namespace

CString CMainFrame::LayoutKey(const CString& system, const CString& node)
{
    return Resources::format(IDS_RUNSAMPLES_LAYOUT_KEY, system.GetString(), node.GetString());
}

CString CMainFrame::SystemOwner(const CString& system, const CString& node)
{
    return system + Resources::string(IDS_SYSTEM_ON_NODE) + node;
}

void CMainFrame::RestoreFramePrefs()
{
    CDrummelinDoc* doc = RunDocument();
    if (doc == nullptr)
        return;
    if (Pref::RestoreWindowPositions(this, kAllPositions, LayoutKey(doc->systemName, doc->node)) == 0)
        ShowCaptionedBars();
    const CString owner = SystemOwner(doc->systemName, doc->node);
    Pref::Load(owner, kToolbarVisible, [this](CArchive& ar) {
        int32_t visible = 0;
        ar >> visible;
        m_preferencesBarVisible = visible;
    });
    Pref::Load(owner, kDefaults, [this](CArchive& ar) { m_prefs.Serialize(ar); });
}

void CMainFrame::SaveFramePrefs(bool tableLayouts)
{
    CDrummelinDoc* doc = RunDocument();
    if (AfxGetApp() == nullptr || doc == nullptr || doc->systemName.IsEmpty() || doc->node.IsEmpty())
        return;
    Pref::StoreWindowPositions(this, kAllPositions, LayoutKey(doc->systemName, doc->node));
    if (tableLayouts) {
        auto* samples =
            DYNAMIC_DOWNCAST(TabSampleTableView, doc->FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
        if (samples != nullptr) {
            const CString name = samples->GetTablePrefsName();
            samples->StoreTablePrefs(name);
            if (auto* running =
                    DYNAMIC_DOWNCAST(TabRunningSampleTableView,
                                     doc->FindViewOfClass(RUNTIME_CLASS(TabRunningSampleTableView))))
                running->StoreTablePrefs(name);
        }
    }
    storeInt(SystemOwner(doc->systemName, doc->node), kToolbarVisible, m_preferencesBarVisible);
    storeRecord(kAllSystems, kRunSuitModes, [this](CArchive& ar) {
        int runMode = 0;
        int suitabilityMode = 0;
        m_wndModeBar.GetModes(runMode, suitabilityMode);
        ar << static_cast<int32_t>(runMode) << static_cast<int32_t>(suitabilityMode);
    });
    storeInt(kAllSystems, kSequentialVials, m_sequentialVials);
}

void CMainFrame::SaveRunDefaults()
{
    CDrummelinDoc* doc = RunDocument();
    if (AfxGetApp() == nullptr || doc == nullptr || doc->systemName.IsEmpty() || doc->node.IsEmpty())
        return;
    storeRecord(SystemOwner(doc->systemName, doc->node), kDefaults,
                [this](CArchive& ar) { m_prefs.Serialize(ar); });
}

void CMainFrame::OnDocumentLogOn(CDrummelinDoc*)
{
    // The view's start-up may log the document on once more: the record is written once.
    if (!m_logOffPending) {
        WriteLogOnRecord(AuditorBase::LogOn);
        m_logOffPending = true;
    }
    Pref::Load(kAllSystems, kRunSuitModes, [this](CArchive& ar) {
        int32_t runMode = 0;
        int32_t suitabilityMode = 0;
        ar >> runMode >> suitabilityMode;
        m_wndModeBar.SetRunMode(runMode);
        m_wndModeBar.SetSuitabilityMode(suitabilityMode);
    });
    const int read = Pref::Load(kAllSystems, kSequentialVials, [this](CArchive& ar) {
        int32_t sequential = 0;
        ar >> sequential;
        m_sequentialVials = sequential;
    });
    if (read == PREF_CORRUPT)
        m_sequentialVials = 0;
    if (m_wndModeBar.GetSafeHwnd() != nullptr)
        m_wndModeBar.SendMessage(CModeDlgBar::LogOnMessage(), 0, 0);
}

void CMainFrame::OnLogOff()
{
    SaveFramePrefs(false);
    // One log-off record answers each log-on, however often the window state is saved.
    if (!m_logOffPending)
        return;
    m_logOffPending = false;
    WriteLogOnRecord(AuditorBase::LogOff);
}
