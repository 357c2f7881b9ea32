// The method editor window by mouse: Edit Methods in the navigation bar opens it, and its three method
// links, clicked in turn, each show their pane and name it in the window's title. A method set opened by
// a double click in the project's Methods tab shows its instruments and channel lines as images, and a
// click on an instrument's image makes it the current one. With a system connected, New in the instrument
// methods builds one from its instruments, and a value typed into the detector's page is stored with the
// method under the name typed into Save As. A set without lines asks for its channels on the way into
// the processing methods: a channel unticked by keyboard gets no line, and the set is stored with the
// method chosen for the other. A set whose instrument method acquires PDA data gets a channel taken out of
// it from the Method Set menu, typed into its dialog, and is stored with that channel's line; the line's
// right click offers the channel chooser, which lists the new channel. On the processing method's
// components page a component clicked in the list is given another component's curve, and unnamed peaks
// a curve, both chosen by keyboard; the method is stored with them.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>

namespace person {

namespace {

// The navigation bar's Edit Methods link and its three method links, and the editor window's title bar,
// from the main window's top left corner as it first shows.
const QPoint kMethodEditorEditMethodsLink(124, 347);
const QPoint kMethodEditorMethodSetsLink(133, 368);
const QPoint kMethodEditorInstrumentLink(124, 403);
const QPoint kMethodEditorProcessingLink(124, 438);
const QRect kMethodEditorTitleBar(300, 20, 600, 18);
// The project window's Methods tab and the Assay method set's row; in the editor, the method list at the
// left of a pane and its second item's image.
const QPoint kMethodEditorMethodsTab(513, 122);
const QPoint kMethodEditorAssaySetRow(330, 184);
const QRect kMethodEditorMethodList(165, 60, 90, 300);
const QPoint kMethodEditorSecondItem(257, 240);
// The editor tool bar's New button.
const QPoint kMethodEditorNewButton(216, 59);

// The demonstration's Assay set over an instrument method with a pump, an autosampler and a UV detector,
// its two channels processed with Assay.
bool methodEditorStoreAssaySet()
{
    std::unique_ptr<Method> storedInstruments =
        Method::FetchPoly(CString("Assay instruments"), Method::kInstrumentMethod);
    std::unique_ptr<Method> storedSet = Method::FetchPoly(CString("Assay"), Method::kMethodSet);
    auto* instruments = dynamic_cast<InstMeth*>(storedInstruments.get());
    auto* set = dynamic_cast<MethSet*>(storedSet.get());
    if (instruments == nullptr || set == nullptr)
        return false;
    for (int type : {7, 9, 4})
        instruments->setups.emplace_back(type);
    set->lines = {{CString("UV 254"), CString("Assay")}, {CString("UV 280"), CString("Assay")}};
    return instruments->Store("admin") == 0 && set->Store("admin") == 0;
}

class MethodEditorPersonTest : public ReviewPersonTest
{
protected:
    // A demonstration lab whose project also holds what `store` stores, logged on (with the acquisition
    // server when asked), the project window on its Methods tab.
    void logOnWithMethods(const std::function<bool()>& store, bool withServer)
    {
        ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
        ASSERT_TRUE(storeInDemoProject(session.labFolder(), store));
        if (withServer)
            ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
        ASSERT_NO_FATAL_FAILURE(logOn());
        std::optional<ShownWindow> shown;
        showTab(shown, kProjectTable, kMethodEditorMethodsTab);
        main = *shown;
    }
    // The Assay set opened from the Methods tab by a double click; answers the title bar it changed.
    QImage openAssaySet()
    {
        const QRect titleBar = at(kMethodEditorTitleBar);
        const QImage projectTitle = desktop->grab(titleBar);
        desktop->click(at(kMethodEditorAssaySetRow));
        desktop->click(at(kMethodEditorAssaySetRow));
        return waitForSettled(titleBar, projectTitle);
    }
    // Where the method editor shows its forms.
    QRect editorPane() const { return at(QRect(165, 60, 700, 400)); }
    // The Assay set opened, then its processing lines: answers the pane showing the first line's method.
    QImage openAssayProcessingLines()
    {
        openAssaySet();
        const QImage setForm = desktop->grab(editorPane());
        desktop->click(at(kMethodEditorProcessingLink));
        return waitForSettled(editorPane(), setForm);
    }
    // File > Save Method As: the name dialog titled `title`, `name` typed over what it offers, shown in
    // the screenshot `shot` when given, and Return; whether the method of `type` is then stored by that name.
    bool saveMethodAs(const QString& title, const QString& name, int type, const QString& shot = {})
    {
        desktop->press(QStringLiteral("alt+f"));
        desktop->press(QStringLiteral("a"));
        const auto names = desktop->waitFor(exactly(title), 30s);
        EXPECT_TRUE(names) << "Save As asks for a name: " << programErrors();
        if (!names || !desktop->waitForKeyboard(*names))
            return false;
        const QImage offered = desktop->grab(names->rect);
        desktop->press(QStringLiteral("ctrl+a"));
        desktop->type(name);
        waitForSettled(names->rect, offered);
        if (!shot.isEmpty())
            screenshot(shot);
        desktop->press(QStringLiteral("Return"));
        const QByteArray stored = "SELECT 1 FROM METHOD WHERE TYPE = " + QByteArray::number(type) + " AND NAME = ?";
        return waitForLabRow(session.labFolder(), stored.constData(), name);
    }
};

// The UV detector, third of LC1's instruments in the method list, and the first value of its page.
const QPoint kMethodEditorThirdItem(257, 354);
const QPoint kMethodEditorFirstValue(579, 135);

TEST_F(MethodEditorPersonTest, TheThreeMethodLinksShowTheirPanesInTurn)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    const QRect titleBar = at(kMethodEditorTitleBar);
    const QImage project = waitForSettled(titleBar, QImage());

