// The tables of the run-samples window: tabs and the tab kept between starts, locked lines of a stored set
// dropped on the sample table, two-tower vials and pairing, injection-volume limits, and the running-set
// table following the system's entry and handing the user's finished run back, and the instruments'
// line-parameter editors of the sample table's context menu, and the vials' amounts typed in their dialog.
#include "RunTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTableView>
#include <acquisition/HtmlPanelBars.h>
#include <base/data/Ids.h>
#include <base/data/Pref.h>
#include <dialogs/SampleAmountsDlg.h>
#include <framework/core/CArchive.h>
#include <framework/core/CMemFile.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/web/FakePageHost.h>
#include <framework/ui/web/PageHostFactory.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetLineCopy.h>
#include <model/data/SampleSetLineRules.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/InstrumentServer.h>
#include <resources/acquisition_ids.h>
#include <resources/panels_ids.h>
#include <resources/sampletable_ids.h>
#include <run/CTableView.h>
#include <run/TabRunningSampleTableView.h>
#include <run/TabSampleTableView.h>
#include <views/TableControl.h>

namespace runtest {
namespace {

// Cells are addressed by these field ids, not by a column's place in the grid. The sample table,
// the running table and the amounts dialog all answer to the same position id.
constexpr int kPositionColumn = 28768;
constexpr int kVolumeColumn = 30230;
constexpr int kInjectorColumn = 30231;

// The volume of 5.0 and the function are fixed here. A test that needs other values changes the
// line inside the method before handing it to a table.
SampleSetLine injection(const char* vial, const char* methodSet = "Assay")
{
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.platePosition = vial;
    line.methSetName = methodSet;
    line.injVolume = 5.0;
    return line;
}

// The method is built in memory and not stored, so a test that refers to it by id has to call
// Store first. Callers that pass dual as true write their vials with the tower prefix, "F:" for
// front and "B:" for rear.
SampleSetMethod methodOf(std::vector<const char*> vials, bool dual = false)
{
    SampleSetMethod method;
    method.SetName("Lines");
    method.dualTower = dual;
    for (const char* vial : vials)
        method.lines.push_back(injection(vial));
    return method;
}

// Reads the method's own lines rather than the grid's rows, so the result follows line order,
// includes lines that a one-tower view hides and leaves out the empty row at the end.
std::vector<CString> positions(const SampleSetMethod& method)
{
    std::vector<CString> out;
    for (const SampleSetLine& line : method.lines)
        out.push_back(line.platePosition);
    return out;
}

// The window is opened by each test through openTables instead of in SetUp, because some tests
// must first store a preference, a method or a system that the window is to find when it opens.
class SampleTablesTest : public RunSamplesTest
{
protected:
    // The run-samples window with its real table host view.
    void openTables()
    {
        // The frame is loaded and made the application's main window before the document is
        // opened, so that whatever the document's windows look up while being created is already
        // in place.
        mainFrame = new CMDIFrameWnd;
        ASSERT_TRUE(mainFrame->LoadFrame(IDR_RUNSAMPLES));
        app->m_pMainWnd = mainFrame;
        mainGuard = CWnd::Guard(mainFrame);
        mainFrame->MoveWindow(0, 0, 900, 700);
        mainFrame->ShowWindow(SW_SHOW);
        // The template names just the host view. The two tables are found afterwards among the
        // document's views, which means that opening the document has to have created them.
        runTemplate = new CMultiDocTemplate(IDR_RUNSAMPLES, RUNTIME_CLASS(CDrummelinDoc),
                                            RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTableView));
        app->AddDocTemplate(runTemplate);
        // DYNAMIC_DOWNCAST gives null for an object of another class as well as for a missing one,
        // so the null checks below also prove that each view has the expected type.
        doc = DYNAMIC_DOWNCAST(CDrummelinDoc, runTemplate->OpenDocumentFile(nullptr));
        ASSERT_NE(doc, nullptr);
        frame = CMainFrame::Instance();
        host = DYNAMIC_DOWNCAST(CTableView, doc->FindViewOfClass(RUNTIME_CLASS(CTableView)));
        table = DYNAMIC_DOWNCAST(TabSampleTableView, doc->FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
        running = DYNAMIC_DOWNCAST(TabRunningSampleTableView,
                                   doc->FindViewOfClass(RUNTIME_CLASS(TabRunningSampleTableView)));
        ASSERT_NE(host, nullptr);
        ASSERT_NE(table, nullptr);
        ASSERT_NE(running, nullptr);
    }

    // A stored sample-set method of `lines` vials and a set that ran it, stopped at `line` after
    // `injections` injections.
    quint32 storeSet(int lines, bool resumable, int line, int injections)
    {
        // The vials are numbered from 1 while `line` counts from 0, so storeSet(8, true, 5, 2)
        // makes vials 1 to 8 and stops in vial 6 after two injections.
        SampleSetMethod method;
        // The counter gives each stored method of a test a name of its own, so a second call does
        // not meet the first one's name.
        method.SetName(CString(QStringLiteral("Stored lines %1").arg(++m_stored)));
        for (int i = 0; i < lines; ++i)
            method.lines.push_back(injection(std::to_string(i + 1).c_str()));
        // The checks here are EXPECT and not ASSERT because a fatal assertion returns without a
        // value, which a function returning an id cannot do.
        EXPECT_EQ(method.Store("admin"), 0);
        SampleSetDB set;
        set.name = "Stopped run";
        // The set refers to its method by id, so the method has to be stored first to have one.
        set.methodId = method.GetId();
        set.methodName = method.GetName();
        set.resumable = resumable;
        set.resumeLine = line;
        set.resumeInjection = injections;
        EXPECT_EQ(set.Store(), 0);
        return set.id;
    }

