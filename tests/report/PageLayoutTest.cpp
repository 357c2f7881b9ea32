// The report method editor's page layout: geometry and snapping, selection, moves and sizes with their
// undo records, copy and paste, deletion across areas, page settings, and the snap settings' archive.
#include <QDataStream>
#include <QIODevice>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ModelStream.h>
#include <gtest/gtest.h>
#include <report/CRptDoc.h>
#include <report/GroupClipboard.h>
#include <report/PageLayoutEditor.h>
#include <report/ReportWindowRecord.h>
#include <report/RptPropSheet.h>

namespace {

// Exercises the page layout editor without a window: it edits a plain RptMethod and converts
// between logical units and pixels through a PageMapping. Tests place groups with `add`, run an
// edit, and compare rectangles in either unit at ten logical units a pixel. The current mode, the
// snap settings and the undo stacks are shared by the whole process, so SetUp saves or clears them
// and TearDown puts them in order again. The mode also decides which undo stack an edit goes to.
// The tests after the fixture cover the group stream, the property sheet, the snap archive and the
// clipboard.
class PageLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved before the lines below overwrite the shared settings; TearDown can give back only
        // what was copied here.
        savedState = ReportEditorState::Current();
        savedSnap = SnapDef::Current();
        ReportEditorState::Current().currentSection = PageLayoutEditor::kBodyMode;
        SnapDef::Current() = SnapDef();
        // Records left by an earlier test refer to that test's groups, and would also spoil the
        // depths counted here.
        ReportUndoStacks::Current().Clear();
        method.paper = RptMethod::kLetter; // 8500 × 11000
        // 850 pixels for the page's width: ten logical units a pixel both ways.
        editor.SetMapping(PageMapping(8500, 1.0, 850, 600));
    }
    void TearDown() override
    {
        ReportUndoStacks::Current().Clear();
        ReportEditorState::Current() = savedState;
        SnapDef::Current() = savedSnap;
    }

    // A group at a logical rectangle (y down from the page's top); its place.
    GroupRef add(int area, CRect rect)
    {
        method.Groups(area).push_back(RptGrp{});
        // A GroupRef is an area and a position in its list, not a pointer. It survives growth of
        // the list, but after a deletion it can mean another group.
        const GroupRef ref{area, int(method.Groups(area).size()) - 1};
        // Placing a group this way makes no undo record, so `undoDepth` counts just the edits a
        // test performs afterwards.
        editor.SetLogicalRect(ref, rect);
        return ref;
    }
    void setMode(int mode) { ReportEditorState::Current().currentSection = mode; }
    // Counts the records of the current mode's stack, so the result changes with `setMode` even
    // when nothing was edited.
    int undoDepth() const { return ReportUndoStacks::Current().undo[ReportEditorState::Current().currentSection].GetSize(); }

    RptMethod method;
    int changes = 0;
    // Declared after `method` and `changes`, which its arguments refer to, because members are
    // built in the order they are declared.
    PageLayoutEditor editor{method, [this] { ++changes; }};
    ReportEditorState savedState;
    SnapDef savedSnap;
};

TEST_F(PageLayoutTest, ZoomDoublesThePixelsAndTheWindowExtentStaysWithinItsLimit)
{
    // At zoom 1 the 8500 units fill 850 pixels, so 1000 units are 100 pixels. Zoom 2 leaves 5
    // units to a pixel, which makes 200.
    EXPECT_EQ(PageMapping(8500, 2.0, 850, 600).ToDevice(CPoint(1000, 1000)), CPoint(200, 200));
    EXPECT_EQ(PageMapping(8500, 1.0, 850, 600).ToDevice(CPoint(1000, 1000)), CPoint(100, 100));
    // By the same rule 17000 units at half zoom would need an extent of 34000, and it is held at
    // kMaxExtent instead.
    const PageMapping wide(17000, 0.5, 850, 600);
    EXPECT_EQ(wide.WindowExtent().cx, PageMapping::kMaxExtent);
    EXPECT_LE(wide.WindowExtent().cy, PageMapping::kMaxExtent);
}

