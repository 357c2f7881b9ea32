// Annotation objects: which part a point touches, how each part moves, and the clipboard archive that
// may come from any program.
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <views/AnnotateObjs.h>
#include <framework/core/Arrays.h>
#include <views/LineObj.h>
#include <views/RectObj.h>
#include <views/TextObj.h>

namespace {

// The first y is the greater one. The tests rely on the rectangle keeping its corners in this
// stored order and not sorting them.
std::unique_ptr<RectObj> box()
{
    return std::make_unique<RectObj>(AT_RECT, FRect{100, 500, 300, 200}, LOGPEN{}, LOGBRUSH{}, RGB(255, 255, 255));
}

TEST(AnnotateObjTest, EachPartMovesOnlyItsOwnCoordinates)
{
    struct Case
    {
        AnnotateSelType kind;
        FRect expected;
    };
    // Corners by the rectangle's stored order (x1, y1) = (100, 500), (x2, y2) = (300, 200); moved by (10, -20).
    const Case cases[] = {{AST_BODY, {110, 480, 310, 180}}, {AST_X1Y1, {110, 480, 300, 200}},
                          {AST_X1Y2, {110, 500, 300, 180}}, {AST_X2Y1, {100, 480, 310, 200}},
                          {AST_X2Y2, {100, 500, 310, 180}}};
    // Each case gets a new box, since Move changes the object in place. For AST_X1Y2 only x1 goes
    // from 100 to 110 and y2 from 200 to 180.
    for (const Case& c : cases) {
        auto rect = box();
        rect->Move(c.kind, 10, -20);
        EXPECT_EQ(rect->m_rect, c.expected) << "kind " << c.kind;
    }
    // One line takes all three moves, so they add up: the second point goes from (100, 100) to
    // (95, 100) and then, with the body, to (96, 101).
    LineObj line(AT_ARROW, {0, 0}, {100, 100}, LOGPEN{});
    line.Move(AST_POINT1, 5, 5);
    EXPECT_EQ(line.m_p1, (FPoint{5, 5}));
    EXPECT_EQ(line.m_p2, (FPoint{100, 100}));
    line.Move(AST_POINT2, -5, 0);
    EXPECT_EQ(line.m_p2, (FPoint{95, 100}));
    line.Move(AST_BODY, 1, 1);
    EXPECT_EQ(line.m_p1, (FPoint{6, 6}));
    EXPECT_EQ(line.m_p2, (FPoint{96, 101}));
}

TEST(AnnotateObjTest, HandlesComeBeforeTheBodyAndTheTopmostObjectIsHit)
{
    auto rect = box();
    // The point lies 2 units from the corner on each axis, within the tolerance of 5.
    EXPECT_EQ(rect->HitTest({102, 498}, 5), AST_X1Y1);
    EXPECT_EQ(rect->HitTest({300, 200}, 5), AST_X2Y2);
    EXPECT_EQ(rect->HitTest({200, 300}, 5), AST_BODY);
    EXPECT_EQ(rect->HitTest({400, 300}, 5), AST_NONE);
    LineObj line(AT_LINE, {0, 0}, {100, 0}, LOGPEN{});
    // This point is also close enough to the line to count as its body, but the end point wins.
    EXPECT_EQ(line.HitTest({0, 3}, 5), AST_POINT1);
    EXPECT_EQ(line.HitTest({100, 0}, 5), AST_POINT2);
    // Four units off the line is still within the tolerance; the 40 of the next check is not.
    EXPECT_EQ(line.HitTest({50, 4}, 5), AST_BODY);
    EXPECT_EQ(line.HitTest({50, 40}, 5), AST_NONE);

    AnnotateObjs list;
    list.Add(box());
    auto top = box();
    // The list takes ownership through the move, so the plain pointer is taken beforehand to
    // recognise the object later. Both boxes cover the same area, which leaves only the order of
    // adding to decide the hit.
    AnnotateObj* topmost = top.get();
    list.Add(std::move(top));
    AnnotateSelType kind = AST_NONE;
    EXPECT_EQ(list.CanSelect({200, 300}, 5, &kind), topmost);
    EXPECT_EQ(kind, AST_BODY);
    EXPECT_EQ(list.CanSelect({900, 900}, 5, &kind), nullptr);
    // A miss also resets the kind, which still held AST_BODY from the hit before.
    EXPECT_EQ(kind, AST_NONE);
}

TEST(AnnotateObjTest, ListsTravelWithEveryValueAndHostileArchivesAreRefused)
{
    auto text = std::make_unique<TextObj>(FRect{1000, 5000, 1500, 4500}, LOGPEN{}, LOGBRUSH{}, LOGFONT{}, RGB(1, 2, 3),
                                          unsigned(DT_CENTER));
    text->m_strText = "QC checked";
    LineObj line(AT_ARROW_BOTH, {1, 2}, {3, 4}, LOGPEN{PS_DOT, {20, 0}, RGB(9, 9, 9)});
    auto rect = box();
    rect->m_nType = AT_CIRCLE;
    CArchive out(CArchive::store);
    // Store takes plain pointers and leaves the objects with the test, so one on the stack can be
    // stored beside those held by unique_ptr.
    AnnotateObjs::Store(out, {text.get(), &line, rect.get()});
    const std::vector<uint8_t> bytes = out.GetFile()->Detach();

    AnnotateObjs read;
    CArchive in(bytes);
    try {
        // Catching the exception here makes the failure show the archive's own message.
        read.Load(in);
    } catch (const CException& e) {
        FAIL() << e.GetErrorMessage().GetString();
    }
    ASSERT_EQ(read.size(), 3u);
    // The casts check that the archive brings back each object's class as well as its values, in
    // the stored order.
    const auto* readText = dynamic_cast<TextObj*>(read.at(0));
    ASSERT_NE(readText, nullptr);
    EXPECT_EQ(readText->m_strText, CString("QC checked"));
    EXPECT_EQ(readText->m_rect, text->m_rect);
    EXPECT_EQ(readText->m_cTextColor, RGB(1, 2, 3));
    EXPECT_EQ(readText->m_eTextAlign, unsigned(DT_CENTER));
    const auto* readLine = dynamic_cast<LineObj*>(read.at(1));
    ASSERT_NE(readLine, nullptr);
    EXPECT_EQ(readLine->m_nType, AT_ARROW_BOTH);
    EXPECT_EQ(readLine->m_p2, (FPoint{3, 4}));
    EXPECT_TRUE(readLine->m_logPen == line.m_logPen);
    const auto* readRect = dynamic_cast<RectObj*>(read.at(2));
    ASSERT_NE(readRect, nullptr);
    EXPECT_EQ(readRect->m_nType, AT_CIRCLE);

    // Another serialisable class where an annotation belongs.
    {
        CArchive foreign(CArchive::store);
        // The count is believable and the object is a real serialisable one, so only its class
        // gives a reason to refuse it.
        foreign.WriteCount(1);
        CStringArray texts;
        foreign.WriteObject(&texts);
        AnnotateObjs refused;
        CArchive load(foreign.GetFile()->Detach());
        EXPECT_THROW(refused.Load(load), CArchiveException);
        EXPECT_TRUE(refused.empty());
    }
    // A line whose type no line has, and an archive cut short.
    {
        // Everything but the type is copied from a valid line. Storing does not check it; the
        // refusal comes on loading.
        LineObj odd = line;
        odd.m_nType = 9;
        CArchive bad(CArchive::store);
        AnnotateObjs::Store(bad, {&odd});
        AnnotateObjs refused;
        CArchive load(bad.GetFile()->Detach());
        EXPECT_THROW(refused.Load(load), CArchiveException);
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
        CArchive shortened(cut);
        EXPECT_THROW(refused.Load(shortened), CArchiveException);
        // After two failed loads into the same list, nothing read before the failures has stayed
        // in it.
        EXPECT_TRUE(refused.empty());
    }
}

} // namespace
