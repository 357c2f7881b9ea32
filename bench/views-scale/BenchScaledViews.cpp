// Twelve plot views of 1600 × 1000 pixels, each painted once in turn, kept open in one window as the
// review keeps its views (one shows, the others wait behind it): how much more memory they hold on a
// screen scaled by 2 (QT_SCALE_FACTOR=2) than on an unscaled one. The summary gives the figure against
// its goal (bench/goals.txt). Each scale runs in a process of its own, as the scale is fixed when a
// program starts; a process's figure is its resident memory with the views open less what it held
// before it made them.
#include <QApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWidget>
#include <bench/common/BenchGoals.h>
#include <cmath>
#include <cstdio>
#include <framework/ui/windows/CWinApp.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotView2D.h>

namespace {

constexpr int kViews = 12;
constexpr int kWidthPx = 1600;
constexpr int kHeightPx = 1000;
constexpr size_t kPoints = 200'000;

long residentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

std::unique_ptr<GrChrom> chromatogram(int seed)
{
    std::vector<double> x(kPoints), y(kPoints);
    for (size_t i = 0; i < kPoints; ++i) {
        x[i] = 30.0 * static_cast<double>(i) / kPoints;
        y[i] = 5.0 + 100.0 * std::exp(-0.5 * std::pow((x[i] - 3.0 - seed * 2.0) / 0.2, 2)) +
               std::sin(static_cast<double>(i) * 0.01);
    }
    auto chrom = std::make_unique<GrChrom>();
    chrom->Init(std::move(x), std::move(y));
    return chrom;
}

// The views open at this scale; prints the memory they hold, in kB.
int measure(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    CWinApp app("BenchScaledViews");
    CWnd window;
    if (!window.CreateEx(0, nullptr, "Views", WS_POPUP | WS_VISIBLE, 0, 0, kWidthPx, kHeightPx, nullptr, 0)) {
        return 1;
    }
    QApplication::processEvents();
    const long before = residentKb();
    std::vector<std::unique_ptr<DrawDef2D>> defs;
    std::vector<PlotView2D*> views;
    for (int i = 0; i < kViews; ++i) {
        defs.push_back(std::make_unique<DrawDef2D>());
        auto* view = new PlotView2D(defs.back().get()); // a view deletes itself with its window
        if (!view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, kWidthPx, kHeightPx), &window, 1 + i)) {
            return 1;
        }
        view->GetDrawable()->AddGrob(chromatogram(i).release());
        view->Redraw();
        views.push_back(view);
    }
    // Each comes to the front and is painted, then waits behind the next.
    for (PlotView2D* view : views) {
        view->ShowWindow(SW_SHOW);
        view->GetClientWidget()->repaint();
        QApplication::processEvents();
        if (view != views.back()) {
            view->ShowWindow(SW_HIDE);
        }
    }
    QApplication::processEvents();
    std::printf("%ld\n", residentKb() - before);
    window.DestroyWindow();
    return 0;
}

// The views' memory at a scale, from a process of its own; -1 when it failed.
double viewsMb(const QString& program, int scale)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", QString::number(scale));
    if (!environment.contains("QT_QPA_PLATFORM")) {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    }
    child.setProcessEnvironment(environment);
    child.start(program, {"--measure"});
    if (!child.waitForFinished(300'000) || child.exitCode() != 0) {
        return -1;
    }
    bool ok = false;
    const long kb = QString::fromUtf8(child.readAllStandardOutput()).trimmed().toLong(&ok);
    return ok ? kb / 1024.0 : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--measure") {
        return measure(argc, argv);
    }
    const QString program = QString::fromLocal8Bit(argv[0]);
    const double one = viewsMb(program, 1);
    const double two = viewsMb(program, 2);
    if (one < 0 || two < 0) {
        std::printf("the views could not be measured\n");
        return 1;
    }
    benchgoals::report("views-scale.memory", two - one,
                       benchgoals::format("%d views of %d x %d px: %.0f MB at scale 1, %.0f MB at scale 2",
                                          kViews, kWidthPx, kHeightPx, one, two));
    return 0;
}
