// Offered before a paste stores objects whose custom fields differ from those of the target project: the
// differences as a list, a check box that spares the person the list for the rest of the paste into this
// project, and OK to copy anyway or Cancel to stop the paste. Runs modally in its own frame.
#pragma once

#include <dialogs/ModalFormView.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CStatusBar.h>

class CFrameWnd;
class CustomFieldMatchErrorTableView;
class ProjectDoc;
struct CustomFieldComparison;

class CopyFromMessageFormView : public ModalFormView
{
    DECLARE_DYNCREATE(CopyFromMessageFormView)
public:
    CopyFromMessageFormView();
    ~CopyFromMessageFormView() override;

    // Opens the list over the main window for the document's paste and runs it; true when the person chose
    // to copy. The check box is kept in the document's customFieldsAccepted.
    static bool Ask(ProjectDoc& document, const CustomFieldComparison& comparison);

    // The frame's menu and status bar; 0, or -1 when the status bar cannot be made.
    int SetUpFrame(CFrameWnd& frame);
    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    void OnInitialUpdate() override;
    CustomFieldMatchErrorTableView* GetTable() const { return m_table; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSize(UINT nType, int cx, int cy) override;
    LRESULT OnFrameCloseRequest(WPARAM wParam, LPARAM lParam) override;
    void OnCloseFrame();
    void OnPrintList();
    DECLARE_MESSAGE_MAP()

private:
    void layout();

    CStatusBar m_statusBar;
    CMenu m_menu;
    CustomFieldMatchErrorTableView* m_table = nullptr; // a child window: it deletes itself
    ProjectDoc* m_document = nullptr;
    const CustomFieldComparison* m_comparison = nullptr;
    int m_accepted = 0;
};
