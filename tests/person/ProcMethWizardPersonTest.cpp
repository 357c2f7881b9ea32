// The processing-method wizard, by keyboard and mouse only: the first demonstration sample set in review,
// Process > Processing Method Wizard on a new method, the peak width and then the threshold picked by
// dragging across the wizard's chromatogram (the site keeps the policy of width and threshold picked by
// hand), start and end typed, the pages walked with Next, the method named, signed with the password and
// Finish: the method is stored. The project keeps no audit trail, so the name page asks for no comment.
// In a project that judges system suitability the wizard walks on by Next to the suitability page, where
// suitability is switched on and the widths at the inflection points and half height are chosen with
// the arrow keys; Finish stores a method that measures at 61 and 50 percent of the height.
// On the way the peaks are quantitated by height (chosen by keyboard), the first peak on the component
// table is named by a click and typing, and its default amount typed into the next page's table: the
// stored method has that component.
// In a project that matches mass spectra against libraries, the wizard walks on to the mass-spectral
// libraries, where one is ticked by keyboard; the stored method searches it.
// A new method for results on several channels starts on the channels page: the second channel and a
// smoothing are chosen by keyboard, the preview shows the smoothed channel, and Cancel leaves the review
// showing what it showed before, with no method made.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <model/data/Chrom2D.h>
#include <model/data/Library.h>
#include <model/data/Method.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>

namespace person {

namespace {

class ProcMethWizardPersonTest : public ReviewPersonTest
{
protected:
    // A stretch dragged across the wizard's preview plot, as shares of the wizard window's width, at its
    // middle height; a message box the pick brings is closed.
    void dragAcross(const ShownWindow& wizard, double from, double to)
    {
        const QRect r = wizard.rect;
        const int y = r.top() + r.height() * 45 / 100;
        const QImage before = waitForSettled(r, QImage());
        desktop->drag(QPoint(r.left() + int(r.width() * from), y), QPoint(r.left() + int(r.width() * to), y));
        waitForSettled(r, before);
    }
    // Next, and the page after it.
    std::optional<ShownWindow> next(const char* title)
    {
        desktop->press(QStringLiteral("alt+n"));
        return waitForWindow(QRegularExpression(QString::fromLatin1(title) + QStringLiteral(" - .*")));
    }
    using ReviewPersonTest::at;
    // The point at shares of the wizard window's width and height.
    static QPoint at(const ShownWindow& wizard, double x, double y)
    {
        const QRect r = wizard.rect;
        return QPoint(r.left() + int(r.width() * x), r.top() + int(r.height() * y));
    }
    // From the quantitation page to the component table, whose automatic names bring the question
    // whether they carry the channel (No, the default, by Return).
    std::optional<ShownWindow> nextToComponents()
    {
        desktop->press(QStringLiteral("alt+n"));
        if (waitForMessageBox(main.rect, 5s)) {
            screenshot(QStringLiteral("naming-question"));
            desktop->press(QStringLiteral("Return"));
        }
        return waitForWindow(QRegularExpression(QStringLiteral("Components - .*")));
    }
    // Past the component pages as they stand.
    bool passComponentPages()
    {
        return next("Quantitation") && nextToComponents() && next("Default Amounts") &&
               next("Internal Standards");
    }
};

// The stored method "Wizard Assay" has the component "Caffeine", quantitated by height, expected at 12.5.
bool wizardAssayComponentStored()
{
    std::unique_ptr<Method> method = Method::FetchPoly(CString("Wizard Assay"), Method::kProcessingMethod);
    auto* processing = dynamic_cast<ProcMeth*>(method.get());
    ProcMethParams params;
    if (processing == nullptr || ProcMethParams::Decode(*processing, params) != 0)
        return false;
    const Component* caffeine = params.Find("Caffeine");
    return caffeine != nullptr && caffeine->useHeight && caffeine->defaultValues.size() == 1 &&
           caffeine->defaultValues[0].value == 12.5;
}

TEST_F(ProcMethWizardPersonTest, PeakWidthAndThresholdPickedOnTheChromatogramThenTheMethodNamedAndStored)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(labStatement(session.labFolder(), "UPDATE PROJECTINFO SET AUDITTRAIL = 0 WHERE NAME = ?",
                             kProject, false));
    ASSERT_TRUE(labStatement(session.labFolder(),
                             "INSERT INTO SYSPOLICIES (NAME, VALUE) VALUES ('Use30XStylePwAndThreshold', 1)",
                             QString(), false));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";

    const auto how = openFromMenu(QStringLiteral("alt+p"), QStringLiteral("e"), exactly(QStringLiteral("How to Use the Wizard")));
    ASSERT_TRUE(how);
    desktop->press(QStringLiteral("alt+n"));
    desktop->press(QStringLiteral("Return"));

