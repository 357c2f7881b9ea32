// A write on the application's thread while another process holds what it needs: the thread waits its
// turn without freezing, so windows keep painting while it waits; what is served meanwhile cannot use the
// waiting session.
#include "BaseUiTest.h"

#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <framework/ui/windows/CWnd.h>
#include <functional>
#include <tests/base-data/OtherProcessWriter.h>
#include <tests/base-data/TestDatabase.h>
#include <utility>

namespace {

class PaintingWnd : public CWnd
{
public:
    std::function<void()> painting;

protected:
    void OnPaint() override
    {
        if (painting)
            std::exchange(painting, {})();
        CWnd::OnPaint();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintingWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

class ApplicationThreadWriteTest : public ::testing::TestWithParam<testdb::Backend>,
                                   protected uitest::BaseUiTest
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        setUpUi();
        location = testdb::Fresh(GetParam());
        ASSERT_EQ(SqlConnection::Open(location, "DEMO", session), 0);
    }
    void TearDown() override
    {
        if (window.m_hWnd != nullptr)
            window.DestroyWindow();
        session.reset();
        tearDownUi();
    }

    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> session;
    PaintingWnd window;
};

TEST_P(ApplicationThreadWriteTest, AWriteWaitingForAnotherProcessKeepsTheWindowsPainting)
{
    testdb::OtherProcessWriter other;
    ASSERT_TRUE(other.Hold(location, "DEMO")) << other.Why().toStdString();
    ASSERT_TRUE(window.CreateEx(0, nullptr, "painting", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, 0));
    // Only a thread that keeps painting while it waits lets the other process go on: it commits when the
    // window paints. A frozen thread would wait out the whole busy time-out and fail.
    int usedWhileWaiting = -1;
    window.painting = [&] {
        SqlSetErrorHandler(nullptr);
        SqlCursor nested(false, session.get());
        usedWhileWaiting = nested.Execute("SELECT COUNT(*) FROM NEXTID");
        SqlResetErrorHandler();
        EXPECT_TRUE(other.Commit());
    };
    window.Invalidate();
    quint32 id = 0;
    EXPECT_EQ(session->NextId(id), 0) << session->LastErrorText().toStdString();
    EXPECT_FALSE(window.painting) << "the window did not paint while the write waited";
    EXPECT_EQ(usedWhileWaiting, SQL_ERR_BUSY) << "the waiting session was used in the middle of its write";
    // The session is whole: the write it waited for is in, and its own next one follows.
    quint32 next = 0;
    EXPECT_EQ(session->NextId(next), 0);
    EXPECT_EQ(next, id + 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, ApplicationThreadWriteTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