    desktop->click(at(kMethodEditorEditMethodsLink));
    const QImage methodSets = waitForSettled(titleBar, project);
    screenshot(QStringLiteral("edit-methods"));
    EXPECT_NE(methodSets, project) << "the method editor comes to the front";

    struct Link
    {
        QPoint place;
        const char* picture;
    };
    QImage before = methodSets;
    std::vector<QImage> titles;
    for (const Link& link : {Link{kMethodEditorProcessingLink, "processing-methods"},
                             Link{kMethodEditorInstrumentLink, "instrument-methods"},
                             Link{kMethodEditorMethodSetsLink, "method-sets"}}) {
        SCOPED_TRACE(link.picture);
        desktop->click(at(link.place));
        const QImage shown = waitForSettled(titleBar, before);
        screenshot(QString::fromLatin1(link.picture));
        EXPECT_NE(shown, before) << "the title names the pane the link shows";
        titles.push_back(shown);
        before = shown;
    }
    EXPECT_EQ(titles.back(), methodSets) << "back on the method sets";
    exitTheProgram();
}

TEST_F(MethodEditorPersonTest, AMethodSetOpenedFromTheMethodsTabShowsItsInstrumentsAndLines)
{
    ASSERT_NO_FATAL_FAILURE(logOnWithMethods(methodEditorStoreAssaySet, true));
    screenshot(QStringLiteral("methods"));

    // A double click on the set's row opens it in the method editor.
    const QRect titleBar = at(kMethodEditorTitleBar);
    const QImage projectTitle = desktop->grab(titleBar);
    const QImage methodSets = openAssaySet();
    screenshot(QStringLiteral("assay-set"));

    const QRect list = at(kMethodEditorMethodList);
    const QImage emptyList = desktop->grab(list);
    desktop->click(at(kMethodEditorInstrumentLink));
    const QImage instruments = waitForSettled(list, emptyList);
    screenshot(QStringLiteral("assay-instruments"));
    EXPECT_GT(darkPixels(instruments), darkPixels(emptyList) + 100) << "the instruments show as images";

    desktop->click(at(kMethodEditorSecondItem));
    const QImage chosen = waitForSettled(list, instruments);
    screenshot(QStringLiteral("autosampler-chosen"));
    EXPECT_NE(chosen, instruments) << "the clicked instrument is the current one";

    desktop->click(at(kMethodEditorProcessingLink));
    const QImage lines = waitForSettled(list, chosen);
    screenshot(QStringLiteral("assay-lines"));
    EXPECT_NE(lines, chosen) << "the channel lines show as images in place of the instruments";
    EXPECT_NE(methodSets, projectTitle);

    // A new method set for the same instruments, left unnamed: the editor asks to save it, and Escape
    // keeps the person with the set.
    const QImage processingTitle = desktop->grab(titleBar);
    desktop->click(at(kMethodEditorMethodSetsLink));
    const QImage setsTitle = waitForSettled(titleBar, processingTitle);
    screenshot(QStringLiteral("method-sets-again"));
    desktop->click(at(kMethodEditorNewButton));
    screenshot(QStringLiteral("new-set"));
    desktop->click(at(kMethodEditorProcessingLink));
    const std::optional<ShownWindow> question = waitForMessageBox(main.rect);
    ASSERT_TRUE(question) << "leaving the unnamed set asks to save it";
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    const QImage asked = waitForSettled(question->rect, QImage());
    screenshot(QStringLiteral("save-question"));
    desktop->press(QStringLiteral("Escape"));
    waitForSettled(question->rect, asked);
    screenshot(QStringLiteral("set-kept"));
    EXPECT_EQ(desktop->grab(titleBar), setsTitle) << "Escape keeps the method sets";
    exitTheProgram();
}

TEST_F(MethodEditorPersonTest, ANewInstrumentMethodForTheConnectedSystemIsStoredUnderATypedName)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> connected;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(connected));
    main = *connected;
    const QRect titleBar = at(kMethodEditorTitleBar);
    const QImage runSamples = desktop->grab(titleBar);
    desktop->click(at(kMethodEditorEditMethodsLink));
    const QImage methodSets = waitForSettled(titleBar, runSamples);
    desktop->click(at(kMethodEditorInstrumentLink));
    waitForSettled(titleBar, methodSets);
    screenshot(QStringLiteral("instrument-methods"));

    // New: one instrument per instrument of LC1, the first one's page shown.
    const QRect list = at(kMethodEditorMethodList);
    const QImage emptyList = desktop->grab(list);
    desktop->click(at(kMethodEditorNewButton));
    const QImage instruments = waitForSettled(list, emptyList);
    screenshot(QStringLiteral("new-instrument-method"));
    EXPECT_GT(darkPixels(instruments), darkPixels(emptyList) + 100) << "LC1's instruments show";

    // The UV detector's wavelength, typed.
    const QRect editor = at(QRect(290, 100, 400, 200));
    const QImage injector = desktop->grab(editor);
    desktop->click(at(kMethodEditorThirdItem));
    const QImage detector = waitForSettled(editor, injector);
    screenshot(QStringLiteral("detector-page"));
    EXPECT_NE(detector, injector) << "the detector's page shows";
    desktop->click(at(kMethodEditorFirstValue));
    desktop->type(QStringLiteral("254"));
    waitForSettled(editor, detector);
    screenshot(QStringLiteral("wavelength-typed"));

    // File > Save Method As, a name typed.
    EXPECT_TRUE(saveMethodAs(QStringLiteral("Instrument Method"), QStringLiteral("UV 254"), 1,
                             QStringLiteral("name-typed")))
        << "the instrument method is stored: " << programErrors();
    screenshot(QStringLiteral("instrument-method-stored"));
    QString detectorSettings;
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), [&detectorSettings] {
        const std::unique_ptr<Method> stored = Method::FetchPoly(CString("UV 254"), Method::kInstrumentMethod);
        const auto* instruments = dynamic_cast<const InstMeth*>(stored.get());
        if (instruments != nullptr && instruments->setups.size() > 2)
            detectorSettings = instruments->setups[2].parameters.toQString();
        return instruments != nullptr;
    }));
    EXPECT_TRUE(detectorSettings.contains(QStringLiteral("wavelength=\"254\""))) << detectorSettings.toStdString();
    exitTheProgram();
}