TEST_F(PageLayoutTest, RubberBandSelectsWhatItMeetsAndPastedCopiesGoBelowTheLowestGroupUndoably)
{
    const GroupRef a = add(0, {1000, 1000, 3000, 2000});
    const GroupRef b = add(0, {4000, 1000, 6000, 2000});
    add(0, {1000, 5000, 3000, 6000});
    // The band is given in pixels and covers 500 to 4500 across and 500 to 2500 down in logical
    // units. The second group starts at 4000 and is only partly inside, which is enough; the third
    // begins at 5000 down and is missed.
    editor.SelectInBand(CRect(450, 50, 50, 250)); // drawn right to left: normalised
    ASSERT_EQ(editor.Selected(), (std::vector<GroupRef>{a, b}));

    std::vector<RptGrp> copies = editor.CopySelection();
    ASSERT_EQ(copies.size(), 2u);
    // Copies do not carry the selection along, although their originals are selected at this
    // moment.
    EXPECT_FALSE(copies[0].selected);
    const CPoint place = editor.PlaceFor(RptMethod::kBody);
    EXPECT_EQ(place, CPoint(50, 600 + 10)); // the left margin; 10 pixels below the lowest group
    editor.AddGroupsAt(copies, RptMethod::kBody, place, true);
    ASSERT_EQ(method.Groups(0).size(), 5u);
    // The first copy takes the given place and keeps its size: 2000 by 1000 units are 200 by 100
    // pixels.
    EXPECT_EQ(editor.DeviceRect({0, 3}), CRect(50, 610, 250, 710));
    // The second original stood 300 pixels to the right of the first, so its copy starts at 50 +
    // 300 = 350.
    EXPECT_EQ(editor.DeviceRect({0, 4}), CRect(350, 610, 550, 710)); // kept its place beside the first

    editor.Undo();
    EXPECT_EQ(method.Groups(0).size(), 3u);
    editor.Redo();
    ASSERT_EQ(method.Groups(0).size(), 5u);
    EXPECT_EQ(editor.DeviceRect({0, 4}), CRect(350, 610, 550, 710));
    // Both copies belong to one record, and Redo has put that record back on the undo stack.
    EXPECT_EQ(undoDepth(), 1);
}

TEST_F(PageLayoutTest, HeaderFramesStartEmptyAndGrowAroundTheirGroups)
{
    setMode(PageLayoutEditor::kHeaderMode);
    // Empty: a third of the room between the margins, from the top margin and from the bottom one.
    EXPECT_EQ(editor.HeaderRect(1), CRect(500, 500, 8000, 500 + 10000 / 3));
    EXPECT_EQ(editor.FooterRect(2), CRect(500, 10500 - 10000 / 3, 8000, 10500));
    add(1, {200, 400, 9000, 700});
    add(2, {600, 9000, 1000, 10800});
    // The group reaches past the left, top and right edges and pushes them out. The bottom stays
    // at 3833, because the group already ends at 700.
    EXPECT_EQ(editor.HeaderRect(1), CRect(200, 400, 9000, 500 + 10000 / 3));
    // Left and right stay at the margins, since the group lies between them. The bottom grows to
    // 10800, and the top comes to lie at the group's own 9000.
    EXPECT_EQ(editor.FooterRect(2), CRect(500, 9000, 8000, 10800));
    // The points are pixels: 100, 1000 and 600 down are 1000, 10000 and 6000 in logical units. The
    // last lies in neither frame, and kAreas stands for no area.
    EXPECT_EQ(editor.HitArea(CPoint(100, 100)), 1);
    EXPECT_EQ(editor.HitArea(CPoint(100, 1000)), 2);
    EXPECT_EQ(editor.HitArea(CPoint(100, 600)), RptMethod::kAreas);
}

