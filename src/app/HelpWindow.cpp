/*
 * Shows help pages through the desktop's launcher or, failing that, in one window whose pointer is
 * kept in a function-local static. Show creates the window on first use and later reuses it,
 * because closing merely hides it. When the window is destroyed, OnDestroy drops the page and
 * clears the static, and PostNcDestroy then deletes the object, so a pointer from Current must not
 * be kept beyond that.
 */
#include "HelpWindow.h"

#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>
#include <framework/ui/web/PageHost.h>
#include <framework/ui/web/PageHostFactory.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>

IMPLEMENT_DYNAMIC(HelpWindow, CWnd)

BEGIN_MESSAGE_MAP(HelpWindow, CWnd)
ON_WM_SIZE()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kHelpWindowStyle = WS_POPUP | WS_OVERLAPPEDWINDOW;
constexpr int kWidthPx = 760;
constexpr int kHeightPx = 560;

HelpWindow*& openWindow()
{
    static HelpWindow* window = nullptr;
    return window;
}

} // namespace

HelpWindow::HelpWindow() = default;

bool HelpWindow::Open(const CString& url)
{
    // Where no launcher is installed the desktop's services show nothing, so the launcher is looked for
    // first.
    if (!QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() &&
        QDesktopServices::openUrl(QUrl(url.toQString())))
        return true;
    return Show(url);
}

bool HelpWindow::Show(const CString& url)
{
    HelpWindow* window = openWindow();
    if (window == nullptr) {
        auto made = std::unique_ptr<HelpWindow>(new HelpWindow);
        if (!made->create())
            return false;
        window = made.release(); // its window owns it from here
        openWindow() = window;
    }
    // A refused page returns before the window is shown, so a window just made stays hidden and
    // serves the next call.
    if (window->m_page->Navigate(url.toQString()) != kw::web::NavigateStatus::Ok)
        return false;
    window->ShowWindow(SW_SHOW);
    window->BringWindowToTop();
    window->SetActiveWindow();
    return true;
}

HelpWindow* HelpWindow::Current()
{
    return openWindow();
}

bool HelpWindow::create()
{
    CWnd* owner = AfxGetMainWnd();
    CRect rect(0, 0, kWidthPx, kHeightPx);
    if (owner != nullptr && owner->m_hWnd != nullptr) {
        CRect main;
        owner->GetWindowRect(&main);
        // With the main window at (100, 80) the help window opens at (140, 120), its size still
        // 760 by 560.
        rect.OffsetRect(main.left + 40, main.top + 40);
    }
    if (!CreateEx(0, nullptr, Resources::string(IDS_HELP_WINDOW_TITLE), kHelpWindowStyle, rect.left, rect.top,
                  rect.Width(), rect.Height(), owner != nullptr && owner->m_hWnd != nullptr ? owner : nullptr,
                  0))
        return false;
    m_page = kw::web::MakePageHost();
    if (QWidget* page = m_page->widget()) {
        page->setParent(GetClientWidget());
        page->show();
    }
    // Size messages sent during CreateEx found no page and were ignored, so the page gets its
    // first size here.
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
    return true;
}

void HelpWindow::OnSize(UINT, int cx, int cy)
{
    if (m_page && m_page->widget() != nullptr)
        m_page->widget()->setGeometry(0, 0, std::max(cx, 0), std::max(cy, 0));
}

void HelpWindow::OnClose()
{
    // The base handler is not called, since it would destroy the window and the page with it.
    ShowWindow(SW_HIDE);
}

void HelpWindow::OnDestroy()
{
    // The page host goes first, while the client widget that its widget was placed in still
    // exists.
    m_page.reset();
    if (openWindow() == this)
        openWindow() = nullptr;
    CWnd::OnDestroy();
}

void HelpWindow::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    delete this;
}
