// Saving a calibration in review, by mouse and keyboard, in a project that asks for a comment with every
// calibration save: the person calibrates the first demonstration standard, chooses File > Save Calibration,
// types the comment and presses Return; the calibration is stored and its audit record carries the comment.
// Save Calibration As takes a confirmation and the comment before the new processing method's name.
#include "LabRows.h"
#include "ReviewPersonTest.h"

namespace person {

namespace {

const char* const kSaveComment = "Weekly calibration";
const char* const kNewMethod = "Assay new";

class ReviewSavePersonTest : public ReviewPersonTest
{
protected:
    // The demonstration lab in a project asking for comments, its first sample set in review with the
    // first processing method, and the first standard integrated and calibrated.
    void calibrateTheFirstStandard()
    {
        ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
        ASSERT_TRUE(labStatement(session.labFolder(),
                                 "UPDATE PROJECTINFO SET COMMENTMODE = 1, CALCOMMENT = 1 WHERE NAME = ?",
                                 kProject, false));
        ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
        ASSERT_NO_FATAL_FAILURE(logOn());
        ASSERT_NO_FATAL_FAILURE(showMainWindow());
        reviewTheFirstSampleSet();
        ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
        // The first standard, calibrated: its result is stored with the calibration.
        chooseItem("alt+p", "i"); // Process > Integrate
        chooseItem("alt+p", "c"); // Process > Calibrate
    }
};

TEST_F(ReviewSavePersonTest, ACommentTypedAndReturnSaveTheCalibration)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(calibrateTheFirstStandard());

    // File > Save Calibration: the comment dialog, typed into, Return.
    waitForSettled(at(kMenuArea), QImage());
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(at(kMenuArea), QImage());
    desktop->press(QStringLiteral("l"));
    const QRegularExpression commentTitle(QStringLiteral("Save Calibration: .*"));
    const auto comment = desktop->waitFor(commentTitle, 30s);
    ASSERT_TRUE(comment) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*comment));
    desktop->type(QString::fromLatin1(kSaveComment));
    waitForSettled(comment->rect, QImage());
    screenshot(QStringLiteral("save-calibration-comment"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(commentTitle)) << "Return saves";
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 132 AND COMMENTS = ?",
                              QString::fromLatin1(kSaveComment)))
        << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM CALIB WHERE COMMENTS = ?",
                          QString::fromLatin1(kSaveComment)));
    screenshot(QStringLiteral("save-calibration-saved"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReviewSavePersonTest, SaveCalibrationAsConfirmedCommentedAndNamedStoresItWithTheNewMethod)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(calibrateTheFirstStandard());

    // File > Save Calibration As: the confirmation, the comment, the new method's name; Return each time.
    waitForSettled(at(kMenuArea), QImage());
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(at(kMenuArea), QImage());
    desktop->press(QStringLiteral("i"));
    const QRegularExpression confirmTitle = exactly(QStringLiteral("Save Calibration As"));
    const auto confirm = desktop->waitFor(confirmTitle, 30s);
    ASSERT_TRUE(confirm) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*confirm));
    waitForSettled(confirm->rect, QImage());
    screenshot(QStringLiteral("save-calibration-as-confirm"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(confirmTitle));

    const QRegularExpression commentTitle(QStringLiteral("Save Calibration: .*"));
    const auto comment = desktop->waitFor(commentTitle, 30s);
    ASSERT_TRUE(comment) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*comment));
    desktop->type(QString::fromLatin1(kSaveComment));
    waitForSettled(comment->rect, QImage());
    screenshot(QStringLiteral("save-calibration-as-comment"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(commentTitle));

    const QRegularExpression nameTitle = exactly(QStringLiteral("Processing Method"));
    const auto name = desktop->waitFor(nameTitle, 30s);
    ASSERT_TRUE(name) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*name));
    desktop->type(QString::fromLatin1(kNewMethod));
    waitForSettled(name->rect, QImage());
    screenshot(QStringLiteral("save-calibration-as-name"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(nameTitle)) << "Return saves";

    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 132 AND COMMENTS = ?",
                              QString::fromLatin1(kSaveComment)))
        << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(),
                          "SELECT 1 FROM CALIB C JOIN METHOD M ON M.ID = C.PROCMETH_ID WHERE M.NAME = ?",
                          QString::fromLatin1(kNewMethod)))
        << "the calibration is the new method's";
    screenshot(QStringLiteral("save-calibration-as-saved"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