TEST_F(PageLayoutTest, GridSnapsToTheNearerLineAndTheLowerRightOneWhenMidwayAndCentringTruncates)
{
    setMode(PageLayoutEditor::kHeaderMode);
    SnapDef::Current().m_values[0] = 4; // the user grid: 50 columns, 1000 rows
    // One page of 1100 pixels high in 1000 / 25 = 40 rows: 27-pixel cells; 850 / 50 = 17-pixel columns.
    const GroupRef ref = add(1, {0, 0, 1000, 500});
    const struct
    {
        CPoint device;
        // Halves are 8.5 and 13.5 pixels. So 8 and 13 fall back to 0 while 9 and 14 go on to 17
        // and 27; in the last row 59 returns to 51 and 67 to 54.
        CPoint snapped;
    } cases[] = {{{8, 13}, {0, 0}},      // nearer the first lines
                 {{9, 14}, {17, 27}},    // past half a cell
                 {{34 + 8, 27}, {34, 27}},
                 {{51 + 8, 54 + 13}, {51, 54}}};
    for (const auto& c : cases) {
        editor.SetLogicalRect(ref, editor.Mapping().ToLogical(CRect(c.device, CSize(100, 50))));
        editor.SnapGroup(ref);
        EXPECT_EQ(editor.DeviceRect(ref).TopLeft(), c.snapped) << c.device.x << "," << c.device.y;
    }
    // A cell of even size: exactly midway goes right and down.
    SnapDef::Current().m_values[14] = 85; // 10-pixel columns
    // 15 lies midway between the lines at 10 and 20, and the larger one wins.
    editor.SetLogicalRect(ref, editor.Mapping().ToLogical(CRect(CPoint(15, 0), CSize(100, 50))));
    editor.SnapGroup(ref);
    EXPECT_EQ(editor.DeviceRect(ref).left, 20);

    SnapDef::Current().m_values[0] = 1;
    // An odd width on purpose: (8500 - 1001) / 2 is 3749.5 and has to come out as 3749.
    editor.SetLogicalRect(ref, {10, 0, 1011, 500}); // 1001 wide
    editor.SnapGroup(ref);
    EXPECT_EQ(editor.LogicalRect(ref).left, (8500 - 1001) / 2);
    // Snapping moves the group in logical units and must not round its width to whole pixels.
    EXPECT_EQ(editor.LogicalRect(ref).Width(), 1001);
}

TEST_F(PageLayoutTest, AlignmentKeepsTheAnchorAndRecordsEachOtherGroup)
{
    const GroupRef a = add(0, {1000, 1000, 2000, 1500});
    const GroupRef b = add(0, {3000, 2000, 5000, 2500});
    const GroupRef c = add(0, {2000, 3000, 2500, 3600});
    editor.SetSelected(a, true);
    editor.SetSelected(c, true);
    // The group selected last becomes the anchor. It gives the edge the others take, and does not
    // move itself.
    editor.SetSelected(b, true); // the anchor
    editor.AlignSelected(PageLayoutEditor::kAlignLeft);
    // One record for each group that was moved. The anchor has none, so it takes two Undo calls to
    // bring back the first layout.
    EXPECT_EQ(undoDepth(), 2);
    for (const GroupRef& ref : {a, b, c})
        EXPECT_EQ(editor.LogicalRect(ref).left, 3000);
    EXPECT_EQ(editor.LogicalRect(c).top, 3000); // only horizontally
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(editor.LogicalRect(a).left, 1000);
    EXPECT_EQ(editor.LogicalRect(c).left, 2000);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_TRUE(editor.CanRedo());
}

