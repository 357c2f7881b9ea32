// A tool bar: buttons by command id loaded from a tool bar resource. Clicks send the command to the
// owner frame; update handlers enable and check the buttons at idle; with CBRS_TOOLTIPS a button shows
// its command's tool tip, with CBRS_FLYBY the status bar shows its prompt while the pointer is on it. A
// bar is dragged (CControlBar) by its grip (CBRS_GRIPPER), its edges or the gaps between its buttons.
#pragma once

#include <framework/ui/windows/CControlBar.h>
#include <vector>

class QAction;
class QPixmap;
class QToolBar;

// Button styles (low word) and states (high word)
inline constexpr UINT TBBS_BUTTON = 0x0000;
inline constexpr UINT TBBS_SEPARATOR = 0x0001;
inline constexpr UINT TBBS_CHECKBOX = 0x0002;
inline constexpr UINT TBBS_GROUP = 0x0004;
inline constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
inline constexpr UINT TBBS_CHECKED = 0x00010000;
inline constexpr UINT TBBS_DISABLED = 0x00040000;
inline constexpr UINT TBBS_HIDDEN = 0x00080000;
inline constexpr UINT TBBS_INDETERMINATE = 0x00100000;

// Tool bar messages: wParam the command, LOWORD(lParam) whether to hide (or disable)
inline constexpr UINT TB_ENABLEBUTTON = 0x0401;
inline constexpr UINT TB_HIDEBUTTON = 0x0404;

inline constexpr DWORD TBSTYLE_FLAT = 0x0800;

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(0, 0, 0, 0),
                  UINT nID = AFX_IDW_TOOLBAR);
    // The buttons and pictures of tool bar resource nIDResource; FALSE when there is none.
    BOOL LoadToolBar(UINT nIDResource);
    // Buttons by command (ID_SEPARATOR for a separator), pictures in order.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int nIndex) const;
    int CommandToIndex(UINT nIDFind) const;
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    BOOL HideButton(UINT nID, BOOL bHide = TRUE);
    BOOL EnableButton(UINT nID, BOOL bEnable = TRUE);
    BOOL IsButtonHidden(UINT nID) const;
    // The text a button shows as its tool tip (empty without CBRS_TOOLTIPS).
    virtual CString GetButtonToolTip(int nIndex) const;
    // Pictures added one by one (bars whose buttons come and go); answers the picture's index for
    // SetButtonInfo. SetImageSize is the size the bar shows them at.
    int AddImage(const QPixmap& picture);
    void RemoveImages();
    void SetImageSize(CSize size);
    // Every button this size, its text shortened to fit (bars of pictures with names under them).
    void SetButtonSize(CSize size);
    // A text shown under the button's picture in place of its command's name.
    void SetButtonText(int nIndex, const CString& text);
    CString GetButtonText(int nIndex) const;
    // Pictures ask for their button's tool tip again (what it says changed).
    void RefreshButtons();
    // What pointing at a button does: the prompt goes to the status bar (CBRS_FLYBY); nIndex -1 when the
    // pointer leaves the bar. Called by the bar's widget; tests call it in the pointer's place.
    void OnButtonHover(int nIndex);
    // A click on a button: its command goes to the owner.
    void OnButtonClicked(int nIndex);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;
    LRESULT OnHideButton(WPARAM wParam, LPARAM lParam);
    // A right click on a button (nIndex) at a screen point; given only to bars that asked for it with
    // EnableButtonMenus, for a menu of their own.
    virtual void OnButtonContextMenu(int nIndex, CPoint ptScreen);
    void EnableButtonMenus() { m_bButtonMenus = true; }
    LRESULT OnEnableButton(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Button
    {
        UINT id = 0;
        UINT style = 0;
        int image = -1;
        QAction* action = nullptr;
        CString text;
    };
    void RebuildActions();
    void ApplyState(Button& button);
    CWnd* CommandTarget() const;

    std::vector<Button> m_buttons;
    std::vector<QPixmap> m_images;
    bool m_bFlyby = false; // the status bar shows a button's prompt now
    bool m_bButtonMenus = false;
    CSize m_buttonSize{0, 0};
};
