// A real page in the browser engine: it answers synchronous calls, pushes its state back over the web
// channel, and a page that does not answer in time leaves the program free to go on.
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWidget>
#include <framework/ui/web/PageAddress.h>
#include <framework/ui/web/PageBridge.h>
#include <framework/ui/web/WebEnginePageHost.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <tests/support/TestEnvironment.h>

using namespace kw::web;

namespace {

// The engine starts its own processes: generous for a loaded machine, never reached when all is well.
constexpr int kEngineWaitMs = 60000;

bool waitUntil(const std::function<bool()>& done)
{
    const QDeadlineTimer deadline(kEngineWaitMs);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return done();
}

QString testPage()
{
    return kwtest::sourceDir() + QStringLiteral("/tests/framework-web/pages/echo.html");
}

class WebEnginePageHostTest : public ::testing::Test
{
protected:
    // One page for the suite: starting the engine is the slow part.
    static void SetUpTestSuite()
    {
        host = new WebEnginePageHost;
        panel = new PageBridge([](const QString& key, const QVariant& value) { states[key] = value; });
        host->PublishObject(QStringLiteral("panel"), panel);
        host->SetLoadHandler([](const QUrl&, bool ok) { loaded = ok ? 1 : -1; });
        host->SetStateHandler([](const QString& key, const QVariant& value) { states[key] = value; });
        host->widget()->resize(400, 300);
        host->widget()->show();
        ASSERT_EQ(host->Navigate(testPage()), NavigateStatus::Ok);
        ASSERT_TRUE(waitUntil([] { return loaded != 0; }));
        ASSERT_EQ(loaded, 1);
    }

    static void TearDownTestSuite()
    {
        delete host;
        host = nullptr;
        delete panel;
    }

    void SetUp() override
    {
        ASSERT_TRUE(host && host->PageLoaded());
        host->SetScriptTimeout(kEngineWaitMs);
    }

    static inline WebEnginePageHost* host = nullptr;
    static inline PageBridge* panel = nullptr; // a program object the page reaches
    static inline int loaded = 0;              // 1 loaded, -1 failed
    static inline std::map<QString, QVariant> states;
};

} // namespace

// A window closed while its page has the keyboard: the host goes without a key event travelling through
// the page's parts, which the view's own destructor would send to parts already gone.
TEST_F(WebEnginePageHostTest, AHostWhosePageHasTheKeyboardGoesWithoutSendingItAKey)
{
    struct KeyCounter : QObject
    {
        int keys = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            keys += e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease ? 1 : 0;
            return false;
        }
    };
    QWidget window;
    auto closing = std::make_unique<WebEnginePageHost>();
    QWidget* view = closing->widget();
    view->setParent(&window);
    view->resize(400, 300);
    window.resize(400, 300);
    window.show();
    window.activateWindow();
    ASSERT_EQ(closing->Navigate(testPage()), NavigateStatus::Ok);
    ASSERT_TRUE(waitUntil([&] { return closing->PageLoaded(); }));
    view->setFocus();
    ASSERT_TRUE(waitUntil([&] {
        QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == view || view->isAncestorOf(focus));
    }));

    KeyCounter counter;
    qApp->installEventFilter(&counter);
    closing.reset();
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.keys, 0);
}

TEST_F(WebEnginePageHostTest, AnswersSynchronousCallsWithTheFunctionsResult)
{
    struct Case
    {
        const char* function;
        QVariantList args;
        ScriptStatus status;
        QVariant value;
    };
    const Case cases[] = {
        {"Echo",
         {QStringLiteral("a\"'); Fail(); //"), QVariant()},
         ScriptStatus::Ok,
         QStringLiteral("a\"'); Fail(); //|null")},
        {"Sum", {QVariantList{1, 2, 3.5}}, ScriptStatus::Ok, 6.5},
        {"ValidateAndReturn", {}, ScriptStatus::NoFunction, {}},
        {"Fail", {}, ScriptStatus::ScriptError, QStringLiteral("Error: refused")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        const ScriptResult result = host->CallScript(QString::fromLatin1(c.function), c.args);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.value.toString(), c.value.toString());
    }
}