TEST_F(PageLayoutTest, SizingWithoutAnAnchorTakesTheLastSelectedGroupNotTheWidest)
{
    const GroupRef wide = add(0, {1000, 1000, 6000, 1500});
    const GroupRef narrow = add(0, {1000, 2000, 2000, 2700});
    const GroupRef other = add(0, {1000, 3000, 7000, 3700});
    editor.SetSelected(wide, true);
    editor.SetSelected(narrow, true);
    editor.SetSelected(other, true);
    editor.SetSelected(other, false); // the anchor is no longer selected: there is none
    editor.AlignSelected(PageLayoutEditor::kSameSize);
    // `narrow` is the last one left in the selection and lends its size of 1000 by 700. The
    // 6000-unit width of the deselected group plays no part, and neither does the 5000 of `wide`
    // itself.
    EXPECT_EQ(editor.LogicalRect(wide).Size(), CSize(1000, 700));
    // Taking over a size leaves the upper left corner in place.
    EXPECT_EQ(editor.LogicalRect(wide).TopLeft(), CPoint(1000, 1000));
}

TEST_F(PageLayoutTest, ArrowKeysMoveWithShiftAndSizeWithCtrlNeverBelowFivePixels)
{
    const GroupRef ref = add(0, {1000, 1000, 1050, 1500}); // 5 pixels wide
    editor.SetSelected(ref, true);
    // The second argument moves, the third sizes. With both set the key sizes, so this asks for a
    // width of 4 pixels and is held at 5.
    editor.Nudge(VK_LEFT, true, true); // narrower: not possible
    EXPECT_EQ(editor.DeviceRect(ref), CRect(100, 100, 105, 150));
    editor.Nudge(VK_RIGHT, false, true); // wider by one
    EXPECT_EQ(editor.DeviceRect(ref), CRect(100, 100, 106, 150));
    editor.Nudge(VK_DOWN, true, false); // moved down by one
    EXPECT_EQ(editor.DeviceRect(ref), CRect(100, 101, 106, 151));
    EXPECT_EQ(undoDepth(), 2); // the size held at its smallest is no edit
    // The undo calls run backwards: first the move down, then the extra pixel of width.
    editor.Undo();
    editor.Undo();
    EXPECT_EQ(editor.DeviceRect(ref), CRect(100, 100, 105, 150));
}

TEST_F(PageLayoutTest, UndoOfAnEditSnappedToTheGridPutsTheGroupBackExactly)
{
    const GroupRef ref = add(0, {1234, 567, 2234, 1067});
    editor.SetSelected(ref, true);
    SnapDef::Current().m_values[0] = 2;
    editor.MoveGroups({ref}, CSize(3, 4), true);
    // Without the grid, 3 and 4 pixels would add 30 and 40 units and give exactly this point.
    // Being elsewhere shows that the grid took part in the move.
    EXPECT_NE(editor.LogicalRect(ref).TopLeft(), CPoint(1264, 607));
    editor.Undo();
    // Moving back by the same distance would miss the start, because snapping changed the
    // distance. The old rectangle has to come from the undo record itself.
    EXPECT_EQ(editor.LogicalRect(ref), CRect(1234, 567, 2234, 1067));
}

TEST_F(PageLayoutTest, EachModeKeepsItsOwnUndoStack)
{
    setMode(PageLayoutEditor::kHeaderMode);
    const GroupRef ref = add(1, {1000, 600, 2000, 900});
    editor.SetSelected(ref, true);
    editor.MoveGroups({ref}, CSize(10, 0), true);
    setMode(PageLayoutEditor::kBodyMode);
    EXPECT_FALSE(editor.CanUndo());
    editor.Undo(); // nothing to undo here
    // The 10 pixels are 100 units, and the Undo in the other mode has not touched them.
    EXPECT_EQ(editor.LogicalRect(ref).left, 1100);
    setMode(PageLayoutEditor::kHeaderMode);
    editor.Undo();
    EXPECT_EQ(editor.LogicalRect(ref).left, 1000);
}

