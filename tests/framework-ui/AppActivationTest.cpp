// The program's activation: every top-level window hears of it, hidden or owned ones too, child windows
// never, and only when it changes. The desktop's word stands in as Qt's application state signal.
#include "UiTestSupport.h"

#include <QGuiApplication>
#include <framework/ui/windows/CWnd.h>
#include <framework/ui/windows/Messages.h>

using namespace uitest;

namespace {

class ActivationRecordingWnd : public CWnd
{
public:
    ActivationRecordingWnd(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name))
    {
    }

    void OnActivateApp(BOOL bActive, DWORD) override
    {
        m_log.push_back(m_name + (bActive ? " active" : " inactive"));
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class AppActivationTest : public UiTest
{
protected:
    static void desktopSays(Qt::ApplicationState state)
    {
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        ASSERT_NE(gui, nullptr);
        emit gui->applicationStateChanged(state);
    }
};

TEST_F(AppActivationTest, EveryTopLevelWindowHearsWhenTheProgramIsActivatedOrLeft)
{
    desktopSays(Qt::ApplicationInactive); // whatever an earlier test left
    std::vector<std::string> log;
    ActivationRecordingWnd main(log, "main"), hidden(log, "hidden"), popup(log, "popup"), child(log, "child");
    ASSERT_TRUE(
        main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, 0));
    ASSERT_TRUE(hidden.CreateEx(0, nullptr, "hidden", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0));
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "owned", WS_POPUP | WS_VISIBLE, 10, 10, 100, 100, &main, 0));
    ASSERT_TRUE(child.CreateEx(0, nullptr, "child", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, &main, 1));
    log.clear();

    desktopSays(Qt::ApplicationActive);
    EXPECT_EQ(log, (std::vector<std::string>{"main active", "hidden active", "popup active"}));
    log.clear();
    desktopSays(Qt::ApplicationActive);
    EXPECT_TRUE(log.empty()) << "no change, no message";

    // Hidden or suspended counts as left, as a minimised program no longer has the focus.
    for (Qt::ApplicationState state : {Qt::ApplicationInactive, Qt::ApplicationHidden}) {
        desktopSays(Qt::ApplicationActive);
        log.clear();
        desktopSays(state);
        EXPECT_EQ(log, (std::vector<std::string>{"main inactive", "hidden inactive", "popup inactive"}));
    }
    child.DestroyWindow();
    popup.DestroyWindow();
    hidden.DestroyWindow();
    main.DestroyWindow();
}

} // namespace
