// Tool tips for controls: a fixed text, or LPSTR_TEXTCALLBACK to ask the owner each time with
// TTN_NEEDTEXT (NMTTDISPINFO; the owner fills szText or points lpszText at its text).
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/ControlNotify.h>
#include <map>

inline constexpr UINT TTDT_INITIAL = 3;
inline constexpr DWORD TTS_ALWAYSTIP = 0x1;

struct NMTTDISPINFO
{
    NMHDR hdr;
    const char* lpszText;
    char szText[80];
    void* hinst;
    UINT uFlags;
    LPARAM lParam;
};

class CToolTipCtrl : public CWnd
{
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl();
    ~CToolTipCtrl() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // nIDTool names the tool in TTN_NEEDTEXT (idFrom); the tool's id when 0.
    BOOL AddTool(CWnd* pWnd, const char* lpszText = LPSTR_TEXTCALLBACK, const RECT* lpRectTool = nullptr,
                 UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd);
    void UpdateTipText(const char* lpszText, CWnd* pWnd);
    void Activate(BOOL bActivate);
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    // Win32 needs mouse messages relayed; Qt delivers tool-tip events itself.
    void RelayEvent(MSG*) {}
    // The text the tip shows for the tool now; empty when it shows none.
    CString GetTipText(CWnd* pWnd);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT& cs) override;

private:
    class Filter;
    struct Tool
    {
        CWnd::Guard wnd;
        CString text;
        bool callback = false;
        UINT_PTR id = 0;
    };
    std::map<QWidget*, Tool> m_tools;
    Filter* m_pFilter = nullptr;
    bool m_bActive = true;
    int m_nDelay = 250;
};
