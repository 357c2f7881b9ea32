// The program's own window for its help pages. Where the desktop has no program that opens a page (no
// launcher installed), Help Topics and F1 show the page here instead of nothing. One window serves every
// page: a later page replaces the one shown and brings the window to the front; closing it hides it until
// the next page, and it goes with the main window.
#pragma once

#include <framework/ui/windows/CWnd.h>
#include <memory>

namespace kw::web {
class PageHost;
}

class HelpWindow : public CWnd
{
    DECLARE_DYNAMIC(HelpWindow)
public:
    // Opens the page (a file URL) with the desktop's launcher where one is installed, else in this window;
    // false when neither can show it. The application's help opener.
    static bool Open(const CString& url);
    // Shows the page in the help window, made on first use beside the main window; false when the window
    // cannot be made or the page is not one the program may show.
    static bool Show(const CString& url);
    // The help window while it is open, else null.
    static HelpWindow* Current();

    kw::web::PageHost* Page() const { return m_page.get(); }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnClose() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    HelpWindow();
    bool create();

    std::unique_ptr<kw::web::PageHost> m_page;
};
