/*
 * Handles the life of the acquisition bar and the parts of it that need no run: the list of
 * existing bars, the plot options, the button states and the delivery of tool tips. Create builds
 * the window, sets up its controls and enters the bar in a shared list, which the destructor takes
 * it out of again. Clicks on the plot options go through the message map to the plot control, and
 * one stored width serves the time-window button, its edit dialog and the plot. Update passes ask
 * the bar's own handlers whether a button is enabled.
 */
#include "CExpressDlgBar.h"

#include "ButtonEditDlg.h"
#include "ManualInjectDialog.h"
#include "RealTimePlotControl.h"
#include "RunSamplesBar.h"
#include "SingleInjectDlg.h"

#include <algorithm>
#include <base/ui/AcquisitionBarFrame.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/MessageMap.h>
#include <framework/ui/windows/Messages.h>
#include <model/ui/ShellApp.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>
#include <resources/expressbar_ids.h>
#include <resources/purge_ids.h>

namespace {

constexpr UINT kExpressBarCommands[] = {
    IDC_ACQ_INJECT,         IDC_ACQ_RUN,    IDC_ACQ_ABORT,       IDC_ACQ_EQUILIBRATE,    IDC_ACQ_REPEAT,
    IDC_ACQ_NEW_METHOD_SET, IDC_ACQ_REVIEW, IDC_ACQ_MULTI_TRACE, IDC_ACQ_DISPLAY_OPTION, IDC_ACQ_TIME_WINDOW};
// The command buttons plus the status fields. An id added here also needs a case in ToolTipText,
// or its tip comes back empty.
constexpr UINT kExpressBarTipControls[] = {
    IDC_ACQ_INJECT,         IDC_ACQ_RUN,    IDC_ACQ_ABORT,       IDC_ACQ_EQUILIBRATE,    IDC_ACQ_REPEAT,
    IDC_ACQ_NEW_METHOD_SET, IDC_ACQ_REVIEW, IDC_ACQ_MULTI_TRACE, IDC_ACQ_DISPLAY_OPTION, IDC_ACQ_TIME_WINDOW,
    IDC_ACQ_STATUS_TEXT,    IDC_ACQ_TEXT1,  IDC_ACQ_METHOD,      IDC_ACQ_TEXT2,          IDC_ACQ_TEXT3,
    IDC_ACQ_COUNT,          IDC_ACQ_VALUE,  IDC_ACQ_VALUE_A,     IDC_ACQ_VALUE_B};
constexpr int kTimeWindowFieldId = 1;

// A bar button's state, set by the bar's own update handlers; a plot option keeps its own check.
class ExpressBarCmdUI : public CCmdUI
{
public:
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        // EnableWindow is called only when the state differs, so repeated update passes leave an
        // unchanged button alone.
        if (m_pOther->IsWindowEnabled() != bOn)
            m_pOther->EnableWindow(bOn);
    }
    void SetCheck(int) override {}
};

std::vector<CExpressDlgBar*>& expressBars()
{
    // The list owns nothing: Create adds a bar and the destructor removes it. As a local static it
    // is built on first use, whichever function asks first.
    static std::vector<CExpressDlgBar*> bars;
    return bars;
}

} // namespace

IMPLEMENT_DYNAMIC(CExpressDlgBar, MDialogBar)

CExpressDlgBar* CExpressDlgBar::OfActiveWindow()
{
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* active = main != nullptr ? main->MDIGetActive() : nullptr;
    if (active == nullptr)
        return nullptr;
    // Only a frame that is an AcquisitionBarFrame and declines commands is turned away here; a
    // frame of another type goes on to the search.
    if (auto* carrier = dynamic_cast<AcquisitionBarFrame*>(active);
        carrier != nullptr && !carrier->BarTakesInstrumentCommands())
        return nullptr;
    for (CExpressDlgBar* bar : expressBars()) {
        if (bar->GetParentFrame() == active)
            return bar;
    }
    return nullptr;
}