TEST_F(PageLayoutTest, DeletingAcrossHeaderAndFooterMakesOneRecordPerAreaAndUndoRestoresEach)
{
    setMode(PageLayoutEditor::kHeaderMode);
    add(1, {1000, 600, 2000, 900});
    const GroupRef header = add(1, {3000, 600, 4000, 900});
    const GroupRef footer = add(2, {1000, 10000, 2000, 10400});
    editor.SetSelected(header, true);
    editor.SetSelected(footer, true);
    // The texts mark the two groups, so that the checks after Undo can tell that the same groups
    // came back and not fresh ones.
    method.Groups(1)[1].text = "header";
    method.Groups(2)[0].text = "footer";

    // The first argument stands for a locked method, the second for a protected one. Either
    // refuses the deletion and leaves all three groups in place.
    EXPECT_EQ(editor.DeleteSelection(true, false), PageLayoutEditor::kMethodLocked);
    EXPECT_EQ(editor.DeleteSelection(false, true), PageLayoutEditor::kMethodProtected);
    EXPECT_EQ(method.Groups(1).size() + method.Groups(2).size(), 3u);

    EXPECT_EQ(editor.DeleteSelection(false, false), PageLayoutEditor::kDeleted);
    // The selection spans two areas but was deleted in one call; the records are made for each
    // area separately.
    EXPECT_EQ(undoDepth(), 2);
    EXPECT_EQ(method.Groups(1).size(), 1u);
    EXPECT_TRUE(method.Groups(2).empty());
    editor.Undo();
    editor.Undo();
    ASSERT_EQ(method.Groups(1).size(), 2u);
    ASSERT_EQ(method.Groups(2).size(), 1u);
    // Restored at its old position, index 1, so a GroupRef taken before the deletion is valid
    // again.
    EXPECT_EQ(method.Groups(1)[1].text, CString("header"));
    EXPECT_EQ(method.Groups(2)[0].text, CString("footer"));
    EXPECT_EQ(editor.LogicalRect({2, 0}), CRect(1000, 10000, 2000, 10400));
    editor.Redo(); // the header's deletion again, the footer's still undone
    EXPECT_EQ(method.Groups(1).size(), 1u);
    EXPECT_EQ(method.Groups(2).size(), 1u);
}

TEST_F(PageLayoutTest, TabWalksTheGroupsAndRunsOffEitherEnd)
{
    const GroupRef a = add(0, {1000, 1000, 2000, 1500});
    const GroupRef b = add(0, {1000, 2000, 2000, 2500});
    // The flag gives the direction the walk will take: false starts before the first group, true
    // behind the last.
    editor.ResetTabIndex(false);
    EXPECT_TRUE(editor.SelectNext(false));
    EXPECT_EQ(editor.Selected(), std::vector<GroupRef>{a});
    EXPECT_TRUE(editor.SelectNext(false));
    EXPECT_EQ(editor.Selected(), std::vector<GroupRef>{b});
    // Past the last group the walk reports false instead of going round to the first.
    EXPECT_FALSE(editor.SelectNext(false));
    editor.ResetTabIndex(true);
    EXPECT_TRUE(editor.SelectNext(true));
    EXPECT_EQ(editor.Selected(), std::vector<GroupRef>{b});
    editor.SetEditRight(false);
    // Walking backwards from `b`, the next group would be `a`. The refusal comes from the missing
    // edit right and not from the end of the list.
    EXPECT_FALSE(editor.SelectNext(true));
}

TEST_F(PageLayoutTest, ATallerPageMovesEveryFooterGroupDownAndUndoPutsThemBack)
{
    const GroupRef header = add(1, {1000, 600, 2000, 900});
    std::vector<GroupRef> footers = {add(2, {1000, 10000, 2000, 10400}), add(2, {3000, 9800, 4000, 10400}),
                                     add(4, {1000, 10100, 2000, 10400})};
    method.signOffRequired = 1;
    // Copied after the groups were added, so it differs from the edited method in its paper alone.
    RptMethod taller = method;
    taller.paper = RptMethod::kCustom;
    taller.customWidth = 8500;
    taller.customHeight = 12000;
    editor.ApplyMethod(taller, SnapDef::Current(), true);
    EXPECT_EQ(editor.LogicalRect(header).top, 600);
    for (const GroupRef& ref : footers)
        EXPECT_EQ(editor.LogicalRect(ref).bottom, 11400) << ref.area << "/" << ref.index;
    EXPECT_EQ(method.signOffRequired, 1); // the page settings say so

    setMode(PageLayoutEditor::kHeaderMode);
    editor.SetSelected(header, true);
    editor.MoveGroups({header}, CSize(0, 1), true);
    EXPECT_EQ(method.signOffRequired, 0); // a layout edit clears it
    editor.Undo();

    // The new page was applied in body mode, so its record lies on that stack, although the groups
    // it moved belong to other areas. The header move was undone on its own stack just before.
    setMode(PageLayoutEditor::kBodyMode);
    editor.Undo();
    EXPECT_EQ(method.paper, RptMethod::kLetter);
    for (const GroupRef& ref : footers)
        EXPECT_EQ(editor.LogicalRect(ref).bottom, 10400);
    EXPECT_EQ(editor.LogicalRect(header).top, 600);
}