    const auto width = waitForWindow(QRegularExpression(QStringLiteral("Peak Width - .*")));
    ASSERT_TRUE(width) << "the wizard starts on the peak width: " << programErrors();
    screenshot(QStringLiteral("peak-width"));
    // Across the first of the demonstration's peaks, at about 4 minutes.
    dragAcross(*width, 0.56, 0.65);
    if (const auto box = waitForMessageBox(main.rect, 2s)) {
        screenshot(QStringLiteral("peak-width-message"));
        desktop->press(QStringLiteral("Return"));
    }
    screenshot(QStringLiteral("peak-width-picked"));

    const auto threshold = next("Threshold");
    ASSERT_TRUE(threshold) << programErrors();
    // The last part of the run: baseline.
    dragAcross(*threshold, 0.84, 0.93);
    if (const auto box = waitForMessageBox(main.rect, 2s)) {
        screenshot(QStringLiteral("threshold-message"));
        desktop->press(QStringLiteral("Return"));
    }
    screenshot(QStringLiteral("threshold-picked"));

    const auto startEnd = next("Integration Start and End");
    ASSERT_TRUE(startEnd) << programErrors();
    desktop->type(QStringLiteral("0.2"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("8"));
    screenshot(QStringLiteral("start-end"));

    ASSERT_TRUE(next("Minimum Area and Height")) << programErrors();
    screenshot(QStringLiteral("minimum-size"));
    ASSERT_TRUE(next("Quantitation")) << programErrors();
    // By height: the combo by its label's key, one further down.
    desktop->press(QStringLiteral("alt+q"));
    desktop->press(QStringLiteral("Down"));
    screenshot(QStringLiteral("quantitation"));
    const auto components = nextToComponents();
    ASSERT_TRUE(components) << programErrors();
    QImage shown = waitForSettled(components->rect, QImage());
    screenshot(QStringLiteral("components"));
    // The first peak's name cell clicked, a name typed over it.
    desktop->click(at(*components, 0.1, 0.585));
    desktop->type(QStringLiteral("Caffeine"));
    desktop->press(QStringLiteral("Return"));
    waitForSettled(components->rect, shown);
    screenshot(QStringLiteral("components-named"));
    const auto amounts = next("Default Amounts");
    ASSERT_TRUE(amounts) << programErrors();
    shown = waitForSettled(amounts->rect, QImage());
    desktop->click(at(*amounts, 0.45, 0.31));
    desktop->type(QStringLiteral("12.5"));
    desktop->press(QStringLiteral("Return"));
    waitForSettled(amounts->rect, shown);
    screenshot(QStringLiteral("default-amounts"));
    ASSERT_TRUE(next("Internal Standards")) << programErrors();
    screenshot(QStringLiteral("internal-standards"));
    // The demonstration project matches mass spectra against libraries; it holds none.
    ASSERT_TRUE(next("Mass Spectral Libraries")) << programErrors();
    const auto name = next("Name");
    ASSERT_TRUE(name) << programErrors();
    desktop->type(QStringLiteral("Wizard Assay"));
    // Past the method's comment to the password that signs the method.
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    screenshot(QStringLiteral("name"));
    desktop->press(QStringLiteral("Return"));
    // Storing a new method offers the name given once more, as every Save As does.
    const auto save = desktop->waitFor(exactly(QStringLiteral("Processing Method")));
    ASSERT_TRUE(save) << "the store offers the name: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*save));
    screenshot(QStringLiteral("store-as"));
    desktop->press(QStringLiteral("Return"));

    EXPECT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral("Name - .*")))) << programErrors();
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 2 AND NAME = ?",
                              QStringLiteral("Wizard Assay")))
        << "the method is stored: " << programErrors();
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), wizardAssayComponentStored))
        << "the named peak is a component with its default amount";
    screenshot(QStringLiteral("stored"));
}

// The stored method "Wizard Suitability" measures the widths at 61 and 50 percent of the height.
bool wizardSuitabilityStored()
{
    std::unique_ptr<Method> method = Method::FetchPoly(CString("Wizard Suitability"), Method::kProcessingMethod);
    auto* processing = dynamic_cast<ProcMeth*>(method.get());
    ProcMethParams params;
    return processing != nullptr && ProcMethParams::Decode(*processing, params) == 0 && params.suit.enabled == 1 &&
           params.suit.choice == 1 && params.suit.heightA == 61 && params.suit.heightB == 50;
}

