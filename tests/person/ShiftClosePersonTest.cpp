// Closing run samples with Shift held: with system LC1 connected the person opens the File menu from the
// keyboard, holds Shift while choosing Exit, and clicks Yes in the question whether to shut this
// computer's servers down. The program ends, the instrument server with it, the processing server
// notes that run samples closed, and the audit trail holds the shut-down.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace person {

namespace {

// A key held down on the display until the holder goes, as a person keeps a finger on it.
class HeldKey
{
public:
    explicit HeldKey(KeySym key) : m_display(XOpenDisplay(nullptr))
    {
        if (m_display != nullptr) {
            m_code = XKeysymToKeycode(m_display, key);
            XTestFakeKeyEvent(m_display, m_code, True, CurrentTime);
            XSync(m_display, False);
        }
    }
    ~HeldKey() { release(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;

    bool held() const { return m_display != nullptr; }
    void release()
    {
        if (m_display == nullptr)
            return;
        XTestFakeKeyEvent(m_display, m_code, False, CurrentTime);
        XSync(m_display, False);
        XCloseDisplay(m_display);
        m_display = nullptr;
    }

private:
    Display* m_display;
    KeyCode m_code = 0;
};

// Audit records of an action in the laboratory database's files.
int auditRecords(const QString& lab, int action)
{
    int records = 0;
    for (const QFileInfo& file : QDir(lab).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.filePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = ?", -1, &statement,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_int(statement, 1, action);
                if (sqlite3_step(statement) == SQLITE_ROW)
                    records += sqlite3_column_int(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
    }
    return records;
}

// Whether a server still listens on its local socket in the person's home.
bool listening(const QString& socket)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket);
    if (path.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool connected =
        fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return connected;
}

class ShiftClosePersonTest : public PersonTest
{
};

TEST_F(ShiftClosePersonTest, ExitWithShiftHeldAsksThenShutsTheServersDown)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_EQ(session.startProcessingServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    const QString acquisitionSocket = session.home() + QStringLiteral("/acqd/acquisition.sock");
    ASSERT_TRUE(listening(acquisitionSocket));

    desktop->press(QStringLiteral("alt+f"));
    QThread::msleep(500); // the menu opens
    HeldKey shift(XK_Shift_L);
    ASSERT_TRUE(shift.held());
    desktop->press(QStringLiteral("x"));
    auto question = waitForMessageBox(main->rect);
    ASSERT_TRUE(question) << "the shut-down is asked: " << session.errors(*kestrawn).toStdString();
    shift.release();
    // A person reads the box once it stands still: its place settles after it first maps.
    for (QDeadlineTimer still(500ms), deadline(10s); !still.hasExpired() && !deadline.hasExpired();) {
        QThread::msleep(50);
        const auto now = waitForMessageBox(main->rect);
        if (now && now->rect != question->rect) {
            question = now;
            still.setRemainingTime(500ms);
        }
    }
    screenshot(QStringLiteral("question"));
    // The main window went out of sight as the program closes, so the box may not have the keyboard:
    // the person clicks Yes, the first of its two buttons at its lower right.
    desktop->click(QPoint(question->rect.right() - 137, question->rect.bottom() - 24));

    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
    const QDeadlineTimer deadline(30s);
    while (listening(acquisitionSocket) && !deadline.hasExpired())
        QThread::msleep(100);
    EXPECT_FALSE(listening(acquisitionSocket)) << "the instrument server ended";
    QFile noted(session.home() + QStringLiteral("/log/kestrawn-procd.out"));
    ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
    EXPECT_EQ(noted.readAll().count("member 13\n"), 1) << "the processing server was told once";
    EXPECT_EQ(auditRecords(session.labFolder(), 82), 1);
}

} // namespace

} // namespace person