// The two range entries rely on the plot-option ids being numbered without a gap from
// IDC_ACQ_MULTI_TRACE up to IDC_ACQ_TIME_WINDOW. Another id placed between them would reach
// OnPlotOption and be treated as the time window.
BEGIN_MESSAGE_MAP(CExpressDlgBar, MDialogBar)
ON_COMMAND_RANGE(IDC_ACQ_MULTI_TRACE, IDC_ACQ_TIME_WINDOW, &CExpressDlgBar::OnPlotOption)
ON_UPDATE_COMMAND_UI_RANGE(IDC_ACQ_MULTI_TRACE, IDC_ACQ_TIME_WINDOW, &CExpressDlgBar::OnUpdatePlotOption)
ON_COMMAND(IDC_ACQ_RUN, &CExpressDlgBar::OnRun)
ON_UPDATE_COMMAND_UI(IDC_ACQ_RUN, &CExpressDlgBar::OnUpdateRun)
ON_COMMAND(IDC_ACQ_ABORT, &CExpressDlgBar::OnAbort)
ON_UPDATE_COMMAND_UI(IDC_ACQ_ABORT, &CExpressDlgBar::OnUpdateAbort)
ON_COMMAND(IDC_ACQ_INJECT, &CExpressDlgBar::OnSingleInjection)
ON_UPDATE_COMMAND_UI(IDC_ACQ_INJECT, &CExpressDlgBar::OnUpdateSingleInjection)
ON_COMMAND(IDC_ACQ_EQUILIBRATE, &CExpressDlgBar::OnEquilibrate)
ON_UPDATE_COMMAND_UI(IDC_ACQ_EQUILIBRATE, &CExpressDlgBar::OnUpdateEquilibrate)
ON_COMMAND(ID_PUMP_PURGE, &CExpressDlgBar::OnPumpPurge)
ON_UPDATE_COMMAND_UI(ID_PUMP_PURGE, &CExpressDlgBar::OnUpdatePumpPurge)
ON_COMMAND(IDC_ACQ_REVIEW, &CExpressDlgBar::OnReviewAcquired)
ON_UPDATE_COMMAND_UI(IDC_ACQ_REVIEW, &CExpressDlgBar::OnUpdateReviewAcquired)
ON_COMMAND(IDC_ACQ_NEW_METHOD_SET, &CExpressDlgBar::OnNewMethodSet)
ON_UPDATE_COMMAND_UI(IDC_ACQ_NEW_METHOD_SET, &CExpressDlgBar::OnUpdateNewMethodSet)
END_MESSAGE_MAP()

CExpressDlgBar::CExpressDlgBar()
    : m_timeWindowField(kTimeWindowFieldId, FieldTypeDouble, 0, 8, 2, 0.05, 655.0, false, 0, 0, CString(),
                        CString())
{
}

CExpressDlgBar::~CExpressDlgBar()
{
    // A bar whose Create failed was never listed, and the erase then finds nothing. Below, the
    // exchange clears the member before DestroyWindow runs, so SingleInjection already returns
    // null while the dialog is going away.
    std::erase(expressBars(), this);
    // The single-injection dialog lives beside the frame, not in it: it goes with its bar.
    if (SingleInjectDlg* dialog = std::exchange(m_singleInjectDlg, nullptr))
        dialog->DestroyWindow();
    // The program's prompt may hang on this bar's window.
    if (ManualInjectDialog* prompt = ManualInjectDialog::Current();
        prompt != nullptr && prompt->GetParent() == this)
        ManualInjectDialog::CloseCurrent();
}

const std::vector<CExpressDlgBar*>& CExpressDlgBar::Bars()
{
    return expressBars();
}

BOOL CExpressDlgBar::Create(CFrameWnd* frame, bool afterRunActions)
{
    // The window class comes first because the dialog template can only create the plot control
    // once its class is registered.
    RealTimePlotControl::RegisterWindowClass();
    if (!CreateRunSamplesBar(*this, frame, {IDD_ACQUISITION_BAR, CBRS_ALIGN_BOTTOM, 0, 0}))
        return FALSE;
    EnableDocking(CBRS_ALIGN_BOTTOM);
    m_afterRunActions = afterRunActions;
    initControls();
    // The bar is listed last, after its controls are set up, so code that walks Bars() meets no
    // half-built bar and a failed Create leaves no entry.
    expressBars().push_back(this);
    return TRUE;
}

std::unique_ptr<CControlBar> CExpressDlgBar::MakeForFrame(CFrameWnd& frame)
{
    auto bar = std::make_unique<CExpressDlgBar>();
    if (!bar->Create(&frame))
        return nullptr;
    frame.DockControlBar(bar.get(), AFX_IDW_DOCKBAR_BOTTOM);
    bar->LoadBarPrefs();
    const ShellApp* app = ShellApp::Get();
    // Without an application object the bar is shown. The final FALSE asks for the change at once
    // instead of a delayed one.
    frame.ShowControlBar(bar.get(), app == nullptr || app->showAcquisitionBar(), FALSE);
    return bar;
}

void CExpressDlgBar::initControls()
{
    kw::ui::SubclassDlgItem(m_timeWindowButton, IDC_ACQ_TIME_WINDOW, *this);
    setChecked(IDC_ACQ_MULTI_TRACE, Plot() != nullptr && Plot()->IsMultiTrace());
    setChecked(IDC_ACQ_DISPLAY_OPTION, Plot() != nullptr && Plot()->DisplayOption());
    setChecked(IDC_ACQ_TIME_WINDOW, false);
    // LPSTR_TEXTCALLBACK leaves each text open until the tip appears; WindowProc then gets it from
    // ToolTipText, so it can follow the check state, the width and the connection.
    if (m_toolTips.Create(this)) {
        for (const UINT id : kExpressBarTipControls)
            if (CWnd* control = GetDlgItem(id))
                m_toolTips.AddTool(control, LPSTR_TEXTCALLBACK, nullptr, id);
    }
    // The time-window button was just unchecked, so the saved state starts as off.
    SaveScrollingState();
}