    // The project is part of what is dropped: the same id under another project name must be
    // refused, which the drop test checks with "OTHER".
    ClipBoardIds idsOf(int kind, Ids ids, const char* project = "DEMO")
    {
        ClipBoardIds clip;
        clip.kind = kind;
        clip.project = project;
        clip.ids = std::move(ids);
        return clip;
    }

    int m_stored = 0;
    CTableView* host = nullptr;
    TabSampleTableView* table = nullptr;
    TabRunningSampleTableView* running = nullptr;
};

TEST_F(SampleTablesTest, TheWindowHasTheSampleAndRunningTabsAndShowsTheStoredOneWhileItExists)
{
    // A stored 1 selects the running tab at index 1. A stored 2 is beyond the two tabs here and
    // falls back to the sample tab at 0.
    for (const int stored : {1, 2}) {
        SCOPED_TRACE(stored);
        std::unique_ptr<CArchive> archive = Pref::CreateArchive();
        *archive << int32_t(stored);
        ASSERT_EQ(Pref::StorePref(CTableView::kPrefOwner, CTableView::kPrefName, *archive), 0);
        openTables();
        ASSERT_EQ(host->GetTabWnd().GetTabCount(), 2);
        // Index 2 is the running tab of the other edition, which has a queue tab between.
        EXPECT_EQ(host->GetTabWnd().GetCurrentTab(), stored == 1 ? 1 : 0);
        // In the first pass the running tab is current, so the switch makes the value that is
        // written on closing differ from the 1 that was stored before.
        host->GetTabWnd().SwitchToTab(0, FALSE);
        doc->TablesAboutToClose();
        // Starting from -1 makes a preference that was not found or not read fail the check, since
        // neither tab has that index.
        int32_t kept = -1;
        Pref::Load(CTableView::kPrefOwner, CTableView::kPrefName, [&](CArchive& ar) { ar >> kept; });
        EXPECT_EQ(kept, 0);
        // The window is destroyed and its posted messages are delivered before the next pass, so
        // that the second openTables starts without remains of the first window.
        mainGuard.get()->DestroyWindow();
        FrameworkClock::instance().deliverPosted();
    }
}

// Follows one stopped set from the drop to the rules its locked lines impose, then replaces it
// with a set that cannot be resumed, where the whole table is locked.
TEST_F(SampleTablesTest, AStoredSetDroppedByIdLocksTheLinesThatRan)
{
    openTables();
    const quint32 stopped = storeSet(8, true, 5, 2);
    // The hook turns any message box or dialog into a failure, so refused drops have to be refused
    // silently.
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });

    // Two ids are refused even when they name the same set, and so is an id from another project.
    // The table must still be empty after both.
    EXPECT_FALSE(table->DropIds(idsOf(DbClassSampleSet, {stopped, stopped})));
    EXPECT_FALSE(table->DropIds(idsOf(DbClassSampleSet, {stopped}, "OTHER")));
    EXPECT_EQ(table->NumLines(), 0);

    // Through the drop target's path, as the project window's drag delivers it.
    QMimeData mime;
    mime.setData("application/x-kestrawn-Clipboard-ID-List", archivedIds(idsOf(DbClassSampleSet, {stopped})));
    COleDataObject data;
    data.Attach(&mime);
    EXPECT_EQ(table->WillAccept(&data), DROPEFFECT_COPY);
    ASSERT_TRUE(table->OnDrop(&data));
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kStoredResumeOffered);
    ASSERT_EQ(table->NumLines(), 8);
    for (int line = 0; line < 8; ++line)
        EXPECT_EQ(table->IsLineLocked(line), line <= 5) << line;
    EXPECT_FALSE(table->MoveRow(7, 2));
    EXPECT_FALSE(table->MoveRow(1, 6));
    EXPECT_TRUE(table->MoveRow(7, 6));
    EXPECT_TRUE(table->IsDataHighlighted(5, kPositionColumn));
    EXPECT_FALSE(table->OkToEditCell(kPositionColumn, 5));

    const quint32 closed = storeSet(3, false, 1, 0);
    ASSERT_TRUE(table->DropIds(idsOf(DbClassSampleSet, {closed})));
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kStoredResumeNotOffered);
    for (int line = 0; line < 3; ++line)
        EXPECT_TRUE(table->IsLineLocked(line));
    EXPECT_FALSE(table->AddLine(-1));
}

TEST_F(SampleTablesTest, DamagedDropsAndPastesChangeNothing)
{
    openTables();
    // The cast binds the temporary to a const reference so that its address can be taken. The
    // temporary dies at the end of this statement, so the table must not hold on to the pointer.
    table->SetSampleSetMethod(&static_cast<const SampleSetMethod&>(methodOf({"3", "4"})), false, 0, 0, false);
    // Three forms of damage: no bytes at all, eight arbitrary bytes and a genuine id list cut to
    // nine bytes. The explicit length is needed because the literal contains zero bytes, at which
    // a plain C string would end.
    for (const QByteArray& junk : {QByteArray(), QByteArray("\x01\x00\x00\x00\xff\xff\xff\x7f", 8),
                                   archivedIds(idsOf(DbClassSampleSet, {1})).left(9)}) {
        QMimeData mime;
        mime.setData("application/x-kestrawn-Clipboard-ID-List", junk);
        COleDataObject data;
        data.Attach(&mime);
        EXPECT_FALSE(table->OnDrop(&data));
        EXPECT_FALSE(table->PasteLines(junk, 0));
    }
    // A valid copy of one line is the starting point, so each refusal below comes from a single
    // defect: first the missing last byte, then a wrong count in a copy of full length.
    QByteArray copy = SampleSetLineCopy::Write({injection("9")});
    EXPECT_FALSE(table->PasteLines(copy.left(copy.size() - 1), 0));
    copy[11] = char(0x7f); // the count of lines claims far more than the copy holds
    EXPECT_FALSE(table->PasteLines(copy, 0));
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"3", "4"}));
}

