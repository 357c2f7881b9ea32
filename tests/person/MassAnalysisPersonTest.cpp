// The mass-analysis window, by keyboard and mouse only: the demonstration's MS samples are reviewed;
// Window > Mass Analysis opens the window with the total-ion trace under the spectra pane; the trace
// right-clicked, the menu's first item taken with Down and Return, sets a spectrum marker whose
// mass spectrum shows above; the marker's box dragged along the run takes the spectrum there; its menu's
// Remove takes marker and spectrum away. The window's own tool bar's Add Marker button sets a marker at
// the start of the run. In the extraction bar, chosen by its access keys, the type MS single mass and the
// mass 151 typed, Return adds the trace of that ion. The spectra pane's menu copies its picture to the
// clipboard, where another program finds it as EMF and SVG. Ctrl+P prints the traces to a PDF file
// through the print dialog's file printer.
#include "ReviewPersonTest.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QStandardPaths>
#include <QThread>
#include <iostream>

namespace person {

namespace {

// The first pool pen, which the total-ion trace is drawn in.
bool isTracePixel(QRgb pixel)
{
    return qBlue(pixel) > 120 && qRed(pixel) < 90 && qGreen(pixel) < 90;
}

// The light fill of the Add Marker button's box on the window's own tool bar.
bool isAddMarkerButtonPixel(QRgb pixel)
{
    return qRed(pixel) > 235 && qGreen(pixel) > 210 && qGreen(pixel) < 235 && qBlue(pixel) > 210 &&
           qBlue(pixel) < 235;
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
            while (y > 0 && (isMarkerPixel(window.pixel(local.x() + dx, y)) ||
                             isTracePixel(window.pixel(local.x() + dx, y))))
                --y;
            if (local.y() - y > 30)
                return main.rect.topLeft() + QPoint(local.x() + dx, y + 1);
        }
        return std::nullopt;
    }
    // The Add Marker button among the bars at the top of the window (screen coordinates), or none.
    std::optional<QPoint> addMarkerButton(const QImage& window) const
    {
        for (int y = 0; y < std::min(window.height(), 160); ++y)
            for (int x = 0; x < window.width(); ++x)
                if (isAddMarkerButtonPixel(window.pixel(x, y)))
                    return main.rect.topLeft() + QPoint(x, y);
        return std::nullopt;
    }
};

TEST_F(MassAnalysisPersonTest, AMarkerSetOnTheTotalIonTraceShowsItsSpectrumMovesAndGoes)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kMsSetRow, &review)) << "the review window shows the MS samples";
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
    const QRect spectra(main.rect.left(), main.rect.top() + 60, main.rect.width(),
                        onTrace->y() - main.rect.top() - 160);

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

    // The window's own tool bar: Add Marker sets a marker at the start of the run, its spectrum above.
    const std::optional<QPoint> button = addMarkerButton(desktop->grab(main.rect));
    ASSERT_TRUE(button) << "the mass-analysis tool bar shows its Add Marker button";
    desktop->click(*button);
    const QImage fromBar = waitForSettled(spectra, removed);
    screenshot(QStringLiteral("marker-from-tool-bar"));
    EXPECT_NE(fromBar, removed) << "the marker's spectrum shows above the traces";

    // The extraction bar: T&ype, the first type (MS single mass), Val&ue 151, Return: the ion's trace.
    desktop->press(QStringLiteral("alt+y"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("alt+u"));
    desktop->type(QStringLiteral("151"));
    const QImage typed = waitForSettled(main.rect, desktop->grab(main.rect));
    const QRect traces(main.rect.left(), spectra.bottom() + 1, main.rect.width(),
                       onTrace->y() - spectra.bottom());
    const QImage oneTrace = desktop->grab(traces);
    desktop->press(QStringLiteral("Return"));
    const QImage twoTraces = waitForSettled(traces, oneTrace);
    screenshot(QStringLiteral("extracted-trace"));
    EXPECT_NE(twoTraces, oneTrace) << "the ion's trace joins the plot";
    EXPECT_FALSE(messageBox(2s)) << "the mass was taken";

    // The spectra's menu: Copy. The clipboard offers the picture to other programs as EMF and SVG.
    QGuiApplication::clipboard()->clear();
    desktop->click(QPoint(spectra.left() + spectra.width() / 3, spectra.center().y()),
                   Desktop::Button::Right);
    waitForSettled(main.rect, typed);
    screenshot(QStringLiteral("spectra-menu"));
    desktop->press(QStringLiteral("c"));
    QByteArray emf, svg;
    for (QDeadlineTimer deadline(10s); (emf.isEmpty() || svg.isEmpty()) && !deadline.hasExpired();
         QThread::msleep(100)) {
        QCoreApplication::processEvents();
        if (const QMimeData* copied = QGuiApplication::clipboard()->mimeData()) {
            emf = copied->data(QStringLiteral("image/x-emf"));
            svg = copied->data(QStringLiteral("image/svg+xml"));
        }
    }
    EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF")) << "an enhanced metafile";
    EXPECT_TRUE(svg.contains("<svg")) << "and its SVG";

    // Ctrl+P: the print dialog's last printer prints to the file named beside it.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const std::optional<QString> text = printToPdf(QStringLiteral("mass-analysis.pdf"));
        ASSERT_TRUE(text);
        EXPECT_TRUE(text->contains(QStringLiteral("Mass Analysis"))) << "the page carries the window's title";
        std::cout << "The printed page's text:\n" << text->toStdString() << "\n";
    }

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