RealTimePlotControl* CExpressDlgBar::Plot() const
{
    // Gives null both when the control does not exist and when it is of another class, which is
    // why the callers test the result.
    return dynamic_cast<RealTimePlotControl*>(GetDlgItem(IDC_ACQ_PLOT));
}

bool CExpressDlgBar::isChecked(UINT id) const
{
    return IsDlgButtonChecked(int(id)) == BST_CHECKED;
}

void CExpressDlgBar::setChecked(UINT id, bool on)
{
    CheckDlgButton(int(id), on ? BST_CHECKED : BST_UNCHECKED);
}

void CExpressDlgBar::OnPlotOption(UINT nID)
{
    RealTimePlotControl* plot = Plot();
    if (plot == nullptr)
        return;
    // The plot takes the state the click left on the button, so the button is the one record of
    // whether an option is on.
    const bool on = isChecked(nID);
    if (nID == IDC_ACQ_MULTI_TRACE)
        plot->SetMultiTrace(on);
    else if (nID == IDC_ACQ_DISPLAY_OPTION)
        plot->SetDisplayOption(on);
    else
        plot->SetTimeWindow(on, m_timeWindowWidth);
}

void CExpressDlgBar::OnUpdatePlotOption(CCmdUI* pCmdUI)
{
    // These options act on the display alone, so they stay enabled without a connected system.
    pCmdUI->Enable(TRUE);
}

void CExpressDlgBar::ShowScrollingPlot(bool on)
{
    setChecked(IDC_ACQ_TIME_WINDOW, on);
    if (RealTimePlotControl* plot = Plot()) {
        // The start width replaces the user's width when switching off too: a width of 3 becomes
        // 10 either way. Without a plot the stored width stays as it was.
        m_timeWindowWidth = kStartWindowMinutes;
        plot->SetTimeWindow(on, m_timeWindowWidth);
    }
}

void CExpressDlgBar::SaveScrollingState()
{
    m_savedScrolling = isChecked(IDC_ACQ_TIME_WINDOW);
}

void CExpressDlgBar::OnEditTimeWindow()
{
    ButtonEditDlg dialog(m_timeWindowField, m_timeWindowWidth, Resources::string(IDS_TIME_WINDOW_TITLE),
                         Resources::string(IDS_TIME_WINDOW_PROMPT));
    if (dialog.DoModal() != IDOK)
        return;
    m_timeWindowWidth = dialog.Value();
    // While the option is off the new width is only stored; OnPlotOption hands it to the plot when
    // the button is next clicked on.
    if (isChecked(IDC_ACQ_TIME_WINDOW) && Plot() != nullptr)
        Plot()->SetTimeWindow(true, m_timeWindowWidth);
}

void CExpressDlgBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The bar's own rules decide; a command this edition does not offer from the bar stays disabled.
    ExpressBarCmdUI state;
    for (const UINT id : kExpressBarCommands) {
        CWnd* control = GetDlgItem(id);
        if (control == nullptr)
            continue;
        state.m_pOther = control;
        state.m_nID = id;
        // DoUpdate returns FALSE when no handler takes the id. IDC_ACQ_REPEAT, for one, has no
        // entry in this class's message map. Passing FALSE as the second argument leaves the
        // disabling to this line.
        if (!state.DoUpdate(this, FALSE))
            state.Enable(FALSE);
    }
}

LRESULT CExpressDlgBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TTN_NEEDTEXT) {
            auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
            const CString text = ToolTipText(UINT(header->idFrom));
            // One byte is kept for the closing zero, so an 80-byte szText takes at most 79
            // characters and a longer text is cut.
            const int length = std::min(text.GetLength(), int(sizeof(info->szText)) - 1);
            std::copy_n(text.GetString(), length, info->szText);
            info->szText[length] = '\0';
            // An empty text, as ToolTipText gives without a connected system, is reported as not
            // handled.
            return text.IsEmpty() ? 0 : 1;
        }
        // The plot's own right click edits the width too: the plot is what the width is for.
        const bool widthControl = header->idFrom == IDC_ACQ_TIME_WINDOW || header->idFrom == IDC_ACQ_PLOT;
        if (header->code == NotifyButton::kNotifyRightClick && widthControl) {
            OnEditTimeWindow();
            return 0;
        }
    }
    // A press on the bar starts no docking drag.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
        return DefWindowProc(message, wParam, lParam);
    return MDialogBar::WindowProc(message, wParam, lParam);
}
