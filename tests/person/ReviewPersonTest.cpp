#include "ReviewPersonTest.h"

namespace person {

void ReviewPersonTest::showMainWindow()
{
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto shown = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(shown) << session.errors(*kestrawn).toStdString();
    main = *shown;
    ASSERT_TRUE(desktop->waitForKeyboard(main));
}

bool ReviewPersonTest::reviewTheFirstSampleSet(QImage* review)
{
    const QImage start = desktop->grab(at(kReviewArea));
    desktop->click(at(kProjectLinkPlace));
    const QImage sampleSets = waitForSettled(at(kReviewArea), start);
    desktop->click(at(kFirstSampleSetPlace));
    const QImage selected = waitForSettled(at(kReviewArea), sampleSets);
    desktop->click(at(kReviewLinkPlace));
    const QImage shown = waitForSettled(at(kReviewArea), selected);
    if (review)
        *review = shown;
    return shown != selected;
}

void ReviewPersonTest::openTheFirstProcessingMethod()
{
    const QRegularExpression title = exactly(QStringLiteral("Processing Method"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("o"));
    const auto dialog = desktop->waitFor(title);
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Home"));
    waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(title)) << "Return opens the method";
    waitForSettled(at(kReviewArea), QImage());
}

void ReviewPersonTest::chooseItem(const char* menu, const char* item)
{
    const QImage closed = waitForSettled(at(kMenuArea), QImage());
    desktop->press(QString::fromLatin1(menu));
    const QImage open = waitForSettled(at(kMenuArea), closed);
    desktop->press(QString::fromLatin1(item));
    waitForSettled(at(kMenuArea), open);
    waitForSettled(at(kReviewArea), QImage());
}

} // namespace person
