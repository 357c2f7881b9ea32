// The window that shows two stored methods side by side (CompareMethodsTableView), run modally over the
// window that opened it: its menu and status bar, and the commands of the table.
#pragma once

#include <dialogs/ModalFormView.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CStatusBar.h>
#include <framework/ui/windows/CToolBar.h>

class CCmdUI;
class CFrameWnd;
class CompareMethodsTableView;

class CompareMethodsWindow : public ModalFormView
{
    DECLARE_DYNCREATE(CompareMethodsWindow)
public:
    CompareMethodsWindow();
    ~CompareMethodsWindow() override;

    // Opens the comparison of two stored methods over `owner` and runs it until the person closes it. A
    // null id opens nothing.
    static void Run(quint32 firstId, quint32 secondId, CWnd* owner);

    // The frame's menu, shortcuts, tool bar and status bar; 0, or -1 when a bar cannot be made.
    int SetUpFrame(CFrameWnd& frame);
    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void OnInitialUpdate() override;
    CompareMethodsTableView* GetTable() const { return m_table; }
    CToolBar& GetToolBar() { return m_toolBar; }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    // The keyboard belongs to the table: the form itself has nothing to type into.
    void OnSetFocus(CWnd* pOldWnd) override;
    LRESULT OnFrameCloseRequest(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnClose();
    void OnPrint();
    void OnToggleAll();
    void OnToggleHighlight();
    void OnFind();
    void OnFindNext();
    void OnClearFound();
    void OnStoreLayout();
    void OnUpdatePrint(CCmdUI* pCmdUI);
    void OnUpdateToggleAll(CCmdUI* pCmdUI);
    void OnUpdateToggleHighlight(CCmdUI* pCmdUI);
    void OnUpdateClearFound(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void layout();
    void storePositions();

    CToolBar m_toolBar;
    CStatusBar m_statusBar;
    CMenu m_menu;
    CompareMethodsTableView* m_table = nullptr; // a child window: it deletes itself
};
