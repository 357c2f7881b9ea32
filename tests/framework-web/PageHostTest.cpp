// The page host's rules, shown through the fake page: what may be shown, that calls wait for the load,
// and that a synchronous call always comes back (answered, timed out or refused as busy).
#include <QTimer>
#include <framework/ui/web/FakePageHost.h>
#include <gtest/gtest.h>

using namespace kw::web;

namespace {

const QString kPage = QStringLiteral("/opt/kestrawn/pages/pump.html");

// Shows a call's arguments in their order and keeps a null one visible: {"a", null} gives
// "a|null", so a dropped or swapped argument changes the answer.
QVariant joinArgs(const QVariantList& args)
{
    QStringList parts;
    for (const QVariant& arg : args) {
        parts << (arg.isNull() ? QStringLiteral("null") : arg.toString());
    }
    return parts.join(u'|');
}

// Each test gets a fresh host whose page knows only Echo. The 50 ms limit keeps the test of a
// silent page short.
class PageHostTest : public ::testing::Test
{
protected:
    PageHostTest()
    {
        host.Define(QStringLiteral("Echo"), joinArgs);
        host.SetScriptTimeout(50);
    }

    void load()
    {
        // A failed assertion returns from this helper only; the test that called it goes on.
        ASSERT_EQ(host.Navigate(kPage), NavigateStatus::Ok);
        host.FinishLoad();
    }

    FakePageHost host;
};

} // namespace

TEST_F(PageHostTest, RefusesAddressesThatAreNotShippedPages)
{
    load();
    for (const char* address : {"https://example.com/pump.html", "pages/pump.html", "javascript:Echo()"}) {
        SCOPED_TRACE(address);
        EXPECT_EQ(host.Navigate(QString::fromLatin1(address)), NavigateStatus::Refused);
    }
    // The shown page stays and still answers.
    EXPECT_EQ(host.Navigations().size(), 1u);
    EXPECT_EQ(host.CurrentPage(), QUrl::fromLocalFile(kPage));
    EXPECT_EQ(host.CallScript(QStringLiteral("Echo"), {1}).status, ScriptStatus::Ok);
}

TEST_F(PageHostTest, CallsWaitForEachLoadToFinish)
{
    std::vector<bool> loads;
    host.SetLoadHandler([&](const QUrl&, bool ok) { loads.push_back(ok); });

    // The page is known but still loading until FinishLoad, so the call in between gets NoPage
    // instead of being kept for later.
    ASSERT_EQ(host.Navigate(kPage), NavigateStatus::Ok);
    EXPECT_EQ(host.CallScript(QStringLiteral("Echo")).status, ScriptStatus::NoPage);
    host.FinishLoad(true);
    EXPECT_EQ(host.CallScript(QStringLiteral("Echo")).status, ScriptStatus::Ok);

    // A new navigation takes the loaded page out of use at once, and a failed load does not bring
    // the old one back.
    ASSERT_EQ(host.Navigate(QStringLiteral(":/pages/detector.html")), NavigateStatus::Ok);
    EXPECT_EQ(host.CallScript(QStringLiteral("Echo")).status, ScriptStatus::NoPage);
    host.FinishLoad(false);
    EXPECT_EQ(host.CallScript(QStringLiteral("Echo")).status, ScriptStatus::NoPage);

    EXPECT_EQ(loads, (std::vector<bool>{true, false}));
    EXPECT_EQ(host.Calls().size(), 1u) << "a call without a loaded page never reaches it";
}

TEST_F(PageHostTest, SynchronousCallAnswersWhenThePageAnswers)
{
    load();
    // AtOnce and Later must look the same to the caller: the synchronous call comes back with the
    // answer itself in both.
    for (const auto answering : {FakePageHost::Answering::AtOnce, FakePageHost::Answering::Later}) {
        SCOPED_TRACE(static_cast<int>(answering));
        host.SetAnswering(answering);
        const ScriptResult echoed =
            host.CallScript(QStringLiteral("Echo"), {QStringLiteral("a"), QVariant()});
        EXPECT_EQ(echoed.status, ScriptStatus::Ok);
        EXPECT_TRUE(echoed.hasString());
        EXPECT_EQ(echoed.value.toString(), QStringLiteral("a|null"));

        // The fake page was never given this function, so the call ends with NoFunction and
        // without a string, not with a timeout.
        const ScriptResult missing = host.CallScript(QStringLiteral("ValidateAndReturn"));
        EXPECT_EQ(missing.status, ScriptStatus::NoFunction);
        EXPECT_FALSE(missing.hasString());
    }
}

TEST_F(PageHostTest, PageThatNeverAnswersTimesOutAndItsLateAnswerIsDropped)
{
    load();
    host.SetAnswering(FakePageHost::Answering::Never);
    EXPECT_EQ(host.CallScript(QStringLiteral("Echo"), {1}).status, ScriptStatus::TimedOut);

    host.AnswerHeld(); // the page recovers; nobody is waiting any more
    host.SetAnswering(FakePageHost::Answering::AtOnce);
    // The held answer belongs to the call with 1. Were it handed to this call, the result would be
    // "1" and not "2".
    const ScriptResult next = host.CallScript(QStringLiteral("Echo"), {2});
    EXPECT_EQ(next.status, ScriptStatus::Ok);
    EXPECT_EQ(next.value.toString(), QStringLiteral("2"));
}

TEST_F(PageHostTest, CallsMadeWhileASynchronousCallWaitsAreRefusedAsBusy)
{
    load();
    // A second host shows that the guard is not kept for each host alone: a call waiting in one
    // also refuses calls on the other.
    FakePageHost other;
    ASSERT_EQ(other.Navigate(kPage), NavigateStatus::Ok);
    other.FinishLoad();
    other.Define(QStringLiteral("IsModified"), [](const QVariantList&) { return true; });

    // While the first call waits, the page pushes state and a timer fires; both try to call a page.
    std::vector<ScriptStatus> nested;
    host.SetStateHandler([&](const QString&, const QVariant&) {
        nested.push_back(host.CallScript(QStringLiteral("Echo")).status);
    });
    // A timer fires only when events are processed, which here happens while the call with 3 waits
    // for its answer. PushState then leads into the state handler above, so both nested calls are
    // made during that wait.
    QTimer::singleShot(0, [&] {
        host.PushState(QStringLiteral("modified"), true);
        nested.push_back(other.CallScript(QStringLiteral("IsModified")).status);
    });
    host.SetAnswering(FakePageHost::Answering::Later);
    EXPECT_EQ(host.CallScript(QStringLiteral("Echo"), {3}).status, ScriptStatus::Ok);

    EXPECT_EQ(nested, (std::vector<ScriptStatus>{ScriptStatus::Busy, ScriptStatus::Busy}));
    // After the outer call has returned, the same call on the same host that was Busy goes
    // through.
    EXPECT_EQ(other.CallScript(QStringLiteral("IsModified")).status, ScriptStatus::Ok)
        << "the guard is released";
}