TEST_F(MethodEditorPersonTest, AProcessingMethodMadeForALineIsStoredAndTheSetNamesItAfterTheCloseQuestion)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(logOnWithMethods(methodEditorStoreAssaySet, true));

    // The Assay set, opened by a double click, then its processing lines.
    const QRect pane = editorPane();
    const QImage assayLine = openAssayProcessingLines();
    screenshot(QStringLiteral("processing-lines"));

    // New makes a method for the person's LC work at once: the edition asks for no kind.
    desktop->click(at(kMethodEditorNewButton));
    const QImage newMethod = waitForSettled(pane, assayLine);
    screenshot(QStringLiteral("new-processing-method"));

    // The peak width typed on the integration page.
    desktop->press(QStringLiteral("alt+k"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("0.8"));
    waitForSettled(pane, newMethod);
    screenshot(QStringLiteral("width-typed"));

    // File > Save Method As, a name typed.
    // The name offered joins the instrument method's and the channel's; it is typed over.
    EXPECT_TRUE(saveMethodAs(QStringLiteral("Save Processing Method"), QStringLiteral("Wide peaks"), 2,
                             QStringLiteral("processing-name-typed")))
        << "the processing method is stored: " << programErrors();

    // Method Sets: the second line takes the new method too, chosen by keyboard, and Save stores the set.
    const QImage processing = desktop->grab(pane);
    desktop->click(at(kMethodEditorMethodSetsLink));
    const QImage form = waitForSettled(pane, processing);
    screenshot(QStringLiteral("set-form"));
    desktop->press(QStringLiteral("alt+l"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("alt+m"));
    desktop->type(QStringLiteral("W"));
    const QImage chosen = waitForSettled(pane, form);
    screenshot(QStringLiteral("line-method-chosen"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("s"));
    waitForSettled(pane, chosen);
    screenshot(QStringLiteral("set-saved"));
    std::vector<MethSetLine> lines;
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), [&lines] {
        const std::unique_ptr<Method> stored = Method::FetchPoly(CString("Assay"), Method::kMethodSet);
        if (const auto* set = dynamic_cast<const MethSet*>(stored.get()))
            lines = set->lines;
        return stored != nullptr;
    }));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].procMethName.toQString().toStdString(), "Wide peaks");
    EXPECT_EQ(lines[1].procMethName.toQString().toStdString(), "Wide peaks");

    // Another default method chosen, then Go > Browse Project: the close question, answered Yes, stores it.
    desktop->press(QStringLiteral("alt+d"));
    desktop->type(QStringLiteral("W"));
    waitForSettled(pane, chosen);
    desktop->press(QStringLiteral("alt+g"));
    desktop->press(QStringLiteral("b"));
    const std::optional<ShownWindow> question = waitForMessageBox(main.rect);
    ASSERT_TRUE(question) << "leaving the changed set asks: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    waitForSettled(question->rect, QImage());
    screenshot(QStringLiteral("close-question"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM METHOD WHERE TYPE = 4 AND NAME = ? AND VERSION = 4",
                              QStringLiteral("Assay")))
        << "Yes stores the set: " << programErrors();
    screenshot(QStringLiteral("after-close-question"));
    exitTheProgram();
}