TEST_F(PageLayoutTest, DefaultFontsAreOneUndoStepThatKeepsEveryGroupWhereItIs)
{
    const GroupRef body = add(0, {1000, 1000, 3000, 2000});
    const GroupRef footer = add(2, {1000, 10000, 2000, 10400});
    RptMethod withFonts = method;
    for (int area = 0; area < RptMethod::kAreas; ++area)
        for (RptGrp& group : withFonts.Groups(area)) {
            group.face = "Serif";
            group.fontPoints = 18;
            group.underline = true;
        }
    withFonts.Groups(0)[0].left += 500; // only the fonts are taken
    // A copy, not a reference, because ApplyFonts changes the group in place.
    const RptGrp before = method.Groups(0)[0];

    editor.ApplyFonts(withFonts);
    for (const GroupRef& ref : {body, footer}) {
        const RptGrp& group = method.Groups(ref.area)[size_t(ref.index)];
        EXPECT_EQ(group.face, CString("Serif"));
        EXPECT_EQ(group.fontPoints, 18);
        EXPECT_TRUE(group.underline);
    }
    EXPECT_EQ(method.Groups(0)[0].left, before.left);
    // Groups in two areas changed, yet a single record covers them all, unlike deletion, which
    // makes one for each area.
    EXPECT_EQ(undoDepth(), 1);
    editor.Undo();
    EXPECT_EQ(method.Groups(0)[0], before);
    // Back to no face at all, which is how `add` creates a group.
    EXPECT_TRUE(method.Groups(2)[0].face.IsEmpty());
    editor.Redo();
    EXPECT_EQ(method.Groups(2)[0].fontPoints, 18);
}

TEST(ReportGroupStreamTest, AGroupReadsBackWithItsWholeFont)
{
    RptGrp group;
    group.type = RptGrp::kPeakTable;
    group.text = "Peaks";
    group.face = "Serif";
    group.italic = group.strikeOut = true;
    group.color = 0x123456;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << group;
    }
    QDataStream in(bytes);
    RptGrp read;
    in >> read;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    // Compares whole groups, so a field added to the comparison but left out of the stream would
    // show up here.
    EXPECT_EQ(read, group);

    // Groups stored before faces and styles existed read with the report's own font.
    QByteArray old;
    {
        QDataStream out(&old, QIODevice::WriteOnly);
        // The older layout written by hand: a leading 1, the type, four numbers for the rectangle,
        // the text, the font size and the bold flag. The order and widths have to stay as they
        // are, because this stands for data already stored.
        out << quint16(1) << qint32(RptGrp::kText) << qint32(10) << qint32(20) << qint32(300) << qint32(40)
            << CString("Old") << qint32(12) << true;
    }
    QDataStream oldIn(old);
    RptGrp oldRead;
    oldIn >> oldRead;
    EXPECT_EQ(oldIn.status(), QDataStream::Ok);
    EXPECT_EQ(oldRead.text, CString("Old"));
    EXPECT_EQ(oldRead.fontPoints, 12);
    EXPECT_TRUE(oldRead.bold);
    // Fields the older record does not have keep their defaults instead of failing the read.
    EXPECT_TRUE(oldRead.face.IsEmpty());
    EXPECT_FALSE(oldRead.italic);
}

