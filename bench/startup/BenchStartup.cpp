// How long a user waits for Kestrawn: from the process's start to the log-on dialog on the screen, and from
// the log-on's OK to the main window shown with the demonstration project. The median of ten starts is
// printed against each goal (bench/goals.txt).
//
// Each start is a fresh process (this program again, with --start), so loading the libraries counts. The
// started process logs on as the demonstration chemist through the modal hook and reports when each moment
// is reached on the monotonic clock, which the parent shares; the parent takes the time before it starts
// the process. The database is made once with kestrawn-admin, as scripts/run makes it, outside the timing.
#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <app/TolvaneApp.h>
#include <base/ui/LogOnDlg.h>
#include <bench/common/BenchGoals.h>
#include <chrono>
#include <cstdio>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/baseui_ids.h>
#include <string_view>
#include <vector>

namespace {

constexpr int kStarts = 10;
constexpr int kStartTimeoutMs = 60'000;
const char kPassword[] = "bench-startup-password";

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// --- the started process ---

void reportWhenMainWindowShown()
{
    CWinApp* app = AfxGetApp();
    CWnd* main = app != nullptr ? app->m_pMainWnd : nullptr;
    if (main == nullptr || !main->IsWindowVisible()) {
        QTimer::singleShot(0, reportWhenMainWindowShown);
        return;
    }
    std::printf("main %lld\n", nowNs());
    std::fflush(stdout);
    main->PostMessage(WM_CLOSE);
}

void answer(CWnd& modal)
{
    if (dynamic_cast<LogOnDlg*>(&modal) != nullptr) {
        std::printf("logon %lld\n", nowNs());
        std::fflush(stdout);
        modal.SetDlgItemText(IDC_LOGON_USER, "chem");
        modal.SetDlgItemText(IDC_LOGON_PASSWORD, kPassword);
        modal.SetDlgItemText(IDC_LOGON_PROJECT, "DEMO");
        std::printf("ok %lld\n", nowNs());
        std::fflush(stdout);
        QTimer::singleShot(0, reportWhenMainWindowShown);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    } else if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
        box->Answer(box->GetButtons().back());
    } else if (auto* dialog = dynamic_cast<CDialog*>(&modal)) {
        dialog->EndDialog(IDCANCEL);
    }
}

int runStartedProcess(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("Kestrawn");
    AfxSetModalHook(answer);
    TolvaneApp app;
    char program[] = "Kestrawn";
    char* args[] = {program, nullptr};
    return AfxWinMain(1, args);
}

// --- the parent ---

struct Start
{
    double toLogOnMs = 0;
    double toMainWindowMs = 0;
};

bool createDatabase(const QString& dataHome)
{
    QProcess admin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTRAWN_ADMIN_PASSWORD", kPassword);
    env.insert("KESTRAWN_CHEMIST_PASSWORD", kPassword);
    admin.setProcessEnvironment(env);
    admin.start(QCoreApplication::applicationDirPath() + "/kestrawn-admin",
                {"--sqlite", dataHome + "/kestrawn/lab", "create-demo"});
    return admin.waitForFinished(kStartTimeoutMs) && admin.exitStatus() == QProcess::NormalExit &&
           admin.exitCode() == 0;
}

long long moment(const QByteArray& output, const char* name)
{
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() == 2 && words[0] == name)
            return words[1].toLongLong();
    }
    return 0;
}

bool timeOneStart(const QProcessEnvironment& env, Start& start)
{
    QProcess process;
    process.setProcessEnvironment(env);
    const long long begun = nowNs();
    process.start(QCoreApplication::applicationFilePath(), {"--start"});
    if (!process.waitForFinished(kStartTimeoutMs) || process.exitCode() != 0)
        return false;
    const QByteArray output = process.readAllStandardOutput();
    const long long logOn = moment(output, "logon"), ok = moment(output, "ok"), main = moment(output, "main");
    if (logOn == 0 || ok == 0 || main == 0)
        return false;
    start.toLogOnMs = (logOn - begun) / 1e6;
    start.toMainWindowMs = (main - ok) / 1e6;
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int runParent(int argc, char** argv)
{
    QCoreApplication qapp(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("XDG_CONFIG_DIRS", home.path() + "/etc");
    env.insert("XDG_DATA_HOME", home.path() + "/data");
    env.insert("XDG_CACHE_HOME", home.path() + "/cache");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    if (!createDatabase(home.path() + "/data")) {
        std::fprintf(stderr, "the demonstration database could not be made\n");
        return 1;
    }
    std::vector<double> toLogOn, toMainWindow;
    for (int i = 0; i < kStarts; ++i) {
        Start start;
        if (!timeOneStart(env, start)) {
            std::fprintf(stderr, "start %d did not reach the main window\n", i + 1);
            return 1;
        }
        toLogOn.push_back(start.toLogOnMs);
        toMainWindow.push_back(start.toMainWindowMs);
    }
    benchgoals::report("startup.log-on", median(toLogOn));
    benchgoals::report("startup.main-window", median(toMainWindow));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string_view(argv[1]) == "--start")
        return runStartedProcess(argc, argv);
    return runParent(argc, argv);
}
