// The fixture of the person tests that work in review: places relative to the main window, menu items
// chosen by their access keys, and the way to the first demonstration sample set in review with the
// first stored processing method opened.
#pragma once

#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

class ReviewPersonTest : public PersonTest
{
protected:
    QPoint at(QPoint p) const { return main.rect.topLeft() + p; }
    QRect at(const QRect& r) const { return r.translated(main.rect.topLeft()); }

    // After a log-on: declines the systems and waits for the main window (`main`) to have the keyboard.
    void showMainWindow();
    // The project link, the first sample set and the review link, each settled; whether the review
    // window then shows something else than the selected set, and in `review` what it settled on.
    bool reviewTheFirstSampleSet(QImage* review = nullptr);
    // File > Open Processing Method: the first method listed, opened with Return.
    void openTheFirstProcessingMethod();
    // A menu item by the menu's and the item's access keys, once the menu has closed and the drawing
    // settled.
    void chooseItem(const char* menu, const char* item);

    ShownWindow main;
};

} // namespace person
