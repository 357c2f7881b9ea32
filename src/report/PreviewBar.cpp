/*
 * Builds the preview bar from a dialog template and adapts it to policy and edition. Create must
 * come first, because InitControls attaches the two box members to child windows that exist only
 * from then on, and HideEditionControls moves such windows too.
 */
#include "PreviewBar.h"

#include <base/data/SysPolicyBase.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <framework/ui/windows/Input.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>
#include <resources/report_ids.h>

IMPLEMENT_DYNAMIC(PreviewBar, CDialogBar)

namespace {
constexpr UINT kPreviewBarStyle = CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY;
constexpr UINT kPreviewBarId = 0xE800;
} // namespace

LRESULT ReportZoomBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Giving the view the focus takes it from the box, and the key ends here. Without an active
    // view the combo box handles Return itself.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && frame->GetActiveView() != nullptr) {
            frame->GetActiveView()->SetFocus();
            return 0;
        }
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

PreviewBar::PreviewBar() = default;
PreviewBar::~PreviewBar() = default;

BOOL PreviewBar::Create(CWnd* parent)
{
    return CDialogBar::Create(parent, IDD_REPORT_PREVIEW_BAR, kPreviewBarStyle, kPreviewBarId);
}

void PreviewBar::InitControls()
{
    kw::ui::SubclassDlgItem(m_zoomBox, IDC_REPORT_ZOOM, *this);
    kw::ui::SubclassDlgItem(m_toolBox, IDC_ANNOTATE_TOOLS, *this);
    m_zoomBox.ResetContent();
    // Stops before the last value, -1.0, which is no percentage; its entry is the text added after
    // the loop.
    for (int i = 0; i < kZoomEntries - 1; ++i) {
        CString text;
        text.Format("%.0f%%", kZoomValues[i] * 100.0);
        m_zoomBox.AddString(text);
    }
    m_zoomBox.AddString(Resources::string(IDS_REPORT_ZOOM_WHOLE_PAGE));
    m_toolBox.FillTools();
    if (SysPolicyBase::NoAnnotationTools()) {
        m_toolBox.ShowWindow(SW_HIDE);
        GetDlgItem(IDC_REPORT_DELETE_ANNOTATIONS)->ShowWindow(SW_HIDE);
    }
}

void PreviewBar::HideEditionControls()
{
    for (const int id : {int(IDC_REPORT_LAYOUT), int(IDC_REPORT_DELETE_ANNOTATIONS), int(IDC_ANNOTATE_TOOLS),
                         int(IDC_REPORT_SIGN_OFF)})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    // Hidden windows keep their rectangles, so the sign-off button can still be measured.
    // GetWindowRect gives screen coordinates, while MoveWindow needs the bar's own.
    CRect signOff, indicator, close;
    GetDlgItem(IDC_REPORT_SIGN_OFF)->GetWindowRect(&signOff);
    GetDlgItem(IDC_REPORT_PAGE_INDICATOR)->GetWindowRect(&indicator);
    GetDlgItem(IDC_PREVIEW_CLOSE)->GetWindowRect(&close);
    ScreenToClient(&signOff);
    ScreenToClient(&indicator);
    ScreenToClient(&close);
    // With sign-off at 300 and the indicator at 380, both remaining controls move 80 to the left
    // and keep their distance.
    const int shift = indicator.left - signOff.left;
    indicator.OffsetRect(-shift, 0);
    close.OffsetRect(-shift, 0);
    GetDlgItem(IDC_REPORT_PAGE_INDICATOR)->MoveWindow(indicator);
    GetDlgItem(IDC_PREVIEW_CLOSE)->MoveWindow(close);
}
