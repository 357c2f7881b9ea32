// The fixture of the person tests that work in review: places relative to the main window, menu items
// chosen by their access keys, and the way to the first demonstration sample set in review with the
// first stored processing method opened.
#pragma once

#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <functional>
#include <optional>
#include <vector>

namespace person {

class ReviewPersonTest : public PersonTest
{
protected:
    // The demonstration project lists six sample sets, the calibration check fourth, then the PDA and the
    // MS samples; the row of a set a test stores is the next one.
    static constexpr int kPdaSetRow = 4;
    static constexpr int kMsSetRow = 5;
    static constexpr int kStoredSetRow = 6;

    QPoint at(QPoint p) const { return main.rect.topLeft() + p; }
    QRect at(const QRect& r) const { return r.translated(main.rect.topLeft()); }

    // The project's GPC options and a sample set holding the GPC injection (tests/review/GpcInjection.h),
    // stored behind the program's back before it starts, with whatever `more` stores in the same session;
    // the set is listed after the demonstration's (kStoredSetRow).
    void storeGpcInjection(const std::function<bool()>& more = {});
    // After a log-on: declines the systems and waits for the main window (`main`) to have the keyboard.
    void showMainWindow();
    // The project link, the first sample set and the review link, each settled; whether the review
    // window then shows something else than the selected set, and in `review` what it settled on.
    bool reviewTheFirstSampleSet(QImage* review = nullptr);
    // The same for the set `row` rows below the first, reached with Down.
    bool reviewTheSampleSet(int row, QImage* review = nullptr);
    // After a log-on: the main window, then the first sample set in review; the picture the review
    // settled on, null when the main window did not come.
    QImage showTheFirstSampleSetInReview();
    // The demonstration lab with pattern matching (project option 13), which brings the label command and
    // the pattern-match window, and without an audit trail, which leaves the untitled processing method open
    // to the pattern reference; logged on, the first sample set in review. The picture the review settled
    // on, null on a failure.
    QImage reviewWithPatternMatching();
    // A message box carries the program's title too, beside the main window.
    std::optional<ShownWindow> messageBox(std::chrono::milliseconds timeout = 30s) const;
    // Configure > Preferences, its Processing tab: the choice of the access key, confirmed with Return.
    void chooseProcessing(const char* accessKey);
    // File > Open Processing Method: the first method listed, opened with Return; or the one the list key
    // (Home, End) picks.
    void openTheFirstProcessingMethod();
    void openProcessingMethod(const char* listKey);
    // A menu item by the menu's and the item's access keys, once the menu has closed and the drawing
    // settled.
    void chooseItem(const char* menu, const char* item);
    // How many pixels of the area are drawn in the calibration plot's point and curve colour (blue): the
    // axes are black, so an empty plot has none.
    static int calibCurvePixels(const QImage& image);
    // The centre of the right-most point marker of a calibration plot in the image: a solid square of the
    // plot's blue, which the one-pixel fitted line never makes.
    static std::optional<QPoint> rightmostPointMarker(const QImage& image);
    // The part of the image in the contour's lowest level (pure blue), where the PDA data's floor lies:
    // the contour's plot area.
    static QRect contourArea(const QImage& image, QRgb lowestLevel = qRgb(0, 0, 255));
    // The centres of the solid black squares the lower chromatogram plot of the review draws at the
    // selected peak's baseline ends, left to right, in screen coordinates of an image grabbed at `origin`.
    // The axes and texts are black too, but none of them fills a square; the zeroed-baseline plot above
    // shows the same handles higher up.
    static std::vector<QPoint> chromHandles(const QImage& image, QPoint origin);

    ShownWindow main;
};

} // namespace person