TEST_F(WebEnginePageHostTest, PageReachesNoNetworkUnlessRemotePagesAreAllowed)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            ++connections;
            socket->close();
            socket->deleteLater();
        }
    });
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort());

    EXPECT_EQ(host->Navigate(url), NavigateStatus::Refused);
    EXPECT_EQ(host->CallScript(QStringLiteral("GoTo"), {url}).status, ScriptStatus::Ok);
    // The image goes the same way as the navigation; once it has failed, both have been decided.
    states.erase(QStringLiteral("fetched"));
    EXPECT_EQ(host->CallScript(QStringLiteral("Fetch"), {url + QStringLiteral("image.png")}).status,
              ScriptStatus::Ok);
    ASSERT_TRUE(waitUntil([] { return states.count(QStringLiteral("fetched")) > 0; }));
    EXPECT_EQ(connections, 0);
    EXPECT_EQ(host->CallScript(QStringLiteral("Echo"), {5, 6}).value.toString(), QStringLiteral("5|6"));

    // Allowed, a remote page reaches the server; then back to the test page for the others.
    PageAddress::SetRemoteAllowed(true);
    EXPECT_EQ(host->Navigate(url), NavigateStatus::Ok);
    const bool reached = waitUntil([&] { return connections > 0; });
    PageAddress::SetRemoteAllowed(false);
    EXPECT_TRUE(reached);
    ASSERT_EQ(host->Navigate(testPage()), NavigateStatus::Ok);
    ASSERT_TRUE(waitUntil([] { return host->PageLoaded() && host->CurrentPage().scheme() == u"file"; }));
}

TEST_F(WebEnginePageHostTest, PagePushesItsStateAndReachesPublishedObjectsOverTheChannel)
{
    ASSERT_TRUE(waitUntil([] { return states.count(QStringLiteral("ready")) > 0; }));
    EXPECT_EQ(states[QStringLiteral("ready")].toString(), QStringLiteral("Echo"));

    EXPECT_EQ(host->CallScript(QStringLiteral("Touch"), {true}).status, ScriptStatus::Ok);
    ASSERT_TRUE(waitUntil([] { return states.count(QStringLiteral("modified")) > 0; }));
    EXPECT_EQ(states[QStringLiteral("modified")], QVariant(true));

    EXPECT_EQ(host->CallScript(QStringLiteral("Poke"), {QStringLiteral("panel")}).status, ScriptStatus::Ok);
    ASSERT_TRUE(waitUntil([] { return states.count(QStringLiteral("poked")) > 0; }));
    EXPECT_EQ(states[QStringLiteral("poked")].toString(), QStringLiteral("panel"));
}

TEST_F(WebEnginePageHostTest, PageThatDoesNotAnswerInTimeLeavesTheCallerFree)
{
    constexpr int kTimeoutMs = 200;
    constexpr int kBusyMs = 1500;
    host->SetScriptTimeout(kTimeoutMs);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(host->CallScript(QStringLiteral("Busy"), {kBusyMs}).status, ScriptStatus::TimedOut);
    EXPECT_LT(elapsed.elapsed(), kBusyMs);

    // Once the page is free again it answers the next call, and the late answer went nowhere.
    std::optional<ScriptResult> later;
    host->CallScriptAsync(QStringLiteral("Echo"), {1, 2}, [&](const ScriptResult& r) { later = r; });
    ASSERT_TRUE(waitUntil([&] { return later.has_value(); }));
    EXPECT_EQ(later->value.toString(), QStringLiteral("1|2"));
    host->SetScriptTimeout(kEngineWaitMs);
    EXPECT_EQ(host->CallScript(QStringLiteral("Echo"), {3, 4}).value.toString(), QStringLiteral("3|4"));
}