TEST_F(ProcMethWizardPersonTest, InAProjectThatJudgesSuitabilityTheWidthsAreChosenByArrowKeys)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(labStatement(session.labFolder(), "UPDATE PROJECTINFO SET AUDITTRAIL = 0 WHERE NAME = ?",
                             kProject, false));
    ASSERT_TRUE(labStatement(session.labFolder(),
                             "INSERT INTO PROJECTOPTIONS (PROJECT_ID, OPT) SELECT ID, 2 FROM PROJECTINFO WHERE NAME = ?",
                             kProject, false));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";

    const auto how = openFromMenu(QStringLiteral("alt+p"), QStringLiteral("e"), exactly(QStringLiteral("How to Use the Wizard")));
    ASSERT_TRUE(how);
    desktop->press(QStringLiteral("alt+n"));
    desktop->press(QStringLiteral("Return"));

    ASSERT_TRUE(waitForWindow(QRegularExpression(QStringLiteral("Integration Start and End - .*"))))
        << programErrors();
    ASSERT_TRUE(next("Peak Width and Threshold")) << programErrors();
    ASSERT_TRUE(next("Minimum Area and Height")) << programErrors();
    ASSERT_TRUE(passComponentPages()) << programErrors();
    ASSERT_TRUE(next("Mass Spectral Libraries")) << programErrors();
    const auto suit = next("System Suitability");
    ASSERT_TRUE(suit) << programErrors();
    const QImage offered = waitForSettled(suit->rect, QImage());
    screenshot(QStringLiteral("suitability"));
    // The switch has the keyboard first; then the required resolution, the unknowns' box and the choices.
    desktop->press(QStringLiteral("space"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("1.5"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Up"));
    waitForSettled(suit->rect, offered);
    screenshot(QStringLiteral("suitability-chosen"));

    ASSERT_TRUE(next("Suitability Noise")) << programErrors();
    screenshot(QStringLiteral("suitability-noise"));
    const auto name = next("Name");
    ASSERT_TRUE(name) << programErrors();
    desktop->type(QStringLiteral("Wizard Suitability"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    const auto save = desktop->waitFor(exactly(QStringLiteral("Processing Method")));
    ASSERT_TRUE(save) << "the store offers the name: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*save));
    desktop->press(QStringLiteral("Return"));

    EXPECT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral("Name - .*")))) << programErrors();
    ASSERT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 2 AND NAME = ?",
                              QStringLiteral("Wizard Suitability")))
        << "the method is stored: " << programErrors();
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), wizardSuitabilityStored))
        << "the method measures at 61 and 50 percent of the height";
    screenshot(QStringLiteral("suitability-stored"));
}

// The stored method "Wizard Libraries" searches the mass-spectral library "Solvents" and no other.
bool wizardLibrariesStored()
{
    std::unique_ptr<Method> method = Method::FetchPoly(CString("Wizard Libraries"), Method::kProcessingMethod);
    auto* processing = dynamic_cast<ProcMeth*>(method.get());
    return processing != nullptr && processing->msLibraries == std::vector<CString>{"Solvents"};
}

TEST_F(ProcMethWizardPersonTest, InAProjectThatMatchesMassSpectraALibraryIsTickedByKeyboard)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(labStatement(session.labFolder(), "UPDATE PROJECTINFO SET AUDITTRAIL = 0 WHERE NAME = ?",
                             kProject, false));
    ASSERT_TRUE(labStatement(session.labFolder(),
                             "INSERT OR IGNORE INTO PROJECTOPTIONS (PROJECT_ID, OPT) SELECT ID, 5 FROM PROJECTINFO "
                             "WHERE NAME = ?",
                             kProject, false));
    ASSERT_TRUE(storeInDemoProject(session.labFolder(), [] {
        return Library::Make("Pesticides", Library::kMS)->Store() == 0 &&
               Library::Make("Solvents", Library::kMS)->Store() == 0;
    }));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";

    const auto how = openFromMenu(QStringLiteral("alt+p"), QStringLiteral("e"), exactly(QStringLiteral("How to Use the Wizard")));
    ASSERT_TRUE(how);
    desktop->press(QStringLiteral("alt+n"));
    desktop->press(QStringLiteral("Return"));

    ASSERT_TRUE(waitForWindow(QRegularExpression(QStringLiteral("Integration Start and End - .*"))))
        << programErrors();
    ASSERT_TRUE(next("Peak Width and Threshold")) << programErrors();
    ASSERT_TRUE(next("Minimum Area and Height")) << programErrors();
    ASSERT_TRUE(passComponentPages()) << programErrors();
    const auto libraries = next("Mass Spectral Libraries");
    ASSERT_TRUE(libraries) << programErrors();
    const QImage offered = waitForSettled(libraries->rect, QImage());
    screenshot(QStringLiteral("ms-libraries"));
    // The list by its label's key, then the second library ticked with Space.
    desktop->press(QStringLiteral("alt+l"));
    desktop->press(QStringLiteral("Home"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("space"));
    waitForSettled(libraries->rect, offered);
    screenshot(QStringLiteral("ms-libraries-ticked"));

    const auto name = next("Name");
    ASSERT_TRUE(name) << programErrors();
    desktop->type(QStringLiteral("Wizard Libraries"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    const auto save = desktop->waitFor(exactly(QStringLiteral("Processing Method")));
    ASSERT_TRUE(save) << "the store offers the name: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*save));
    desktop->press(QStringLiteral("Return"));

    EXPECT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral("Name - .*")))) << programErrors();
    ASSERT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 2 AND NAME = ?",
                              QStringLiteral("Wizard Libraries")))
        << "the method is stored: " << programErrors();
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), wizardLibrariesStored))
        << "the method searches the ticked library";
}