TEST_F(SampleTablesTest, RearTowerShownTakesPlainVialsAsRearAndRefusesFrontOnes)
{
    openTables();
    // Both settings are made before the method is set, because the rows are chosen when the table
    // is filled. Changing the pairing later needs RefillSampleTables, as further down.
    doc->dualTowerMode = 1;
    doc->dualTowerPairing = 1;
    const SampleSetMethod method = methodOf({"F:1", "B:1", "F:2", "B:2"}, true);
    table->SetSampleSetMethod(&method, false, 0, 0, false);
    ASSERT_EQ(table->Table().NumRows(), 2 + 1); // the rear lines only, and the empty row

    CString typed = "7";
    // Normalising rewrites the text in place and adds the shown tower's prefix to a plain vial. A
    // prefix that was typed is kept, so "F:7" reaches CellEdited, which refuses it.
    table->NormaliseCellText(kPositionColumn, 0, typed);
    EXPECT_EQ(typed, "B:7");
    // CellEdited returns the message to show the user; an empty string means that the value is
    // accepted.
    EXPECT_TRUE(table->CellEdited(kPositionColumn, 0, typed).IsEmpty());
    CString front = "F:7";
    table->NormaliseCellText(kPositionColumn, 0, front);
    EXPECT_EQ(table->CellEdited(kPositionColumn, 0, front), Resources::string(IDS_POSITION_OTHER_TOWER));

    // Both towers shown: pairs are coloured in turn.
    doc->dualTowerPairing = 2;
    doc->RefillSampleTables();
    EXPECT_EQ(table->Table().NumRows(), 4 + 1);
    // Rows 0 and 1 are the pair F:1 and B:1 and share a colour. Row 2 starts the next pair, F:2
    // and B:2, and takes the other one.
    EXPECT_EQ(table->RowColour(0), 0xFFFFC0u);
    EXPECT_EQ(table->RowColour(1), 0xFFFFC0u);
    EXPECT_EQ(table->RowColour(2), 0xC0FFC0u);
}

TEST_F(SampleTablesTest, AFrontMethodAppendedAsRearAndRearInjectionsPaired)
{
    openTables();
    doc->dualTowerMode = 1;
    const SampleSetMethod fronts = methodOf({"F:1", "F:2"}, true);
    table->SetSampleSetMethod(&fronts, false, 0, 0, false);
    // With choice 3 the appended front vials become rear ones and are woven in behind the existing
    // fronts: F:11 turns into B:11 and follows F:1, F:12 turns into B:12 and follows F:2.
    table->LoadMethodWithChoice(methodOf({"F:11", "F:12"}, true), false, 3);
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"F:1", "B:11", "F:2", "B:12"}));

    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no message for a paired table"; });
    table->SetModified(false);
    // False means that nothing had to be moved. The table left by the append is already in pairs,
    // so neither a change nor a message is due.
    EXPECT_FALSE(table->PairRearInjections());

    const SampleSetMethod unpaired = methodOf({"F:1", "F:2", "B:1", "B:2"}, true);
    table->SetSampleSetMethod(&unpaired, false, 0, 0, false);
    CString shown;
    // This replaces the hook that fails on any window, since pairing now reports what it did. The
    // box has to be answered here or the call would not return.
    AfxSetModalHook([&](CWnd& modal) {
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        ASSERT_NE(box, nullptr);
        shown = box->GetText();
        box->Answer(IDOK);
    });
    EXPECT_TRUE(table->PairRearInjections());
    EXPECT_EQ(shown, Resources::string(IDS_REAR_INJECTIONS_PAIRED));
    // Each rear line moves up behind its front line: F:1, F:2, B:1, B:2 becomes F:1, B:1, F:2,
    // B:2.
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"F:1", "B:1", "F:2", "B:2"}));
    EXPECT_TRUE(table->IsModified());
}

TEST_F(SampleTablesTest, AnInstrumentMethodsVolumeLimitsTheVolumeAndInjectorCells)
{
    openTables();
    SampleSetMethod method = methodOf({"1", "2"});
    method.lines[0].methSetName = "Fixed";
    method.lines[1].methSetName = "Capped";
    method.lines[1].injectorInfo = "Extra=2";
    table->SetSampleSetMethod(&method, false, 0, 0, false);
    // The lookup stands in for the instrument methods and is keyed by method set name. The second
    // member says whether the volume is fixed; when false, the volume is an upper limit. No value
    // means that no volume is known for the name.
    table->SetProxyLookup([](const CString& name) -> std::optional<ProxyVolume> {
        if (name == "Fixed")
            return ProxyVolume{5.0, true};
        if (name == "Capped")
            return ProxyVolume{10.0, false};
        return std::nullopt;
    });
    EXPECT_FALSE(table->OkToEditCell(kVolumeColumn, 0));
    EXPECT_FALSE(table->CellHasData(kInjectorColumn, 0));
    EXPECT_TRUE(table->OkToEditCell(kVolumeColumn, 1));
    EXPECT_TRUE(table->CellHasData(kInjectorColumn, 1));
    // The line's "Extra=2" counts towards the limit of 10: 9 + 2 = 11 is refused although 9 alone
    // would fit, while 8 + 2 = 10 is accepted, so the limit itself is allowed.
    EXPECT_EQ(table->CellEdited(kVolumeColumn, 1, "9"),
              Resources::format(IDS_VOLUME_OVER_INJECTOR_LIMIT, 10.0));
    EXPECT_TRUE(table->CellEdited(kVolumeColumn, 1, "8").IsEmpty());
}

