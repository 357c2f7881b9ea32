#include "MHtmlWnd.h"

#include "InstrumentPanelPage.h"
#include "PanelChannel.h"

#include <QWidget>
#include <base/data/Environment.h>
#include <framework/ui/web/PageHost.h>
#include <framework/ui/web/PageHostFactory.h>

IMPLEMENT_DYNAMIC(MHtmlWnd, CWnd)

BEGIN_MESSAGE_MAP(MHtmlWnd, CWnd)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(MHtmlThread::kInstanceMessage, &MHtmlWnd::OnInstance)
END_MESSAGE_MAP()

namespace {

// The panel sits inside its bar with a margin, the page inside the panel with a one-pixel border.
constexpr int kHtmlPanelMargin = 10;
constexpr int kHtmlPageInset = 1;

} // namespace

MHtmlWnd::MHtmlWnd() = default;

MHtmlWnd::~MHtmlWnd()
{
    stopThread();
}

MHtmlWnd* MHtmlWnd::CreatePanel(CWnd& bar, const CString& title, const CRect& rect,
                                const QString& pageAddress, MHtmlThread::Settings settings)
{
    if (!InstrumentPanelPage::IsInstalled(pageAddress))
        return nullptr;
    CRect inside = rect;
    inside.DeflateRect(kHtmlPanelMargin, kHtmlPanelMargin);
    auto made = std::make_unique<MHtmlWnd>();
    if (!made->CreateEx(0, nullptr, title, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP, inside.left,
                        inside.top, inside.Width(), inside.Height(), &bar, kControlId))
        return nullptr;
    MHtmlWnd* panel = made.release(); // its window owns it from here
    if (!panel->start(pageAddress, std::move(settings))) {
        panel->DestroyWindow();
        return nullptr;
    }
    panel->SendMessage(WM_SIZE, 0, MAKELPARAM(inside.Width(), inside.Height()));
    return panel;
}

bool MHtmlWnd::start(const QString& pageAddress, MHtmlThread::Settings settings)
{
    m_pageAddress = pageAddress;
    m_page = kw::web::MakePageHost();
    m_page->SetScriptTimeout(Environment::GetOleTimeout());
    if (QWidget* page = m_page->widget()) {
        page->setParent(GetClientWidget());
        // A panel that loads while the user works elsewhere must not take the keyboard away.
        page->setFocusPolicy(Qt::ClickFocus);
        page->show();
    }
    m_page->SetLoadHandler([this](const QUrl&, bool ok) {
        if (ok)
            tellPage();
    });
    settings.panel = m_hWnd;
    m_thread = std::make_unique<MHtmlThread>(std::move(settings));
    if (!m_thread->CreateThread()) {
        m_thread.reset();
        return false;
    }
    return true;
}

LRESULT MHtmlWnd::OnInstance(WPARAM hasObject, LPARAM)
{
    if (hasObject == 0 || !m_thread || m_thread->Control() == nullptr) {
        DestroyWindow();
        return 0;
    }
    // The page learns the published objects when it connects, so the object comes before the page.
    m_channel = std::make_unique<PanelChannel>(
        *m_thread->Control(), [thread = m_thread.get()](const QString& name, double value) {
            return thread->RequestChange(CString(name), value);
        });
    m_page->PublishObject(QString::fromLatin1(kObjectName), m_channel.get());
    if (m_page->Navigate(m_pageAddress) != kw::web::NavigateStatus::Ok)
        DestroyWindow();
    return 0;
}

void MHtmlWnd::tellPage()
{
    if (m_channel)
        m_page->CallScriptAsync(QStringLiteral("SetCtrlPanel"), {QString::fromLatin1(kObjectName)},
                                [](const kw::web::ScriptResult&) {});
}

void MHtmlWnd::OnSize(UINT, int cx, int cy)
{
    if (!m_page || m_page->widget() == nullptr)
        return;
    m_page->widget()->setGeometry(kHtmlPageInset, kHtmlPageInset, std::max(cx - 2 * kHtmlPageInset, 0),
                                  std::max(cy - 2 * kHtmlPageInset, 0));
}

void MHtmlWnd::stopThread()
{
    if (!m_thread)
        return;
    m_thread->PostThreadMessage(WM_QUIT, 0, 0);
    // The thread may still be asking the server for the instrument with this object's settings: the
    // object goes only once the thread has ended.
    m_thread->WaitForExit();
    m_thread.reset();
}

void MHtmlWnd::OnDestroy()
{
    // The page goes before its window, and the object it reaches before the thread that owns it.
    if (m_page)
        m_page->PublishObject(QString::fromLatin1(kObjectName), nullptr);
    m_page.reset();
    m_channel.reset();
    stopThread();
    CWnd::OnDestroy();
}

void MHtmlWnd::PostNcDestroy()
{
    CWnd::PostNcDestroy();
    delete this;
}
