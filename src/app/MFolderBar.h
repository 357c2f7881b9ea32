// The owner-drawn navigation bar: work modes as links over a background picture, larger group headers with
// smaller sub-links under two of them, a highlight picture beside the current mode, the slashed-circle
// cursor over links that cannot be used now, and a click turned into the mode command for the main frame.
#pragma once

#include "FolderLink.h"

#include <base/ui/MDialogBar.h>
#include <framework/ui/drawing/CBitmap.h>
#include <memory>
#include <model/ui/ShellFrame.h>

class CDC;

class MFolderBar : public MDialogBar
{
    DECLARE_DYNAMIC(MFolderBar)
public:
    // Link commands the bar treats specially.
    static constexpr int CmdRunSamples = 22944;
    static constexpr int CmdRunSamplesPlots = 22945;
    static constexpr int CmdProject = 21744;
    static constexpr int CmdReview = 22868;
    static constexpr int CmdMethodSets = ShellFrame::LinkMethodSets;
    static constexpr int CmdShowMe = 21741;
    static constexpr int CmdToggleBar = 22889;

    MFolderBar();
    ~MFolderBar() override;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;

    FolderLinks& GetLinks() { return m_links; }
    const FolderLink& GetCurrentLink() const { return m_current; }
    const FolderLink& GetPreviousLink() const { return m_previous; }
    int GetCurrentCommand() const { return m_currentCommand; }

    // Makes the link current and highlights it, without sending its command; 0 when refused.
    int SelectLink(const FolderLink* link);
    // Goes back to the previous link while a refused switch is still being handled.
    int RestorePreviousLink();
    BOOL IsToggleHighlighted() const;
    // 0 without the application or its run-samples document; else 1, with `allowed` telling whether the
    // command can be used now.
    static int IsLinkAvailable(int command, int currentCommand, bool& allowed);

    // The cursor test at a client point (what the bar does on WM_SETCURSOR): true when the point is over a
    // link, with `allowed` telling whether a click there would go through.
    bool TestCursor(CPoint point, bool& allowed);
    // A left-button release at a client point.
    void Click(CPoint point);

    int GetHeaderFontHeight() const { return m_headerFontHeight; }
    int GetSubLinkFontHeight() const { return m_subFontHeight; }
    bool UsesLargeLayout() const { return m_dialogFontHeight > 11; }
    void SetDialogFontHeight(int height) { m_dialogFontHeight = height; }

    // Lays the links out by the dialog font and fits the label fonts.
    void LayoutLinks();
    // Fits the fonts: for each kind the largest height, from 28 pixels down, at which every label of the
    // kind fits its text rectangle; 0 when none does.
    void FitFonts();

protected:
    void OnPaint() override;
    LRESULT OnLButtonUpMsg(WPARAM wParam, LPARAM lParam);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    void PaintLinks(CDC& dc);
    void HighlightCommand(int command);
    void SetHighlight(FolderLink& link, bool on);
    CSize HighlightSize(const FolderLink& link) const;
    void LoadPictures();

    FolderLinks m_links;
    FolderLink m_current;
    FolderLink m_previous;
    FolderLink m_lastSub[2];
    int m_currentCommand = 0;
    bool m_clickAllowed = false;
    bool m_goingBack = false;
    int m_sendToParent = 1;
    int m_dialogFontHeight = 11;
    CString m_faceName = "Tahoma";
    int m_headerFontHeight = 0;
    int m_subFontHeight = 0;
    CBitmap m_background;
    CBitmap m_headerMask;
    CBitmap m_headerPicture;
    CBitmap m_subPicture;
    CBitmap m_togglePicture;
    COLORREF m_textColour = 0xFFFFFF;
    COLORREF m_shadowColour = 0x404040;

private:
};