TEST_F(SampleTablesTest, TheRunningTableShowsTheEntrysLinesAndMarksThoseReached)
{
    openTables();
    auto method = std::make_unique<SampleSetMethod>(methodOf({"1", "2", "3", "4", "5", "6", "7", "8"}));
    doc->currentEntry = std::make_unique<SampleSetQueueEntry>();
    // These are line indexes counted from 0, so the three rows show vials 3, 6 and 8 of the eight.
    doc->currentEntry->lines = {2, 5, 7};
    doc->lastStatus = std::make_unique<SystemStatus>();
    doc->lastStatus->currentLine = 5;
    // The entry and the status are put in the document first, because the table takes the chosen
    // lines and the current line from there when it gets its method.
    running->SetRunningMethod(std::move(method), false);
    ASSERT_EQ(running->Table().NumRows(), 3);
    EXPECT_EQ(running->LineOfRow(1), 5);
    EXPECT_TRUE(running->IsLineRun(0));
    EXPECT_TRUE(running->IsLineRun(1));
    EXPECT_FALSE(running->IsLineRun(2));
    EXPECT_FALSE(running->OkToEditCell(kPositionColumn, 0));
    EXPECT_FALSE(running->OkToDeleteRow(0));
    EXPECT_FALSE(running->MoveRow(0, 1));
    EXPECT_FALSE(running->AddLine(-1));
}

TEST_F(SampleTablesTest, TheRunningTabFollowsTheServersEntryOfChosenLinesAndMarksEachAsItRuns)
{
    // The whole path is driven here: a simulated system is given an entry, and the running table
    // has to pick up method, lines and progress without a direct call to SetRunningMethod.
    makeSystem("LC1", {{9, 1}, {7, 2}, {4, 3}});
    openTables();
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    doc->SelectSystem(CString("testnode"), CString("LC1"));
    ASSERT_TRUE(doc->chromSys);
    frame->OnRunViewReady(true);
    SampleSetMethod method = methodOf({"1", "2", "3", "4", "5", "6", "7", "8"});
    method.SetName("Chosen lines");
    // A run time of 1.0 minute on each line gives the schedule that the clock steps below rely on.
    for (SampleSetLine& line : method.lines) {
        line.sampleName = "Mix A";
        line.runTime = 1.0;
    }
    // The entry carries the method's id and name but not its lines, so the method must be stored
    // before the entry is appended.
    ASSERT_EQ(method.Store("admin"), 0);
    SampleSetQueueEntry entry;
    entry.user = "admin";
    entry.project = "DEMO";
    entry.methodId = method.GetId();
    entry.methodName = method.GetName();
    entry.sampleSetName = "Lines 2, 5 and 7";
    entry.lines = {2, 5, 7};
    ASSERT_EQ(doc->chromSys->AppendEntry(entry), ACQ_OK);

    // Each listed line runs a minute: half-way through each, the rows of the lines reached are marked.
    const std::vector<std::vector<bool>> marked = {
        {true, false, false}, {true, true, false}, {true, true, true}};
    // The first step goes half a minute in and each later one a full minute, so the checks fall at
    // 0.5, 1.5 and 2.5 minutes, in the middle of a line and away from the moment one line gives
    // way to the next.
    advance(30000);
    for (const std::vector<bool>& expected : marked) {
        SCOPED_TRACE(testing::PrintToString(expected));
        ASSERT_NE(running->RunningMethod(), nullptr);
        ASSERT_EQ(running->Table().NumRows(), 3);
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(running->LineOfRow(row), entry.lines[size_t(row)]);
            EXPECT_EQ(running->IsDataHighlighted(row, kPositionColumn), expected[size_t(row)]) << row;
        }
        advance(60000);
    }
}

TEST_F(SampleTablesTest, SequentialVialsCloseGapsAndMakeRoomForPastedLines)
{
    openTables();
    frame->m_sequentialVials = 1;
    const SampleSetMethod method = methodOf({"3", "4", "5", "6", "9"});
    table->SetSampleSetMethod(&method, false, 0, 0, false);
    // The copies are made in advance and keep vials 3 and 4, so the same bytes show both ways of
    // pasting.
    const QByteArray copies = SampleSetLineCopy::Write({injection("3"), injection("4")});

    // Deleting vial 4 moves 5 and 6 down to 4 and 5. Vial 9 stays, because there was already a gap
    // before it.
    table->Table().SelectRow(nullptr, 1);
    EXPECT_EQ(table->DeleteSelectedLines(), 1);
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"3", "4", "5", "9"}));
    // The copies go in at index 1, giving 3, 3, 4, 4, 5, 9, and are then numbered on from vial 3:
    // they become 4 and 5, the old 4 and 5 become 6 and 7, and 9 needs no change.
    ASSERT_TRUE(table->PasteLines(copies, 1));
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"3", "4", "5", "6", "7", "9"}));
    EXPECT_TRUE(table->IsModified());

    // With sequential vials off the same paste keeps the copied positions, so vials 3 and 4 appear
    // twice.
    frame->m_sequentialVials = 0;
    ASSERT_TRUE(table->PasteLines(copies, 1));
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"3", "3", "4", "4", "5", "6", "7", "9"}));
}

TEST_F(SampleTablesTest, LinesCopiedThroughTheClipboardArePastedAfterTheSelection)
{
    openTables();
    const SampleSetMethod method = methodOf({"3", "4", "9"});
    table->SetSampleSetMethod(&method, false, 0, 0, false);
    table->Table().SelectRow(nullptr, 0);
    // The commands are sent as window messages, so the test also covers their routing to the
    // table's handlers and not just the line operations.
    table->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    table->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"3", "3", "4", "9"}));
    // Any selection left from the paste is dropped first, so that the clear command removes row 3,
    // vial 9, and nothing else.
    table->Table().ClearSelected();
    table->Table().SelectRow(nullptr, 3);
    table->SendMessage(WM_COMMAND, ID_EDIT_CLEAR);
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"3", "3", "4"}));
}

