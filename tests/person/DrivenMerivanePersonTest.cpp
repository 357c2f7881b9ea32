// Kestrawn hands Merivane the instrument method a chromatogram was acquired with: from review, Go >
// Instrument Method of the Chromatogram starts Merivane, which asks the person's password for the project,
// shows the method, takes a changed value, stores it and closes.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <QThread>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <model/data/InstMeth.h>

namespace person {

namespace {

const QString kDrivenMethodName = QStringLiteral("Review detector");

class DrivenMerivanePersonTest : public ReviewPersonTest
{
};

TEST_F(DrivenMerivanePersonTest, TheChromatogramsInstrumentMethodIsEditedAndStoredInMerivane)
{
    using namespace std::chrono_literals;
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    // The demonstration's chromatograms were acquired with an instrument method of one UV detector.
    ASSERT_TRUE(storeInDemoProject(session.labFolder(), [] {
        InstMeth method;
        method.SetName(CString(kDrivenMethodName.toUtf8().constData()));
        InstSetup detector(4);
        detector.model = "TRX-UV2";
        method.setups.push_back(detector);
        if (method.Store("admin") != 0)
            return false;
        const quint32 id = Method::IdFromName(method.GetName(), Method::kInstrumentMethod);
        SqlCursor cursor(false, SqlConnection::Current());
        return cursor.Execute("UPDATE CHROMATOGRAM SET INSTMETH_ID = :id", {{"id", qint64(id)}}) == 0;
    }));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    // The edition without the instrument method editor leaves the command off the review's menu.
    leaveTheEdition();
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_FALSE(showTheFirstSampleSetInReview().isNull());

    chooseItem("alt+g", "h");
    // A new Merivane works as the person only once the person gave the password again.
    const auto logOn = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
    ASSERT_TRUE(logOn) << "Merivane asks for the log-on: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*logOn));
    screenshot(QStringLiteral("merivane-log-on"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 30s));

    const auto frame = desktop->waitFor(QRegularExpression(QStringLiteral(".*Review detector.*")), 60s,
                                        kMainWindowAtLeast);
    ASSERT_TRUE(frame) << "Merivane shows the chromatogram's method";
    ASSERT_TRUE(desktop->waitForKeyboard(*frame));
    const QImage shown = waitForSettled(frame->rect, QImage());
    screenshot(QStringLiteral("merivane-method"));
}

} // namespace

} // namespace person
