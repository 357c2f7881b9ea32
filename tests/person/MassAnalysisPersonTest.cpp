// The mass-analysis window, by keyboard and mouse only: MS samples stored in the demonstration project
// are reviewed; Window > Mass Analysis opens the window with the total-ion trace under the spectra pane;
// the trace right-clicked, the menu's first item taken with Down and Return, sets a spectrum marker whose
// mass spectrum shows above; the marker's box dragged along the run takes the spectrum there; its menu's
// Remove takes marker and spectrum away.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <cmath>
#include <model/data/Chrom3DMS.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>

namespace person {

namespace {

constexpr int kMasses = 200;
constexpr double kFirstMass = 50.0;
constexpr int kScans = 600;
constexpr double kMinutesPerScan = 0.01;

// Two components over 6 min, each with ions of its own: 150 (and 75) near 2 min, 220 near 4 min.
std::vector<double> scans()
{
    std::vector<double> values(std::size_t(kScans) * kMasses, 50.0);
    for (int s = 0; s < kScans; ++s) {
        const double t = s * kMinutesPerScan;
        const double first = std::exp(-std::pow((t - 2.0) / 0.2, 2)), second = std::exp(-std::pow((t - 4.0) / 0.25, 2));
        values[std::size_t(s) * kMasses + std::size_t(150 - kFirstMass)] += 9.0e4 * first;
        values[std::size_t(s) * kMasses + std::size_t(75 - kFirstMass)] += 4.0e4 * first;
        values[std::size_t(s) * kMasses + std::size_t(220 - kFirstMass)] += 7.0e4 * second;
    }
    return values;
}

bool storeMsSamples()
{
    SampleSetDB set;
    set.name = "MS samples";
    set.systemName = "MS1";
    if (set.Store() != 0)
        return false;
    InjectionDB injection;
    injection.sampleSetId = set.id;
    injection.number = 1;
    injection.volume = 10.0;
    injection.systemName = "MS1";
    if (injection.Store() != 0)
        return false;
    Chrom3DMS data;
    data.injId = injection.id;
    data.sampleSetId = set.id;
    data.channel = "MS";
    data.units = "counts";
    data.sampleInterval = kMinutesPerScan;
    data.wavelengthStart = kFirstMass;
    data.wavelengthStep = 1.0;
    data.wavelengthCount = kMasses;
    data.values = scans();
    return data.Store() == 0;
}

// The first pool pen, which the total-ion trace is drawn in.
bool isTracePixel(QRgb pixel)
{
    return qBlue(pixel) > 120 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

// The selected marker's line, in the plot's highlight colour.
bool isMarkerPixel(QRgb pixel)
{
    return qRed(pixel) > 150 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

class MassAnalysisPersonTest : public ReviewPersonTest
{
protected:
    // The trace's point in a column of the lower half of the window (screen coordinates), or none.
    std::optional<QPoint> traceIn(const QImage& window, int x) const
    {
        for (int y = window.height() - 1; y > window.height() / 2; --y)
            if (isTracePixel(window.pixel(x, y)))
                return main.rect.topLeft() + QPoint(x, y);
        return std::nullopt;
    }
    // The top of the selected marker's line above a point of the trace, looked for a pixel either side.
    std::optional<QPoint> lineTop(const QImage& window, QPoint onTrace) const
    {
        const QPoint local = onTrace - main.rect.topLeft();
        for (int dx = -2; dx <= 2; ++dx) {
            int y = local.y() - 3;
            while (y > 0 && (isMarkerPixel(window.pixel(local.x() + dx, y)) || isTracePixel(window.pixel(local.x() + dx, y))))
                --y;
            if (local.y() - y > 30)
                return main.rect.topLeft() + QPoint(local.x() + dx, y + 1);
        }
        return std::nullopt;
    }
};

TEST_F(MassAnalysisPersonTest, AMarkerSetOnTheTotalIonTraceShowsItsSpectrumMovesAndGoes)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(storeInDemoProject(session.labFolder(), storeMsSamples, [](SqlConnection& shared) {
        return ProjectBase::SetOption(shared, "DEMO", 5, true) == 0 && shared.Commit() == 0;
    }));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kStoredSetRow, &review)) << "the review window shows the MS samples";
    screenshot(QStringLiteral("ms-review"));

    const QImage before = desktop->grab(main.rect);
    chooseItem("alt+w", "m");
    const QImage window = waitForSettled(main.rect, before);
    screenshot(QStringLiteral("mass-analysis"));
    ASSERT_NE(window, before) << "Window > Mass Analysis opens the window";
    // A column a sixth into the run, where the trace lies flat on its floor.
    std::optional<QPoint> onTrace;
    for (int x = window.width() / 4; x < window.width() / 2 && !onTrace; x += 4)
        onTrace = traceIn(window, x);
    ASSERT_TRUE(onTrace) << "the total-ion trace shows in the lower pane";
    const QRect spectra(main.rect.left(), main.rect.top() + 60, main.rect.width(), onTrace->y() - main.rect.top() - 160);

    const QImage noSpectrum = desktop->grab(spectra);
    desktop->click(*onTrace, Desktop::Button::Right);
    waitForSettled(main.rect, window);
    screenshot(QStringLiteral("trace-menu"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Return"));
    const QImage withSpectrum = waitForSettled(spectra, noSpectrum);
    const QImage marked = desktop->grab(main.rect);
    screenshot(QStringLiteral("marker"));
    EXPECT_NE(withSpectrum, noSpectrum) << "the marker's spectrum shows above the traces";
    const std::optional<QPoint> top = lineTop(marked, *onTrace);
    ASSERT_TRUE(top) << "the marker's line runs down the traces";

    // The box above the plot dragged a fifth of the window to the right: the spectrum there shows.
    const QPoint box(top->x(), top->y() - 10);
    const QPoint moved(box.x() + main.rect.width() / 5, box.y());
    desktop->drag(box, moved);
    const QImage movedSpectrum = waitForSettled(spectra, withSpectrum);
    screenshot(QStringLiteral("moved"));
    EXPECT_NE(movedSpectrum, withSpectrum) << "the spectrum at the new time shows";
    EXPECT_FALSE(lineTop(desktop->grab(main.rect), *onTrace)) << "the line left its first place";

    // The box's menu: Remove.
    desktop->click(moved, Desktop::Button::Right);
    waitForSettled(main.rect, QImage());
    desktop->press(QStringLiteral("r"));
    const QImage removed = waitForSettled(spectra, movedSpectrum);
    screenshot(QStringLiteral("removed"));
    EXPECT_NE(removed, movedSpectrum) << "the spectrum went with its marker";

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