TEST_F(SampleTablesTest, TheUsersFinishedRunReturnsToAnEmptySampleTable)
{
    openTables();
    doc->chromProjectName = context->ProjectName();
    // Builds an entry that counts as the user's own: user, project and service node all match what
    // the window is using.
    const auto own = [this] {
        auto entry = std::make_unique<SampleSetQueueEntry>();
        entry->user = context->UserName();
        entry->project = context->ProjectName();
        entry->serviceNode = doc->defaults.serviceNode;
        return entry;
    };
    // Plays a run from start to finish: the entry and status are set, the running table gets the
    // method and a status update, then the entry disappears and the queue change is announced.
    // That last call is where the method is handed back, so the entry must be gone by then.
    const auto finish = [&](std::unique_ptr<SampleSetMethod> method, quint32 setId) {
        doc->currentEntry = own();
        // The id has to be read here, before the method is moved into the running table.
        doc->currentEntry->methodId = method->GetId();
        doc->currentEntry->sampleSetId = setId;
        doc->lastStatus = std::make_unique<SystemStatus>();
        running->SetRunningMethod(std::move(method), true);
        doc->UpdateAllViews(nullptr, runhint::kStatus, nullptr);
        doc->currentEntry.reset();
        running->OnQueueChanged();
    };

    // Run to its end: back as a plain method.
    finish(std::make_unique<SampleSetMethod>(methodOf({"1", "2"})), GetNULL_IDENT());
    EXPECT_EQ(running->RunningMethod(), nullptr);
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"1", "2"}));
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kNone);

    // The table has lines: nothing comes back.
    finish(std::make_unique<SampleSetMethod>(methodOf({"7"})), GetNULL_IDENT());
    EXPECT_EQ(positions(table->GetMethod()), (std::vector<CString>{"1", "2"}));

    // Another own entry waits: nothing comes back.
    table->NewSampleSetMethod();
    doc->queue.push_back(*own());
    finish(std::make_unique<SampleSetMethod>(methodOf({"7"})), GetNULL_IDENT());
    EXPECT_EQ(table->NumLines(), 0);
    doc->queue.clear();

    // Stopped early: back as the stored set with resuming offered.
    const quint32 stopped = storeSet(4, true, 2, 0);
    SampleSetDB set;
    ASSERT_EQ(set.Fetch(stopped), 0);
    std::unique_ptr<Method> stored = Method::FetchPoly(set.methodId);
    // The dynamic_cast proves the fetched method's real type, which the static_cast below relies
    // on when ownership passes to a pointer of the derived type.
    ASSERT_NE(dynamic_cast<SampleSetMethod*>(stored.get()), nullptr);
    finish(std::unique_ptr<SampleSetMethod>(static_cast<SampleSetMethod*>(stored.release())), stopped);
    EXPECT_EQ(table->NumLines(), 4);
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kStoredResumeOffered);
    EXPECT_EQ(table->resumeInfo.sampleSetId, stopped);
}

TEST_F(SampleTablesTest, TheTitleHintNamesTheMethodAndKeepsTheLockedMarkOnTheMainCaption)
{
    openTables();
    SampleSetMethod method = methodOf({"1"});
    table->SetSampleSetMethod(&method, false, 0, 0, false);
    // The mark is appended by hand to the caption as it stands, and two renames follow, so that a
    // mark that got lost or was added a second time would show.
    const CString locked = mainFrame->GetWindowTextValue() + " Locked by admin";
    mainFrame->SetWindowText(locked);
    for (const char* name : {"Evening assay", "Night assay"}) {
        table->GetMethod().SetName(name);
        doc->UpdateAllViews(nullptr, runhint::kUpdateTitle, nullptr);
        EXPECT_TRUE(doc->GetTitle().toQString().endsWith(QStringLiteral(" - ") + QString::fromLatin1(name)))
            << doc->GetTitle().GetString();
        EXPECT_EQ(mainFrame->GetWindowTextValue(), locked) << "the mark stays, once";
    }
}

// Whether a new table of the class, as the next start makes it, shows the column.
template <class Table> bool aNewTableShows(int fieldId)
{
    // The table is created from scratch because a stored layout is taken up at creation. The
    // visible flag is copied out before DestroyWindow, since the column belongs to the table. A
    // column that is not in the table counts as not shown.
    auto* fresh = new Table;
    EXPECT_TRUE(fresh->Create(nullptr, "fresh", WS_VISIBLE, CRect(0, 0, 600, 300), nullptr, 2));
    const ColDef* column = fresh->Table().GetDefTable().cols.Get(fieldId);
    const bool shown = column != nullptr && column->visible;
    fresh->DestroyWindow();
    return shown;
}

TEST_F(SampleTablesTest, EachTableKeepsItsOwnLayoutUntilItsStoredLayoutIsDeleted)
{
    openTables();
    ASSERT_TRUE(aNewTableShows<TabSampleTableView>(kVolumeColumn));
    ASSERT_TRUE(aNewTableShows<TabRunningSampleTableView>(kInjectorColumn));
    // A different column is hidden in each table, so a layout that reached the wrong table would
    // show up as the wrong column missing.
    table->Table().ShowCol(kVolumeColumn, false);
    running->Table().ShowCol(kInjectorColumn, false);
    doc->systemName = "LC1";
    doc->node = "testnode";

    // Leaving the window stores no table layout; storing the preferences now does.
    frame->SaveFramePrefs(false);
    EXPECT_TRUE(aNewTableShows<TabSampleTableView>(kVolumeColumn));
    frame->SaveFramePrefs(true);
    EXPECT_FALSE(aNewTableShows<TabSampleTableView>(kVolumeColumn));
    EXPECT_TRUE(aNewTableShows<TabSampleTableView>(kInjectorColumn))
        << "the running table's layout is its own";
    EXPECT_FALSE(aNewTableShows<TabRunningSampleTableView>(kInjectorColumn));
    EXPECT_TRUE(aNewTableShows<TabRunningSampleTableView>(kVolumeColumn));

    EXPECT_TRUE(table->DeleteTablePrefs(table->GetTablePrefsName()));
    EXPECT_TRUE(aNewTableShows<TabSampleTableView>(kVolumeColumn));
    EXPECT_FALSE(aNewTableShows<TabRunningSampleTableView>(kInjectorColumn));
    // Both calls pass the same preference name, yet the first one left the running table's layout
    // in place: a stored layout belongs to the view class as well as to the name.
    EXPECT_TRUE(running->DeleteTablePrefs(table->GetTablePrefsName()));
    EXPECT_TRUE(aNewTableShows<TabRunningSampleTableView>(kInjectorColumn));
}

} // namespace
} // namespace runtest