// The Assay set without lines or default processing method, over an instrument method whose UV detector
// acquires two channels.
bool methodEditorStoreAssaySetWithoutLines()
{
    std::unique_ptr<Method> storedInstruments =
        Method::FetchPoly(CString("Assay instruments"), Method::kInstrumentMethod);
    std::unique_ptr<Method> storedSet = Method::FetchPoly(CString("Assay"), Method::kMethodSet);
    auto* instruments = dynamic_cast<InstMeth*>(storedInstruments.get());
    auto* set = dynamic_cast<MethSet*>(storedSet.get());
    if (instruments == nullptr || set == nullptr)
        return false;
    instruments->setups.clear();
    for (int type : {7, 9, 4})
        instruments->setups.emplace_back(type);
    instruments->setups.back().channels = {CString("UV 254"), CString("UV 280")};
    set->lines.clear();
    set->defaultProcMethName = CString();
    return instruments->Store("admin") == 0 && set->Store("admin") == 0;
}

TEST_F(MethodEditorPersonTest, ASetWithoutLinesGetsALinePerTickedChannelAndIsStoredWithTheLinesMethod)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(logOnWithMethods(methodEditorStoreAssaySetWithoutLines, false));
    openAssaySet();
    const QRect pane = editorPane();
    const QImage setForm = desktop->grab(pane);

    // The processing methods: the set has no lines, so the channel chooser asks which channels get one,
    // all ticked. The second channel is unticked by keyboard, and Return takes the choice.
    desktop->click(at(kMethodEditorProcessingLink));
    const auto chooser = desktop->waitFor(exactly(QStringLiteral("Channels of the Method Set")), 30s);
    ASSERT_TRUE(chooser) << "the set without lines asks for its channels: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*chooser));
    const QImage offered = waitForSettled(chooser->rect, QImage());
    screenshot(QStringLiteral("channel-chooser"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Right"));
    desktop->type(QStringLiteral(" "));
    desktop->press(QStringLiteral("Return"));
    waitForSettled(chooser->rect, offered);
    screenshot(QStringLiteral("second-channel-unticked"));
    desktop->press(QStringLiteral("Return"));
    const QImage channelLines = waitForSettled(pane, setForm);
    screenshot(QStringLiteral("chosen-channel-lines"));

    // Method Sets: the new line takes the Assay method, chosen by keyboard, and Save stores the set.
    desktop->click(at(kMethodEditorMethodSetsLink));
    const QImage form = waitForSettled(pane, channelLines);
    screenshot(QStringLiteral("set-form-with-new-lines"));
    desktop->press(QStringLiteral("alt+l"));
    desktop->press(QStringLiteral("Home"));
    desktop->press(QStringLiteral("alt+m"));
    desktop->type(QStringLiteral("A"));
    waitForSettled(pane, form);
    screenshot(QStringLiteral("new-line-method-chosen"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("s"));
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM METHOD WHERE TYPE = 4 AND NAME = ? AND VERSION = 3",
                              QStringLiteral("Assay")))
        << "Save stores the set: " << programErrors();
    screenshot(QStringLiteral("set-with-new-lines-saved"));
    std::vector<MethSetLine> lines;
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), [&lines] {
        const std::unique_ptr<Method> stored = Method::FetchPoly(CString("Assay"), Method::kMethodSet);
        if (const auto* set = dynamic_cast<const MethSet*>(stored.get()))
            lines = set->lines;
        return stored != nullptr;
    }));
    EXPECT_EQ(lines, (std::vector<MethSetLine>{{CString("UV 254"), CString("Assay")}}))
        << "the unticked channel has no line";
    exitTheProgram();
}

