// The window inside an instrument panel bar: it shows the instrument's panel page and hands the page
// its instrument object. The page and its engine live on the main thread (widgets cannot live
// elsewhere); the instrument object is found by the panel's own thread (MHtmlThread), and the page is
// loaded once the object is there, then told of it ("SetCtrlPanel") after every load it makes.
// Without an instrument object the window closes and its bar stays empty.
#pragma once

#include "MHtmlThread.h"

#include <framework/ui/windows/CWnd.h>
#include <memory>

class PanelChannel;
namespace kw::web {
class PageHost;
}

class MHtmlWnd : public CWnd
{
    DECLARE_DYNAMIC(MHtmlWnd)
public:
    static constexpr UINT kControlId = 100;
    // The name the page finds its instrument object by.
    static constexpr const char* kObjectName = "instrument";

    MHtmlWnd();
    ~MHtmlWnd() override;

    // Creates a panel in `bar` at `rect` and starts its thread, which finds the instrument object. The
    // panel deletes itself with its window. Null when the page is not an installed panel page or the
    // thread cannot start.
    static MHtmlWnd* CreatePanel(CWnd& bar, const CString& title, const CRect& rect,
                                 const QString& pageAddress, MHtmlThread::Settings settings);

    kw::web::PageHost* Page() const { return m_page.get(); }

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    LRESULT OnInstance(WPARAM hasObject, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    bool start(const QString& pageAddress, MHtmlThread::Settings settings);
    void tellPage();
    void stopThread();

    std::unique_ptr<kw::web::PageHost> m_page;
    std::unique_ptr<PanelChannel> m_channel;
    std::unique_ptr<MHtmlThread> m_thread;
    QString m_pageAddress;
};