TEST_F(SampleTablesTest, TheEditedSetsTimeAndSolventGoToTheBarsFromItsPumpsMethods)
{
    // The type number is what ties the method's pump setup to the configured instrument. The two
    // must agree for the flow to be charged to that pump.
    constexpr int kIsocraticPump = 7;
    InstMeth method;
    method.SetName(CString("Isocratic flow"));
    InstSetup pump(kIsocraticPump);
    pump.flows[0] = 1.5;
    method.setups.push_back(pump);
    ASSERT_EQ(method.Store(CString("admin")), 0);
    MethSet set;
    set.SetName(CString("Isocratic set"));
    // The references go by name, from the line to the method set and from there to the instrument
    // method, so both have to be stored before the estimate is made.
    set.instMethName = method.GetName();
    ASSERT_EQ(set.Store(CString("admin")), 0);
    openTables();
    SampleSetLine line;
    line.methSetName = set.GetName();
    line.runTime = 4.0;
    line.injections = 3;
    table->GetMethod().lines = {line};

    table->ShowTimeAndSolvent();
    CString time;
    frame->m_wndTimeRemainBar.GetDlgItemText(IDC_TIME_ESTIMATED, time);
    // 4.0 minutes times 3 injections is 12 minutes. The time needs no system, whereas the solvent
    // estimate stays empty until a configuration lists the pump.
    EXPECT_EQ(time, CString("0:00:12:00"));
    EXPECT_TRUE(frame->m_wndSolventBar.Estimate(IDS_SOLVENT_EDITED_SET).empty()) << "no system, no pumps";

    auto config = std::make_unique<ChromSysConfig>(CString("LC1"), CString());
    InstConfig instrument;
    instrument.type = kIsocraticPump;
    instrument.name = CString("Pump");
    config->instruments.push_back(instrument);
    doc->config = std::move(config);
    table->ShowTimeAndSolvent();
    const SolventRequired& edited = frame->m_wndSolventBar.Estimate(IDS_SOLVENT_EDITED_SET);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0].name, CString("Pump"));
    ASSERT_EQ(edited[0].amounts.size(), 1u);
    // A flow of 1.5 over 4.0 minutes and 3 injections makes 18.
    EXPECT_NEAR(edited[0].amounts[0], 1.5 * 4.0 * 3, 1e-9);
}

namespace runtest {
namespace {

TEST_F(SampleTablesTest, TheContextMenuOpensAnInstrumentsLineEditorWhoseOkStoresTheLinesXml)
{
    openTables();
    const CString before("<LineParameters><ProxyA1100 needleWash=\"5\"/></LineParameters>");
    SampleSetMethod method = methodOf({"1", "2"});
    method.lines[1].parameterXml = before;
    table->SetSampleSetMethod(&method, false, 0, 0, false);

    // Instruments 0 and 2 have line-parameter pages, the other two none.
    doc->config = std::make_unique<ChromSysConfig>(CString("LC1"), CString());
    const std::pair<int, const char*> instruments[] = {
        {100, "K6244"}, {100, "A7890"}, {100, "A1100"}, {4, ""}};
    for (const auto& [type, model] : instruments) {
        InstConfig c;
        c.type = type;
        c.model = model;
        // The name takes its number from the list's size before the push, so it equals the
        // instrument's index: the A1100 is "Instrument 2".
        c.name = CString(QStringLiteral("Instrument %1").arg(doc->config->instruments.size()));
        doc->config->instruments.push_back(c);
    }
    doc->instrumentServer = std::make_unique<InstrumentServer>();
    ListHtmlEditors(*doc);
    // Listing again must replace the editors and not add to them, so there are still two.
    ListHtmlEditors(*doc); // connected again
    ASSERT_EQ(doc->htmlEditors.size(), 2u);
    // The command is offset by the instrument's index, not by the editor's place in the list: the
    // second editor belongs to instrument 2 and gets base + 2.
    EXPECT_EQ(doc->htmlEditors[1].command, kFirstHtmlEditorCommand + 2);
    EXPECT_EQ(doc->htmlEditors[1].menuText, CString("A1100"));

    struct Hooks
    {
        // Resetting in a destructor also covers a test that an ASSERT ends early. The hooks refer
        // to local variables and must not outlive the test.
        ~Hooks()
        {
            AfxSetPopupMenuHook({});
            kw::web::SetPageHostFactory({});
        }
    } hooks;
    kw::web::FakePageHost* page = nullptr;
    QVariant answer;
    std::vector<QVariantList> edits;
    // The page host is owned by whoever asked the factory for it. The raw pointer is kept so that
    // the modal hook can finish the load, and is good only while that dialog lives.
    kw::web::SetPageHostFactory([&] {
        auto host = std::make_unique<kw::web::FakePageHost>();
        page = host.get();
        page->Define(QStringLiteral("EditXML"), [&](const QVariantList& args) {
            edits.push_back(args);
            return QVariant(true);
        });
        // The answer is captured by reference, so the value assigned later for the OK case is what
        // the page returns then.
        page->Define(QStringLiteral("ValidateAndReturn"), [&](const QVariantList&) { return answer; });
        return host;
    });
    std::vector<std::vector<CString>> menus;
    // Takes the place of the user's choice: it records the last item's label followed by the
    // entries of its submenu, then returns the command of instrument 2.
    AfxSetPopupMenuHook([&](CMenu& menu) -> UINT {
        CMenu* editors = menu.GetSubMenu(int(menu.GetMenuItemCount()) - 1);
        std::vector<CString> items{menu.GetMenuString(menu.GetMenuItemCount() - 1, MF_BYPOSITION)};
        for (UINT i = 0; editors != nullptr && i < editors->GetMenuItemCount(); ++i)
            items.push_back(editors->GetMenuString(i, MF_BYPOSITION));
        menus.push_back(items);
        return kFirstHtmlEditorCommand + 2;
    });
    UINT closeWith = IDCANCEL;
    AfxSetModalHook([&](CWnd& dialog) {
        // The page has to finish loading before the dialog is closed, since it is handed the
        // line's XML through EditXML, and that call is checked below.
        page->FinishLoad();
        dialog.SendMessage(WM_COMMAND, closeWith, 0);
    });

    // No row chosen: no menu.
    table->ExecutePopupMenu(CPoint(10, 10));
    EXPECT_TRUE(menus.empty());

    table->Table().SelectRow(nullptr, 1);
    table->ExecutePopupMenu(CPoint(10, 10));
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0],
              (std::vector<CString>{Resources::string(IDS_LINE_PARAMETER_EDITORS), "K6244", "A1100"}));
    ASSERT_EQ(edits.size(), 1u);
    // The editor is given the selected line's current XML and the name of the instrument, not its
    // model.
    EXPECT_EQ(edits[0], (QVariantList{before.toQString(), QStringLiteral("Instrument 2")}));
    EXPECT_EQ(table->GetMethod().lines[1].parameterXml, before) << "Cancel keeps the line";
    EXPECT_FALSE(table->IsModified());