// The Assay set over an instrument method whose PDA detector acquires spectra beside the UV detector's two
// channels.
bool methodEditorStoreAssaySetWithPda()
{
    std::unique_ptr<Method> storedInstruments =
        Method::FetchPoly(CString("Assay instruments"), Method::kInstrumentMethod);
    std::unique_ptr<Method> storedSet = Method::FetchPoly(CString("Assay"), Method::kMethodSet);
    auto* instruments = dynamic_cast<InstMeth*>(storedInstruments.get());
    auto* set = dynamic_cast<MethSet*>(storedSet.get());
    if (instruments == nullptr || set == nullptr)
        return false;
    instruments->setups.clear();
    for (int type : {7, 9, 4, 21})
        instruments->setups.emplace_back(type);
    instruments->setups[2].channels = {CString("UV 254"), CString("UV 280")};
    instruments->setups[3].channels = {CString("PDA")};
    set->lines = {{CString("UV 254"), CString("Assay")}, {CString("UV 280"), CString("Assay")}};
    set->defaultProcMethName = CString("Assay");
    return instruments->Store("admin") == 0 && set->Store("admin") == 0;
}

TEST_F(MethodEditorPersonTest, ADerivedChannelTypedIntoItsDialogGetsALineAndIsStoredWithTheSet)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(logOnWithMethods(methodEditorStoreAssaySetWithPda, false));
    openAssaySet();
    const QRect pane = editorPane();
    const QImage setForm = waitForSettled(pane, QImage());
    screenshot(QStringLiteral("assay-set-over-pda"));

    // Method Set > New Derived Channel: the PDA channel offered, 254 nm and a band of 4 nm typed.
    const auto dialog = openFromMenu(QStringLiteral("alt+s"), QStringLiteral("d"), exactly(QStringLiteral("New Derived Channel")));
    ASSERT_TRUE(dialog) << "the Channels menu opens the dialog: " << programErrors();
    const QImage offered = waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("alt+w"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("254"));
    desktop->press(QStringLiteral("alt+b"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("4"));
    waitForSettled(dialog->rect, offered);
    screenshot(QStringLiteral("derived-channel-typed"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("New Derived Channel")))) << programErrors();
    const QImage withLine = waitForSettled(pane, setForm);
    screenshot(QStringLiteral("derived-channel-line"));

    // File > Save stores the set with the channel and its line.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("s"));
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM METHOD WHERE TYPE = 4 AND NAME = ? AND VERSION = 3",
                              QStringLiteral("Assay")))
        << "Save stores the set: " << programErrors();
    const QImage saved = waitForSettled(pane, withLine);
    screenshot(QStringLiteral("set-with-derived-channel-saved"));

    // Processing Methods: a right click on the new channel's line offers the line commands, and Channels
    // shows the chooser with the derived channel beside the UV channels; Escape leaves the set as it is.
    desktop->click(at(kMethodEditorProcessingLink));
    const QImage processing = waitForSettled(pane, saved);
    desktop->click(at(kMethodEditorThirdItem), Desktop::Button::Right);
    waitForSettled(pane, processing);
    screenshot(QStringLiteral("line-commands"));
    desktop->press(QStringLiteral("c"));
    const auto chooser = desktop->waitFor(exactly(QStringLiteral("Channels of the Method Set")), 30s);
    ASSERT_TRUE(chooser) << "Channels opens the chooser: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*chooser));
    waitForSettled(chooser->rect, QImage());
    screenshot(QStringLiteral("chooser-with-derived-channel"));
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Channels of the Method Set")))) << programErrors();
    std::vector<MethSetLine> lines;
    std::vector<Chan2DDerived> channels;
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), [&] {
        const std::unique_ptr<Method> stored = Method::FetchPoly(CString("Assay"), Method::kMethodSet);
        if (const auto* set = dynamic_cast<const MethSet*>(stored.get())) {
            lines = set->lines;
            for (const ClonePtr<Chan2DDerived>& channel : set->derivedChannels)
                channels.push_back(*channel);
        }
        return stored != nullptr;
    }));
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].firstChannel.toQString().toStdString(), "PDA");
    EXPECT_DOUBLE_EQ(channels[0].value, 254.0);
    EXPECT_DOUBLE_EQ(channels[0].width, 4.0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], (MethSetLine{channels[0].name, CString("Assay")})) << "its line names the set's method";
    exitTheProgram();
}

