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
// The comment dialog names the calibration it saves.
const QRegularExpression kCommentTitle(QStringLiteral("Save Calibration: .*"));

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
    ASSERT_NO_FATAL_FAILURE(calibrateTheFirstStandard());

    // File > Save Calibration: the comment dialog, typed into, Return.
    chooseItem("alt+f", "l");
    ASSERT_NO_FATAL_FAILURE(answerDialog(kCommentTitle, QString::fromLatin1(kSaveComment),
                                         QStringLiteral("save-calibration-comment")));
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 132 AND COMMENTS = ?",
                              QString::fromLatin1(kSaveComment)))
        << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM CALIB WHERE COMMENTS = ?",
                          QString::fromLatin1(kSaveComment)));
    screenshot(QStringLiteral("save-calibration-saved"));
    exitTheProgram();
}

TEST_F(ReviewSavePersonTest, SaveCalibrationAsConfirmedCommentedAndNamedStoresItWithTheNewMethod)
{
    ASSERT_NO_FATAL_FAILURE(calibrateTheFirstStandard());

    // File > Save Calibration As: the confirmation, the comment, the new method's name; Return each time.
    chooseItem("alt+f", "i");
    ASSERT_NO_FATAL_FAILURE(answerDialog(exactly(QStringLiteral("Save Calibration As")), QString(),
                                         QStringLiteral("save-calibration-as-confirm")));
    ASSERT_NO_FATAL_FAILURE(answerDialog(kCommentTitle, QString::fromLatin1(kSaveComment),
                                         QStringLiteral("save-calibration-as-comment")));
    ASSERT_NO_FATAL_FAILURE(answerDialog(exactly(QStringLiteral("Processing Method")),
                                         QString::fromLatin1(kNewMethod),
                                         QStringLiteral("save-calibration-as-name")));

    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 132 AND COMMENTS = ?",
                              QString::fromLatin1(kSaveComment)))
        << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(),
                          "SELECT 1 FROM CALIB C JOIN METHOD M ON M.ID = C.PROCMETH_ID WHERE M.NAME = ?",
                          QString::fromLatin1(kNewMethod)))
        << "the calibration is the new method's";
    screenshot(QStringLiteral("save-calibration-as-saved"));
    exitTheProgram();
}

} // namespace

} // namespace person