    closeWith = IDOK;
    answer = QStringLiteral("<LineParameters><ProxyA1100 needleWash=\"9\"/></LineParameters>");
    table->ExecutePopupMenu(CPoint(10, 10));
    EXPECT_EQ(table->GetMethod().lines[1].parameterXml, CString(answer.toString()));
    EXPECT_TRUE(table->GetMethod().lines[0].parameterXml.IsEmpty());
    EXPECT_TRUE(table->IsModified());
    table->SetModified(false); // nothing to ask about when the window closes
}

} // namespace
} // namespace runtest

namespace runtest {
namespace {

namespace amounts {

// The amounts dialog's table, as the modal hook finds it.
TableControl* amountsTable(CWnd& dialog)
{
    return DYNAMIC_DOWNCAST(TableControl, dialog.GetDlgItem(IDC_AMOUNT_TABLE));
}

// Sends what a real button click sends to its parent: the control's id in the low word and the
// notification code in the high word.
void click(CWnd& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0);
}

// Component columns are numbered upwards from this id in the order the components are named, so
// the second component is at +1.
constexpr int kFirstComponentColumn = 0x7E000000;

} // namespace amounts

TEST_F(SampleTablesTest, AmountsTypedForTheVialsReachTheInjectionLinesOnOkOnly)
{
    using namespace amounts;
    openTables();
    SampleSetMethod method = methodOf({"1", "2", "3"});
    method.lines[0].function = SampleSetLine::kInjectStandards;
    method.lines[0].componentAmounts = {{"Caffeine", 2.0}};
    method.lines.insert(method.lines.begin() + 1, SampleSetLine(SampleSetLineRules::Function::kBlank));
    table->SetSampleSetMethod(&method, false, 0, 0, false);

    // Cancel after typing keeps every line as it was.
    AfxSetModalHook([&](CWnd& modal) {
        TableControl* grid = amountsTable(modal);
        ASSERT_NE(grid, nullptr);
        // The value is accepted by the dialog's table, so the unchanged lines afterwards are due
        // to Cancel and not to a refused entry.
        EXPECT_TRUE(grid->Table().SetValue(0, SampleSetLine::kSampleAmountField, "7"));
        modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    table->SendMessage(WM_COMMAND, ID_SAMPLE_SET_AMOUNTS, 0);
    EXPECT_EQ(table->GetMethod().lines, method.lines);
    EXPECT_FALSE(table->IsModified());

    std::vector<CString> vials, headings;
    AfxSetModalHook([&](CWnd& modal) {
        TableControl* grid = amountsTable(modal);
        ASSERT_NE(grid, nullptr);
        TableInteractor& rows = grid->Table();
        for (int row = 0; row < rows.NumRows(); ++row)
            vials.push_back(rows.GetCellText(row, kPositionColumn));
        // The standard's known component is offered; a second one is named and its column shown.
        CString named;
        modal.GetDlgItemText(IDC_AMOUNT_COMPONENTS, named);
        EXPECT_EQ(named, CString("Caffeine"));
        // The text mixes both separators and holds an empty name and a repeated one. Two columns
        // must come of it, Caffeine and Theobromine.
        modal.SetDlgItemText(IDC_AMOUNT_COMPONENTS, "Caffeine; Theobromine, ,Caffeine");
        click(modal, IDC_AMOUNT_SHOW_COMPONENTS);
        for (const FieldDef& column : rows.GetFields())
            headings.push_back(column.GetName());
        EXPECT_EQ(rows.GetCellText(0, kFirstComponentColumn), CString("2.0000"));
        // Amounts and dilutions must be positive; a component may be left out.
        EXPECT_FALSE(rows.SetValue(1, SampleSetLine::kSampleAmountField, "0"));
        EXPECT_FALSE(rows.SetValue(1, SampleSetLine::kDilutionField, "-2"));
        EXPECT_FALSE(rows.SetValue(0, kFirstComponentColumn, "much"));
        EXPECT_TRUE(rows.SetValue(0, kFirstComponentColumn + 1, "0.5"));
        EXPECT_TRUE(rows.SetValue(1, SampleSetLine::kSampleAmountField, "250"));
        EXPECT_TRUE(rows.SetValue(1, SampleSetLine::kDilutionField, "4"));
        // An amount is typed and then cleared again, which must leave the line without that
        // component and not with an amount of zero.
        EXPECT_TRUE(rows.SetValue(2, kFirstComponentColumn, "1.25"));
        EXPECT_TRUE(rows.SetValue(2, kFirstComponentColumn, ""));
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    table->SendMessage(WM_COMMAND, ID_SAMPLE_SET_AMOUNTS, 0);
    // Only the injection lines are listed: the blank line has no vial to weigh.
    EXPECT_EQ(vials, (std::vector<CString>{"1", "2", "3"}));
    ASSERT_GE(headings.size(), 2u);
    EXPECT_EQ((std::vector<CString>(headings.end() - 2, headings.end())),
              (std::vector<CString>{"Caffeine", "Theobromine"}));

    const std::vector<SampleSetLine>& lines = table->GetMethod().lines;
    ASSERT_EQ(lines.size(), 4u);
    // The standard keeps the Caffeine amount it came with and gains the one typed for Theobromine.
    EXPECT_EQ(lines[0].componentAmounts, (SampleSetLine::Amounts{{"Caffeine", 2.0}, {"Theobromine", 0.5}}));
    // The blank line is not listed in the dialog and must come back identical.
    EXPECT_EQ(lines[1], method.lines[1]);
    EXPECT_DOUBLE_EQ(lines[2].sampleAmount, 250.0);
    EXPECT_DOUBLE_EQ(lines[2].dilution, 4.0);
    EXPECT_TRUE(lines[2].componentAmounts.empty());
    EXPECT_TRUE(lines[3].componentAmounts.empty());
    EXPECT_TRUE(table->IsModified());
}

// Return while a cell is edited ends the edit and keeps the dialog, as in any grid; once no cell is
// edited, Return is the dialog's and presses OK.
TEST_F(SampleTablesTest, ReturnInAnEditedAmountTakesTheCellAndAgainTheDialog)
{
    using namespace amounts;
    openTables();
    const SampleSetMethod method = methodOf({"1"});
    table->SetSampleSetMethod(&method, false, 0, 0, false);
    const auto key = [](QWidget* to, int code, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(to, &press);
    };
    bool keptOpen = false;
    AfxSetModalHook([&](CWnd& modal) {
        TableControl* grid = amountsTable(modal);
        ASSERT_NE(grid, nullptr);
        TableInteractor& rows = grid->Table();
        ASSERT_TRUE(rows.EditCell(0, SampleSetLine::kDilutionField));
        rows.GetEditor()->Widget()->setFocus();
        // Selecting the old text makes the typed 5 replace it; otherwise the digit would be added
        // to the dilution already there.
        rows.GetEditor()->SelectAll();
        key(rows.GetEditor()->Widget(), Qt::Key_5, "5");
        key(rows.GetEditor()->Widget(), Qt::Key_Return, "\r");
        // ContinueModal stays true while the dialog is to go on running, so it tells whether the
        // Return was taken by the cell or passed on to the dialog.
        keptOpen = modal.ContinueModal() != FALSE;
        EXPECT_EQ(rows.GetEditor(), nullptr) << "Return ends the edit";
        // If the first Return has already ended the dialog, a second one would prove nothing.
        if (!keptOpen)
            return;
        // The editor is gone by now, so the key goes to the grid itself, and from there it has to
        // reach the dialog's OK.
        key(rows.Grid(), Qt::Key_Return, "\r");
        EXPECT_FALSE(modal.ContinueModal()) << "and then presses OK";
    });
    table->SendMessage(WM_COMMAND, ID_SAMPLE_SET_AMOUNTS, 0);
    EXPECT_TRUE(keptOpen) << "the first Return is the cell's";
    EXPECT_DOUBLE_EQ(table->GetMethod().lines[0].dilution, 5.0);
}

TEST_F(SampleTablesTest, TheRunningSetsAmountsAreTypedForTheLinesStillToRunAfterASayingSo)
{
    using namespace amounts;
    openTables();
    const SampleSetMethod method = methodOf({"1", "2", "3"});
    table->SetSampleSetMethod(&method, false, 0, 0, false);
    table->resumeInfo.state = ResumeInfo::kRunningSetPaused;
    table->resumeInfo.resumeLine = 2;
    std::vector<CString> said, vials;
    // The hook is called for message boxes as well as for the amounts dialog, and once more from
    // within itself when the OK below raises its message. The box is therefore dealt with first,
    // and the hook returns.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            said.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        TableControl* grid = amountsTable(modal);
        ASSERT_NE(grid, nullptr);
        for (int row = 0; row < grid->Table().NumRows(); ++row)
            vials.push_back(grid->Table().GetCellText(row, kPositionColumn));
        // More components than a set names are refused, and the dialog stays.
        CString many;
        // Running up to and including the limit makes one name more than is allowed.
        for (int i = 0; i <= SampleAmountsDlg::kMostComponents; ++i)
            many += CString(QStringLiteral("C%1,").arg(i));
        modal.SetDlgItemText(IDC_AMOUNT_COMPONENTS, many);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(modal.ContinueModal());
        // The refused OK left the dialog open, so it has to be cancelled here for the command to
        // return.
        modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    table->SendMessage(WM_COMMAND, ID_SAMPLE_SET_AMOUNTS, 0);
    // One message comes before the dialog and says that the running set is concerned; the other
    // comes from the refused OK.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0], Resources::string(IDS_RUNNING_SET_AMOUNTS));
    EXPECT_EQ(said[1], Resources::format(IDS_AMOUNT_TOO_MANY_COMPONENTS, SampleAmountsDlg::kMostComponents));
    EXPECT_EQ(vials, (std::vector<CString>{"3"}));

    // With every line run there is nothing to type: the command is disabled.
    table->resumeInfo.resumeLine = 3;
    EXPECT_TRUE(table->AmountLines().empty());
}

} // namespace
} // namespace runtest