// The components tab of the processing-method form, the second component's line in its list.
const QPoint kMethodEditorComponentsTab(647, 87);
const QPoint kMethodEditorSecondComponent(339, 157);

TEST_F(MethodEditorPersonTest, AComponentIsGivenAnotherComponentsCurveAndUnnamedPeaksACurveOnTheComponentsPage)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(logOnWithMethods(methodEditorStoreAssaySet, true));

    // The Assay set, its processing lines: the first line's Assay method on the form.
    const QRect pane = editorPane();
    const QImage assayLine = openAssayProcessingLines();

    // The Components tab; the second component, Second, clicked in the list.
    desktop->click(at(kMethodEditorComponentsTab));
    const QImage components = waitForSettled(pane, assayLine);
    screenshot(QStringLiteral("components-page"));
    desktop->click(at(kMethodEditorSecondComponent));
    const QImage second = waitForSettled(pane, components);

    // Second is quantitated with Main's curve; unnamed peaks with Second's.
    desktop->press(QStringLiteral("alt+q"));
    desktop->type(QStringLiteral("M"));
    desktop->press(QStringLiteral("alt+u"));
    desktop->type(QStringLiteral("S"));
    waitForSettled(pane, second);
    screenshot(QStringLiteral("curves-chosen"));

    // File > Save Method As, a new name typed over the stored method's.
    EXPECT_TRUE(saveMethodAs(QStringLiteral("Processing Method"), QStringLiteral("Shared curve"), 2))
        << "the processing method is stored: " << programErrors();
    ProcMethParams params;
    EXPECT_TRUE(storeInDemoProject(session.labFolder(), [&params] {
        const std::unique_ptr<Method> stored =
            Method::FetchPoly(CString("Shared curve"), Method::kProcessingMethod);
        const auto* method = dynamic_cast<const ProcMeth*>(stored.get());
        return method != nullptr && ProcMethParams::Decode(*method, params) == 0;
    }));
    ASSERT_EQ(params.components.size(), 2u);
    EXPECT_EQ(params.components[0].curveReferenceName.toQString().toStdString(), "");
    EXPECT_EQ(params.components[1].curveReferenceName.toQString().toStdString(), "Main");
    EXPECT_EQ(params.calib.unknownComponent.toQString().toStdString(), "Second");

    // File > Exit asks about the set, whose line names the new method now; No leaves it as stored.
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("x"));
    const std::optional<ShownWindow> question = waitForMessageBox(main.rect);
    ASSERT_TRUE(question) << "leaving the changed set asks: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    desktop->press(QStringLiteral("alt+n"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << programErrors();
}

} // namespace

} // namespace person