// Every injection of the demonstration that has the 254 nm channel gets a 280 nm one beside it.
bool storeSecondChannels()
{
    Ids ids;
    if (ModelDb::SelectIds(QStringLiteral("SELECT ID FROM CHROMATOGRAM WHERE CHANNEL = :channel ORDER BY ID"),
                           {{"channel", QStringLiteral("UV 254 nm")}}, ids) != 0)
        return false;
    for (const quint32 id : ids) {
        std::unique_ptr<ChromDB> stored = ChromDB::FetchPoly(id);
        auto* channel = dynamic_cast<Chrom2D*>(stored.get());
        if (channel == nullptr)
            return false;
        channel->id = GetNULL_IDENT();
        channel->channel = "UV 280 nm";
        for (double& value : channel->values)
            value *= 0.5;
        if (channel->Store() != 0)
            return false;
    }
    return !ids.empty();
}

TEST_F(ProcMethWizardPersonTest, TheSecondChannelAndASmoothingAreChosenByKeyboardAndCancelLeavesTheReview)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(labStatement(session.labFolder(), "UPDATE PROJECTINFO SET AUDITTRAIL = 0 WHERE NAME = ?",
                             kProject, false));
    ASSERT_TRUE(storeInDemoProject(session.labFolder(), storeSecondChannels));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    // New methods of either kind: the new method's dialog asks which, and offers the series.
    ASSERT_NO_FATAL_FAILURE(chooseProcessing("alt+p"));
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";
    // The injection has two channels now: the 254 nm one, first in the channel table, is the one shown.
    desktop->click(at(kReview2DChannelsTab));
    waitForSettled(at(kReviewTabsArea), QImage());
    desktop->click(at(kReviewFirstChannelLine));
    const QImage reviewBefore = waitForSettled(at(kReviewArea), QImage());
    screenshot(QStringLiteral("series-review-before"));

    const auto how = openFromMenu(QStringLiteral("alt+p"), QStringLiteral("e"), exactly(QStringLiteral("How to Use the Wizard")));
    ASSERT_TRUE(how);
    ASSERT_TRUE(desktop->waitForKeyboard(*how));
    desktop->press(QStringLiteral("alt+n"));
    screenshot(QStringLiteral("series-how"));
    desktop->press(QStringLiteral("Return"));
    const auto kind = desktop->waitFor(exactly(QStringLiteral("New Processing Method")));
    ASSERT_TRUE(kind) << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*kind));
    // Liquid chromatography, for results on several channels.
    desktop->press(QStringLiteral("alt+k"));
    desktop->press(QStringLiteral("Home"));
    desktop->press(QStringLiteral("alt+s"));
    screenshot(QStringLiteral("series-new-method"));
    desktop->press(QStringLiteral("Return"));

    const auto channels = waitForWindow(QRegularExpression(QStringLiteral("Channels - .*")));
    ASSERT_TRUE(channels) << "the wizard starts on the channels: " << programErrors();
    const QImage offered = waitForSettled(channels->rect, QImage());
    screenshot(QStringLiteral("series-channels"));
    // The one other channel is chosen already; the smoothing by its label's key, a moving average over
    // seven points.
    desktop->press(QStringLiteral("alt+m"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("alt+w"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Down"));
    waitForSettled(channels->rect, offered);
    screenshot(QStringLiteral("series-smoothing"));

    const auto startEnd = next("Integration Start and End");
    ASSERT_TRUE(startEnd) << programErrors();
    waitForSettled(startEnd->rect, QImage());
    screenshot(QStringLiteral("series-smoothed-preview"));
    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral("Integration Start and End - .*"))))
        << "Escape cancels the wizard: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(main));
    const QImage reviewAfter = waitForSettled(at(kReviewArea), reviewBefore);
    screenshot(QStringLiteral("series-review-after"));
    EXPECT_EQ(reviewAfter, reviewBefore) << "the review shows what it showed before the wizard";
    EXPECT_FALSE(labHasRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 2 AND NAME LIKE ?",
                           QStringLiteral("Untitled%")))
        << "no method was stored";
}

} // namespace

} // namespace person
