// Every installed panel page in the browser engine: told of its instrument object, it reaches the object
// over the web channel, reads the context and says so.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>
#include <acquisition/InstrumentPanelControl.h>
#include <acquisition/InstrumentPanelPage.h>
#include <acquisition/MHtmlWnd.h>
#include <acquisition/PanelChannel.h>
#include <acquisition/PanelContext.h>
#include <framework/ui/web/WebEnginePageHost.h>
#include <gtest/gtest.h>
#include <instruments/InstrumentCatalogue.h>
#include <map>

namespace {

// The engine starts its own processes: generous for a loaded machine, never reached when all is well.
constexpr int kPanelEngineWaitMs = 60000;

// Runs the event loop in slices of at most 50 ms until the condition holds or the time is up,
// since page loads and channel messages arrive as events. The condition is evaluated once more at
// the end, so one met by the last slice still counts; it must therefore bear repeated calls.
bool waitForPage(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kPanelEngineWaitMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

TEST(PanelPage, EachInstalledPageReachesItsInstrumentObject)
{
    PanelContext context;
    context.project = "R&D";
    context.system = "LC1";
    // One control and one channel serve all the pages, while the host, the states and the load
    // flag are new for each page, so an answer from an earlier page cannot satisfy a later wait.
    InstrumentPanelControl control(CString("Proxy 11"), 11);
    control.SetContext(context.ToXml());
    PanelChannel channel(control);

    int pagesSeen = 0;
    for (const InstrumentType& type : InstrumentCatalogue::Instance().Types()) {
        QString address;
        CSize size;
        // A type without a page is passed over silently; the count after the loop is what notices
        // a page that is missing.
        if (!InstrumentPanelPage::Find(type.type, CString(type.model), address, size))
            continue;
        SCOPED_TRACE(address.toStdString());
        ++pagesSeen;
        kw::web::WebEnginePageHost host;
        std::map<QString, QVariant> states;
        bool loaded = false;
        // The handlers are in place before Navigate, so no early event is missed. A failed load
        // leaves the flag false and shows up as an expired wait.
        host.SetLoadHandler([&](const QUrl&, bool ok) { loaded = ok; });
        host.SetStateHandler([&](const QString& key, const QVariant& value) { states[key] = value; });
        host.PublishObject(QString::fromLatin1(MHtmlWnd::kObjectName), &channel);
        host.widget()->resize(size.cx, size.cy);
        host.widget()->show();
        ASSERT_EQ(host.Navigate(address), kw::web::NavigateStatus::Ok);
        ASSERT_TRUE(waitForPage([&] { return loaded; }));
        host.SetScriptTimeout(kPanelEngineWaitMs);
        EXPECT_EQ(
            host.CallScript(QStringLiteral("SetCtrlPanel"), {QString::fromLatin1(MHtmlWnd::kObjectName)})
                .status,
            kw::web::ScriptStatus::Ok);
        // A script that ran does not prove that the page reached its object. That answer comes
        // separately, as the state "panel" holding the object's name, so it has to be waited for.
        ASSERT_TRUE(waitForPage([&] { return states.count(QStringLiteral("panel")) > 0; }));
        EXPECT_EQ(states[QStringLiteral("panel")].toString(), QString::fromLatin1(MHtmlWnd::kObjectName));
    }
    EXPECT_EQ(pagesSeen, 7) << "one page for each model driven through its own proxy";
}

} // namespace
