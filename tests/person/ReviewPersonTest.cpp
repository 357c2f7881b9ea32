/*
 * Drives the program through its windows, keys and pictures, and reads results back from screen
 * pixels. Tests first prepare a lab and log on, then showMainWindow fills `main`; the places
 * passed through at() and the size limit in messageBox are relative to that rectangle, so it has
 * to come first. Each step acts, waits for an area to settle and often compares the picture with
 * the one before. The helpers at the end take a grabbed image and find plot features in it by
 * colour and shape.
 */
#include "ReviewPersonTest.h"

#include "LabRows.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <model/data/SampleSetDB.h>
#include <tests/review/GpcInjection.h>

namespace person {

namespace {

// The side of a handle's square in screen pixels, less a pixel for the edges' smoothing.
constexpr int kChromHandleSide = 8;

} // namespace

void ReviewPersonTest::storeGpcInjection(const std::function<bool()>& more)
{
    // Option setting stops at the first failure, before the commit, so the commit runs just when
    // all three calls returned 0.
    const auto gpcOptions = [](SqlConnection& shared) {
        for (int option : {3, 4, 11})
            if (ProjectBase::SetOption(shared, "DEMO", option, true) != 0)
                return false;
        return shared.Commit() == 0;
    };
    ASSERT_TRUE(storeInDemoProject(
        session.labFolder(),
        [&more] {
            SampleSetDB set;
            set.name = "GPC standard";
            set.systemName = "GPC1";
            quint32 instMethId = 0;
            // The order matters: Store comes before set.id is used, and StoreInstMeth receives
            // instMethId before StoreInjection takes it. An empty `more` counts as success, since
            // calling an empty std::function would throw.
            return set.Store() == 0 && gpcdata::StoreInstMeth(true, instMethId) == 0 &&
                   gpcdata::StoreInjection(set.id, instMethId, {"RI", "DP", "IP", "LS1", "LS2"}) == 0 &&
                   (!more || more());
        },
        gpcOptions));
}

void ReviewPersonTest::showMainWindow()
{
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    // Message boxes carry the same title, so the minimum size is what picks out the main window.
    const auto shown = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    main = *shown;
    ASSERT_TRUE(desktop->waitForKeyboard(main));
}

bool ReviewPersonTest::reviewTheFirstSampleSet(QImage* review)
{
    return reviewTheSampleSet(0, review);
}

bool ReviewPersonTest::reviewTheSampleSet(int row, QImage* review)
{
    // Grabbed before the click, so that the wait has the earlier picture to compare with.
    const QImage start = desktop->grab(at(kReviewArea));
    desktop->click(at(kProjectLinkPlace));
    const QImage sampleSets = waitForSettled(at(kReviewArea), start);
    desktop->click(at(kFirstSampleSetPlace));
    QImage selected = waitForSettled(at(kReviewArea), sampleSets);
    // The click has already selected row 0, so `row` equals the number of Down presses:
    // kPdaSetRow, 4, presses it four times. `selected` is then taken again, because the result
    // below must be compared with the row finally reached.
    if (row > 0) {
        for (int down = 0; down < row; ++down)
            desktop->press(QStringLiteral("Down"));
        selected = waitForSettled(at(kReviewArea), QImage());
    }
    desktop->click(at(kReviewLinkPlace));
    const QImage shown = waitForSettled(at(kReviewArea), selected);
    // The picture is handed over even when the result is false, so a caller can still compare or
    // inspect it.
    if (review)
        *review = shown;
    return shown != selected;
}

QImage ReviewPersonTest::showTheFirstSampleSetInReview()
{
    QImage review;
    showMainWindow();
    // A failed ASSERT in showMainWindow leaves that function alone and not this one, so the
    // failure is checked here; `review` then stays null.
    if (!HasFatalFailure())
        reviewTheFirstSampleSet(&review);
    return review;
}

QImage ReviewPersonTest::reviewWithPatternMatching()
{
    // ASSERT macros need a void function, so this one records failures with EXPECT and returns a
    // null picture itself. Each stage depends on the one before: no storing without a lab, no
    // server without the stored options, no log-on without the server.
    const QString created = session.createDemoLab(kUser, kPassword);
    EXPECT_EQ(created.toStdString(), "");
    const bool stored = created.isEmpty() &&
                        storeInDemoProject(session.labFolder(), [] { return true; }, [](SqlConnection& shared) {
                            SqlCursor project(false, &shared);
                            return ProjectBase::SetOption(shared, "DEMO", 13, true) == 0 &&
                                   project.Execute(QStringLiteral(
                                       "UPDATE PROJECTINFO SET AUDITTRAIL = 0 WHERE NAME = 'DEMO'")) == 0 &&
                                   shared.Commit() == 0;
                        });
    EXPECT_TRUE(stored) << "pattern matching on, the audit trail off";
    const QString server = stored ? session.startAcquisitionServer() : QString();
    EXPECT_EQ(server.toStdString(), "");
    if (!stored || !server.isEmpty())
        return {};
    logOn();
    if (HasFatalFailure())
        return {};
    return showTheFirstSampleSetInReview();
}

std::optional<ShownWindow> ReviewPersonTest::messageBox(std::chrono::milliseconds timeout) const
{
    const QDeadlineTimer deadline(timeout);
    // The body runs before the deadline is tested, so even a zero timeout looks at the windows
    // once. With a main window 1000 pixels wide, a box must be narrower than 500 to match.
    do {
        for (const ShownWindow& shown : desktop->windows())
            if (shown.title == kProgram && shown.rect.width() < main.rect.width() / 2)
                return shown;
        QThread::msleep(50);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

void ReviewPersonTest::chooseProcessing(const char* accessKey)
{
    chooseItem("alt+c", "p");
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Preferences")));
    ASSERT_TRUE(sheet) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    desktop->click(at(kProcessingTab));
    waitForSettled(sheet->rect, QImage());
    desktop->press(QString::fromLatin1(accessKey));
    waitForSettled(sheet->rect, QImage());
    screenshot(QStringLiteral("preferences"));
    desktop->press(QStringLiteral("Return"));
    const QImage chosen = desktop->grab(sheet->rect);
    EXPECT_NE(waitForSettled(sheet->rect, chosen), chosen)
        << "the program says the processing choice changed";
    // The first Return brings up a notice over the sheet's area; this second one answers it, after
    // which the sheet is expected to close.
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Preferences"))));
    ASSERT_TRUE(desktop->waitForKeyboard(main));
}

void ReviewPersonTest::openTheFirstProcessingMethod()
{
    openProcessingMethod("Home");
}

void ReviewPersonTest::openProcessingMethod(const char* listKey)
{
    const QRegularExpression title = exactly(QStringLiteral("Processing Method"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("o"));
    const auto dialog = desktop->waitFor(title);
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    waitForSettled(dialog->rect, QImage());
    // Tab takes the keyboard to the list, so that Home or End picks a method there.
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QString::fromLatin1(listKey));
    waitForSettled(dialog->rect, QImage());
    screenshot(QStringLiteral("method-picked"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(title)) << "Return opens the method";
    waitForSettled(at(kReviewArea), QImage());
}

std::vector<QPoint> ReviewPersonTest::chromHandles(const QImage& image, QPoint origin)
{
    const auto black = [&](int x, int y) { return qGray(image.pixel(x, y)) < 40; };
    std::vector<QPoint> found;
    for (int y = 0; y + kChromHandleSide <= image.height(); ++y)
        for (int x = 0; x + kChromHandleSide <= image.width(); ++x) {
            // Tests the 8 by 8 square whose top left corner is (x, y), giving up at the first
            // pixel that is not dark. The loop bounds keep the square inside the image, so an
            // image smaller than 8 either way yields no handles.
            bool solid = true;
            for (int dy = 0; dy < kChromHandleSide && solid; ++dy)
                for (int dx = 0; dx < kChromHandleSide && solid; ++dx)
                    solid = black(x + dx, y + dy);
            const QPoint centre = origin + QPoint(x, y) + QPoint(kChromHandleSide / 2, kChromHandleSide / 2);
            // A handle slightly larger than 8 pixels matches at several neighbouring corners.
            // Matches whose centre is less than 24 pixels (across plus down) from one already kept
            // are dropped, so the first one met stands for the handle.
            if (solid && std::none_of(found.begin(), found.end(), [&](QPoint p) {
                    return (p - centre).manhattanLength() < 3 * kChromHandleSide;
                }))
                found.push_back(centre);
        }
    // Screen y grows downwards, so this puts the lowest squares first and the cut keeps the lower
    // plot's pair. Fewer than two found stay as they are, so callers must check the size before
    // indexing.
    std::sort(found.begin(), found.end(), [](QPoint a, QPoint b) { return a.y() > b.y(); });
    found.resize(std::min<size_t>(found.size(), 2));
    std::sort(found.begin(), found.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
    return found;
}

void ReviewPersonTest::chooseItem(const char* menu, const char* item)
{
    const QImage closed = waitForSettled(at(kMenuArea), QImage());
    desktop->press(QString::fromLatin1(menu));
    // The item's key waits until the menu has been given time to draw; `open` then serves as the
    // earlier picture for the wait on its closing.
    const QImage open = waitForSettled(at(kMenuArea), closed);
    desktop->press(QString::fromLatin1(item));
    waitForSettled(at(kMenuArea), open);
    waitForSettled(at(kReviewArea), QImage());
}

QRect ReviewPersonTest::contourArea(const QImage& image, QRgb lowestLevel)
{
    // Starts null and grows to enclose each matching pixel: matches at (10, 5) and (40, 30) give a
    // box 31 wide and 26 high. Without a match it stays null. The mask leaves alpha out of the
    // comparison.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (lowestLevel & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

int ReviewPersonTest::calibCurvePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The thresholds accept shades near blue, so smoothed edges can count too; white fails
            // on red and green, black on blue.
            count += qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100 ? 1 : 0;
        }
    return count;
}

std::optional<QPoint> ReviewPersonTest::rightmostPointMarker(const QImage& image)
{
    const auto blue = [&image](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100;
    };
    std::optional<QPoint> found;
    // The margin of 2 keeps the 5 by 5 square around (x, y) inside the image. A marker covering
    // columns 20 to 24 matches at x = 22.
    for (int y = 2; y + 2 < image.height(); ++y)
        for (int x = 2; x + 2 < image.width(); ++x) {
            bool solid = true;
            for (int dy = -2; dy <= 2 && solid; ++dy)
                for (int dx = -2; dx <= 2 && solid; ++dx)
                    solid = blue(x + dx, y + dy);
            // The strict comparison keeps the topmost match when several share the right-most
            // column.
            if (solid && (!found || x > found->x()))
                found = QPoint(x, y);
        }
    return found;
}

} // namespace person
