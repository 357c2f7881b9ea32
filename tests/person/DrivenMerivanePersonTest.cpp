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
        detector.SetName("UV detector");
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

    const auto frame =
        desktop->waitFor(QRegularExpression(QStringLiteral(".*Review detector.*")), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(frame) << "Merivane shows the chromatogram's method";
    ASSERT_TRUE(desktop->waitForKeyboard(*frame));
    const QImage shown = waitForSettled(frame->rect, QImage());
    screenshot(QStringLiteral("merivane-method"));

    // The wavelength typed and the method stored with Ctrl+S.
    desktop->press(QStringLiteral("alt+w"));
    desktop->type(QStringLiteral("254"));
    waitForSettled(frame->rect, shown);
    screenshot(QStringLiteral("wavelength-typed"));
    desktop->press(QStringLiteral("ctrl+s"));
    // The stored method's wavelength text holds `value` and not `absent`.
    const auto storedWith = [](const char* value, const char* absent = nullptr) {
        return [value, absent] {
            const std::unique_ptr<Method> stored =
                Method::FetchPoly(CString(kDrivenMethodName.toUtf8().constData()), Method::kInstrumentMethod);
            const auto* method = dynamic_cast<const InstMeth*>(stored.get());
            return method != nullptr && method->setups.size() == 1 &&
                   method->setups[0].parameters.Find(value) >= 0 &&
                   (absent == nullptr || method->setups[0].parameters.Find(absent) < 0);
        };
    };
    bool stored = false;
    for (int i = 0; i < 30 && !stored; ++i) {
        stored = storeInDemoProject(session.labFolder(), storedWith("254"));
        if (!stored)
            QThread::msleep(500);
    }
    screenshot(QStringLiteral("stored"));
    ASSERT_TRUE(stored) << "Ctrl+S stores the typed wavelength";

    // Changed again, then File > Exit: Merivane asks about the change; No leaves it unstored and closes.
    desktop->press(QStringLiteral("alt+w"));
    desktop->type(QStringLiteral("280"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    const auto question = desktop->waitFor(exactly(QStringLiteral("Merivane")), 30s);
    ASSERT_TRUE(question) << "Merivane asks whether to store the change";
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    screenshot(QStringLiteral("close-question"));
    desktop->press(QStringLiteral("alt+n"));
    EXPECT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral(".*Review detector.*")), 30s))
        << "Merivane closes";
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), storedWith("254", "280")))
        << "the second change is given up";
    ASSERT_TRUE(desktop->waitForKeyboard(main)) << "Kestrawn is used on";
    screenshot(QStringLiteral("back-in-review"));
}

} // namespace

} // namespace person