TEST(ReportPropertiesTest, InchesAreStoredInThousandthsCutTowardZeroAndSizesShownAsThePaperSays)
{
    // 8.4999 inches are 8499.9 thousandths and lose the fraction. 0.29 has no exact binary form
    // and must still give 290, not 289.
    const std::pair<double, int> cases[] = {{8.4999, 8499}, {8.5, 8500}, {0.29, 290}, {0.0, 0}, {17.0, 17000}};
    for (const auto& [inches, stored] : cases)
        EXPECT_EQ(CPSMth::Thousandths(inches), stored) << inches;
    EXPECT_EQ(CPSMth::SizeText(210, true), CString("    210 mm"));
    EXPECT_EQ(CPSMth::SizeText(297, true), CString("    297 mm"));
    // Inches get two decimals even for whole numbers, while millimetres are shown without any.
    EXPECT_EQ(CPSMth::SizeText(8.5, false), CString("    8.50\""));
    EXPECT_EQ(CPSMth::SizeText(5, false), CString("    5.00\""));
}

// The sheet as a person fills it in: out-of-range values are refused with a message and nothing is
// stored; a metric paper shows its size in millimetres; a custom width is stored in thousandths; the
// sign-off switch stays as it was for a user without the sign-off right (nobody is logged on here).
TEST(ReportPropertiesTest, TheSheetRefusesValuesOutOfRangeAndStoresWhatWasTyped)
{
    CRptDoc document;
    RptMethod copy;
    copy.signOffRequired = 1;
    SnapDef snap;
    std::vector<CString> boxes;
    CString a4Width, a4Height;
    bool userGridEnabled = false;
    // The sheet and its message boxes come through the same hook. The boxes arrive nested, while
    // the sheet's branch is still inside one of its `ok()` calls.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            boxes.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        auto* sheet = dynamic_cast<RptPropSheet*>(&modal);
        ASSERT_NE(sheet, nullptr);
        const auto ok = [sheet] { sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); };
        CPropertyPage* snapPage = sheet->GetActivePage();
        ASSERT_EQ(sheet->GetActiveIndex(), 1) << "opened on the snap page";
        snapPage->CheckDlgButton(IDC_SNAP_NONE, 0);
        snapPage->CheckDlgButton(IDC_SNAP_USER, 1);
        // Setting a check mark from code sends no notification, so the click is sent as well. It
        // is what makes the page enable the fields of the user grid.
        snapPage->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SNAP_USER, BN_CLICKED), 0);
        userGridEnabled = snapPage->GetDlgItem(IDC_SNAP_COLUMNS)->IsWindowEnabled();
        // Values just outside either end of the allowed columns. Each press of OK brings a message
        // and leaves the sheet open for the next try.
        for (const char* columns : {"0", "251"}) {
            snapPage->SetDlgItemText(IDC_SNAP_COLUMNS, columns);
            ok();
        }
        snapPage->SetDlgItemText(IDC_SNAP_COLUMNS, "60");
        snapPage->SetDlgItemText(IDC_SNAP_ROWS, "7501");
        ok();
        // Corrected without pressing OK; the value is taken with the final OK, pressed from the
        // other page.
        snapPage->SetDlgItemText(IDC_SNAP_ROWS, "7500");

        sheet->SetActivePage(0);
        CPropertyPage* page = sheet->GetActivePage();
        auto* paper = static_cast<CComboBox*>(page->GetDlgItem(IDC_RPT_PAPER));
        const auto choose = [&](int index) {
            paper->SetCurSel(index);
            // Selecting an entry from code does not notify the dialog either, so the page is told
            // of the new paper by hand.
            page->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RPT_PAPER, CBN_SELCHANGE), 0);
        };
        choose(RptMethod::kA4);
        page->GetDlgItemText(IDC_RPT_WIDTH, a4Width);
        page->GetDlgItemText(IDC_RPT_HEIGHT, a4Height);
        choose(RptMethod::kCustom);
        page->SetDlgItemText(IDC_RPT_WIDTH, "8.4999");
        // Cleared by a user without the sign-off right, to show below that the stored switch stays
        // at 1.
        page->CheckDlgButton(IDC_RPT_SIGN_OFF, 0);
        ok();
    });
    RptPropSheet sheet(document, copy, snap, nullptr, true);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // The hook refers to locals of this test and is taken out before they go away.
    AfxSetModalHook({});

    // Two for the columns 0 and 251 and one for 7501 rows; the final OK passes without a message.
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(userGridEnabled);
    EXPECT_EQ(snap.m_values[0], 4);
    EXPECT_EQ(snap.m_values[14], 60);
    EXPECT_EQ(snap.m_values[15], 7500);
    EXPECT_EQ(a4Width, CString("    210 mm"));
    EXPECT_EQ(a4Height, CString("    297 mm"));
    EXPECT_EQ(copy.paper, RptMethod::kCustom);
    EXPECT_EQ(copy.customWidth, 8499);
    EXPECT_EQ(copy.signOffRequired, 1);
}

