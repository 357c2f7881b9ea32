// The bar above the report: open, print, paging, zoom, entries, clipboard, annotation tools, sign-off
// and close. Its buttons' commands go to the report frame and on to the report view.
#pragma once

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDialogBar.h>
#include <views/MAnnotateCombo.h>

// The zoom box: Return takes the typed value as leaving the box does, and gives the page the keyboard.
class ReportZoomBox : public CComboBox
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class PreviewBar : public CDialogBar
{
    DECLARE_DYNAMIC(PreviewBar)
public:
    PreviewBar();
    ~PreviewBar() override;

    BOOL Create(CWnd* parent);
    // Fills the zoom and tool boxes; hides the tools where the system's policy forbids annotations.
    void InitControls();
    // The edition without layout mode, annotations or sign-off: their controls go and the page indicator
    // and close button take the room.
    void HideEditionControls();

    CComboBox& ZoomBox() { return m_zoomBox; }
    MAnnotateCombo& ToolBox() { return m_toolBox; }

    // Zoom box entries, in order: 200, 150, 100, 75 and 50 %, whole page.
    static constexpr int kZoomEntries = 6;
    static constexpr double kZoomValues[kZoomEntries] = {2.0, 1.5, 1.0, 0.75, 0.5, -1.0};

private:
    ReportZoomBox m_zoomBox;
    MAnnotateCombo m_toolBox;
};