TEST(SnapDefTest, ANewSettingArchivesItsSixteenValuesAfterTheClassAndReadsBackEqual)
{
    SnapDef written;
    CArchive out(CArchive::store);
    written.Serialize(out);
    const std::vector<uint8_t> bytes = out.GetFile()->Detach();
    ASSERT_GE(bytes.size(), 64u);
    const int32_t expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 70, 1500, 20, 600, 50, 1000};
    // Sixteen values of 4 bytes make the last 64 bytes. Counting from the end keeps the check
    // independent of how long the part before them is.
    const size_t header = bytes.size() - 64;
    for (size_t i = 0; i < 16; ++i) {
        int32_t value = 0;
        std::memcpy(&value, bytes.data() + header + 4 * i, 4); // little-endian on this platform
        EXPECT_EQ(value, expected[i]) << i;
    }
    SnapDef read;
    // Changed before reading, so that the equality below cannot come from two objects that merely
    // hold the same defaults.
    read.m_values[0] = 3;
    CArchive in(bytes);
    read.Serialize(in);
    EXPECT_TRUE(read == written);

    SnapDef other;
    other.m_values[6] = 1; // pair 0 only
    EXPECT_FALSE(other == written);

    // Two bytes short, so the last value is half there. Reading has to throw and not accept a
    // partial number.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 2);
    CArchive shortened(cut);
    SnapDef untouched;
    EXPECT_THROW(untouched.Serialize(shortened), CArchiveException);
}

TEST(GroupClipboardTest, GroupsComeBackOnlyInTheirOwnProjectAndWhole)
{
    RptGrp group;
    group.type = RptGrp::kPeakTable;
    group.text = "Peaks";
    group.left = 100;
    // The project's name is packed with the groups, and Unpack compares it with the name it is
    // given.
    const QByteArray bytes = GroupClipboard::Pack({group, group}, "Lab");
    std::vector<RptGrp> read;
    ASSERT_TRUE(GroupClipboard::Unpack(bytes, "Lab", read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[1] == group);

    EXPECT_FALSE(GroupClipboard::Unpack(bytes, "Other", read));
    // The list still held two groups from the successful read; a refusal empties it, so that a
    // caller cannot paste old ones.
    EXPECT_TRUE(read.empty());
    // The first group is still complete here, but a damaged second one makes the whole content
    // unusable.
    EXPECT_FALSE(GroupClipboard::Unpack(bytes.left(bytes.size() - 3), "Lab", read));
    QByteArray huge = GroupClipboard::Pack({}, "Lab");
    huge.chop(4);
    // Replaces the count that ends an empty pack with 2147483647. No groups follow, so the read
    // has to fail instead of trusting the number.
    huge.append(QByteArray::fromHex("7fffffff"));
    EXPECT_FALSE(GroupClipboard::Unpack(huge, "Lab", read));
}

} // namespace
