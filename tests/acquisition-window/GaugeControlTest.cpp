// The gauge driven as a person drives it, through its mouse and key messages, with the manual clock for
// the edit time-out: which marker a click takes, where a drag puts it, what a commit tells the parent
// and what it keeps, and how the bars are labelled and coloured.
#include <acquisition/GaugeNotify.h>
#include <acquisition/MGaugeControl.h>
#include <acquisition/NotifyEditControl.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/Messages.h>
#include <gtest/gtest.h>
#include <resources/Resources.h>
#include <resources/panels_ids.h>

namespace {

// The gauge's parent: keeps what each commit asked for and accepts or refuses it.
class GaugeParent : public CWnd
{
public:
    bool accept = true;
    // One entry per commit, in the order of the notification's markers; the tests on the first bar
    // read its upper limit at index 1 and its lower limit at index 2.
    std::vector<std::array<double, 6>> asked;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        auto* notify = reinterpret_cast<GaugeNotify*>(lParam);
        // Other notifications of the gauge or its children carry no markers, so the code is
        // checked before anything past the header is read.
        if (notify->hdr.code != MGaugeControl::kMarkersCommitted)
            return FALSE;
        std::array<double, 6> values{};
        std::copy(std::begin(notify->markers), std::end(notify->markers), values.begin());
        asked.push_back(values);
        // The answer travels back in the notification itself; the TRUE returned below says no more
        // than that the message was handled.
        notify->accept = accept;
        return TRUE;
    }
};

LPARAM gaugePoint(CPoint p)
{
    return MAKELPARAM(p.x, p.y);
}

class GaugeControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the manual clock a time-out passes when a test calls advance, so ten seconds cost
        // no real time and the last millisecond can be tested exactly.
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "gauges", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, 0));
    }
    void TearDown() override { parent.DestroyWindow(); }

    // A gauge 0-10 over 100 x 220 pixels whose limit markers follow the limits in force, with an entry
    // of one decimal.
    void makeGauge(int layout, double value, double upper, double lower)
    {
        gauge = new MGaugeControl(layout, true);
        ASSERT_TRUE(gauge->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 220), &parent, 7));
        // The marker positions are computed from the gauge's rectangles, so the size has to reach
        // it before the first arrowAt.
        gauge->SendMessage(WM_SIZE, 0, MAKELPARAM(100, 220));
        GaugeScale scale;
        scale.minimum = 0.0;
        scale.maximum = 10.0;
        // The markers start on the limits given to SetValues. A drag that begins at the upper
        // limit therefore takes hold of the upper marker.
        scale.limitMarkersFollow = true;
        // The helpers below address the gauge through this index, so it must name a bar that the
        // layout shows: 1 for the second bar alone, otherwise 0.
        bar = layout == MGaugeControl::SecondBarOnly ? 1 : 0;
        gauge->SetScale(bar, scale);
        const FieldDef entry(0, FieldTypeDouble, 0, 8, 1, 0.0, 0.0, true, 0, 0, CString(), CString());
        gauge->SetFieldDef(bar, &entry);
        // The values come after the scale, whose follow flags tell which markers go along with
        // them.
        gauge->SetValues(bar, value, upper, lower);
    }

    // Where a marker's arrow points at `value`, and where the pointer is at `value` in the strip.
    CPoint arrowAt(double value) const
    {
        const auto& r = gauge->Rects(bar);
        // ValueToPixel counts upwards from the foot of the scale while window y grows downwards,
        // hence the subtraction. The x is the middle of the strip.
        return CPoint(r.strip.left + r.strip.Width() / 2, r.scale.bottom - gauge->ValueToPixel(bar, value));
    }

    // `from` must be where a marker stands, or the press takes hold of nothing. The button is
    // released where the last move ended, so the release adds no movement of its own.
    void drag(double from, double to)
    {
        gauge->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, gaugePoint(arrowAt(from)));
        gauge->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, gaugePoint(arrowAt(to)));
        gauge->SendMessage(WM_LBUTTONUP, 0, gaugePoint(arrowAt(to)));
    }

    void pressEnter()
    {
        // A failed assertion here leaves this helper but not the test that called it; its use is
        // to keep the message from going through a null field.
        ASSERT_NE(gauge->EntryField(bar), nullptr);
        gauge->EntryField(bar)->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    }

    GaugeParent parent;
    MGaugeControl* gauge = nullptr;
    int bar = 0;
};

// The marker dragged last is the one that gives way. With limits 8 and 3 the upper is dragged to
// 2, under the lower, and ends at 3 + 0.5 = 3.5; with limits 2 and 8 the lower is dragged to 3 and
// ends at 2 - 0.5 = 1.5. The 0.5 is five percent of the span of 10.
TEST_F(GaugeControlTest, CommitPullsCrossedLimitsApartFromTheOneMovedLast)
{
    const struct
    {
        const char* name;
        double upper, lower; // in force, which the markers follow
        double from, to;     // the drag
        double keptUpper, keptLower;
    } cases[] = {
        {"upper moved below the lower", 8.0, 3.0, 8.0, 2.0, 3.5, 3.0},
        {"lower moved above the upper", 2.0, 8.0, 8.0, 3.0, 2.0, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeGauge(MGaugeControl::FirstBarOnly, 5.0, c.upper, c.lower);
        drag(c.from, c.to);
        ASSERT_NE(gauge->EntryField(0), nullptr) << "the drag opens the entry";
        EXPECT_EQ(gauge->EntryField(0)->GetWindowTextValue(), CString(QString::number(c.to, 'f', 1)));
        pressEnter();
        ASSERT_EQ(parent.asked.size(), 1u);
        // The parent hears the markers as the user left them, crossed.
        EXPECT_DOUBLE_EQ(parent.asked[0][1], 2.0);
        // Both cases leave the upper marker at 2.0 and the lower at 3.0, so one pair of
        // expectations serves them.
        EXPECT_DOUBLE_EQ(parent.asked[0][2], 3.0);
        EXPECT_DOUBLE_EQ(gauge->Bar(0).markerUpper, c.keptUpper);
        EXPECT_DOUBLE_EQ(gauge->Bar(0).markerLower, c.keptLower);
        // An accepted commit does not close the entry at once: it stays until this timer has run
        // out.
        EXPECT_TRUE(gauge->IsTimerRunning(MGaugeControl::kCommittedTimer));
        FrameworkClock::instance().advance(MGaugeControl::kCommittedDelayMs);
        EXPECT_EQ(gauge->EntryField(0), nullptr) << "the entry closes after the commit";
        EXPECT_DOUBLE_EQ(gauge->Bar(0).markerUpper, c.keptUpper) << "and keeps the markers";
        gauge->DestroyWindow();
        // The next case counts its commits from zero again and builds a gauge of its own.
        parent.asked.clear();
    }
}

// Unlike the first bar, which lets limits cross until the commit, this bar refuses the move during
// the drag. With the lower limit at 3, a move to 3.0 or 3.4 comes nearer than 0.5 and leaves the
// marker at 8, not at the nearest allowed 3.5; a move to 6 is taken.
TEST_F(GaugeControlTest, SecondBarKeepsItsLimitsFivePercentApartWhileDragging)
{
    const struct
    {
        double to, kept;
    } cases[] = {{3.0, 8.0}, {3.4, 8.0}, {6.0, 6.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        makeGauge(MGaugeControl::SecondBarOnly, 5.0, 8.0, 3.0);
        drag(8.0, c.to);
        EXPECT_DOUBLE_EQ(gauge->Bar(1).markerUpper, c.kept);
        gauge->DestroyWindow();
    }
}

TEST_F(GaugeControlTest, EntryLeftAloneTenSecondsClosesAndReturnsTheMarkers)
{
    makeGauge(MGaugeControl::FirstBarOnly, 5.0, 8.0, 3.0);
    drag(8.0, 6.0);
    ASSERT_NE(gauge->EntryField(0), nullptr);
    ASSERT_NE(gauge->SetButton(), nullptr);
    // One millisecond short of the time-out, so the entry is still open when the key arrives.
    // Without the restart the second advance would run past the limit and close it.
    FrameworkClock::instance().advance(MGaugeControl::kEditTimeoutMs - 1);
    // Typing restarts the time-out.
    gauge->EntryField(0)->SendMessage(WM_CHAR, '7', 0);
    FrameworkClock::instance().advance(MGaugeControl::kEditTimeoutMs - 1);
    ASSERT_NE(gauge->EntryField(0), nullptr);
    // The typed text has not moved the marker, which stays where the drag left it.
    EXPECT_DOUBLE_EQ(gauge->Bar(0).markerUpper, 6.0);
    FrameworkClock::instance().advance(1);
    EXPECT_EQ(gauge->EntryField(0), nullptr);
    EXPECT_EQ(gauge->SetButton(), nullptr);
    EXPECT_DOUBLE_EQ(gauge->Bar(0).markerUpper, 8.0);
    // A time-out is no commit: the marker goes back to the limit in force and the parent hears
    // nothing.
    EXPECT_TRUE(parent.asked.empty());
}

TEST_F(GaugeControlTest, RefusedCommitLeavesTheMarkersUntilTheTimeOut)
{
    makeGauge(MGaugeControl::FirstBarOnly, 5.0, 8.0, 3.0);
    parent.accept = false;
    drag(8.0, 6.0);
    // The message a button sends its parent when clicked: the identifier in the low word, the
    // notification code in the high word and the button's handle in lParam.
    gauge->SendMessage(WM_COMMAND, MAKEWPARAM(MGaugeControl::kSetButtonId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(gauge->SetButton()->GetSafeHwnd()));
    ASSERT_EQ(parent.asked.size(), 1u);
    EXPECT_DOUBLE_EQ(parent.asked[0][1], 6.0);
    EXPECT_DOUBLE_EQ(gauge->Bar(0).markerUpper, 6.0);
    // After a refusal the entry stays open with the dragged value, so the user can correct it; the
    // running time-out is what finally restores the limit.
    EXPECT_NE(gauge->EntryField(0), nullptr);
    FrameworkClock::instance().advance(MGaugeControl::kEditTimeoutMs);
    EXPECT_DOUBLE_EQ(gauge->Bar(0).markerUpper, 8.0);
}

TEST_F(GaugeControlTest, WithoutASpanOnlyTheValueBoxOpensAnEntry)
{
    makeGauge(MGaugeControl::FirstBarOnly, 5.0, 8.0, 3.0);
    // Replaces the whole 0-10 scale of makeGauge, including its follow flag for the limit markers.
    GaugeScale noSpan;
    gauge->SetScale(0, noSpan);
    const auto& r = gauge->Rects(0);
    const CPoint onStrip(r.strip.left + 5, r.scale.top + 20);
    gauge->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, gaugePoint(onStrip));
    gauge->SendMessage(WM_LBUTTONUP, 0, gaugePoint(onStrip));
    EXPECT_EQ(gauge->EntryField(0), nullptr) << "no marker can be hit";
    EXPECT_EQ(gauge->ValueBoxText(0), CString("5.0"));

    // A click in the box edits the set point, once there is one.
    gauge->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, gaugePoint(r.box.CenterPoint()));
    EXPECT_EQ(gauge->EntryField(0), nullptr);
    noSpan.valueMarkerFollows = true;
    gauge->SetScale(0, noSpan);
    // The values are given again after the flag is set, so that the value marker takes its place
    // at 5.0 before the box is clicked.
    gauge->SetValues(0, 5.0, 8.0, 3.0);
    gauge->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, gaugePoint(r.box.CenterPoint()));
    ASSERT_NE(gauge->EntryField(0), nullptr);
    EXPECT_EQ(gauge->EntryField(0)->GetWindowTextValue(), CString("5.0"));
    EXPECT_EQ(gauge->ValueBoxText(0), CString()) << "the open field hides the value";
}

TEST_F(GaugeControlTest, DirectEntryKeepsItsFieldOpenWithoutTimeOutOrSetButton)
{
    makeGauge(MGaugeControl::FirstBarOnly, 5.0, 8.0, 3.0);
    // The field opens at once with the given value, without a click or a drag before it.
    gauge->SetEntryMode(MGaugeControl::DirectEntry, 1.5);
    ASSERT_NE(gauge->EntryField(0), nullptr);
    EXPECT_EQ(gauge->EntryField(0)->GetWindowTextValue(), CString("1.5"));
    EXPECT_EQ(gauge->SetButton(), nullptr);
    gauge->EntryField(0)->SendMessage(WM_CHAR, '2', 0);
    // Twice the time-out after a key press, which in the other mode would have closed the entry.
    FrameworkClock::instance().advance(2 * MGaugeControl::kEditTimeoutMs);
    EXPECT_NE(gauge->EntryField(0), nullptr);
    // The layout cannot be changed in this state; the request leaves the first bar alone on show.
    gauge->SetLayout(MGaugeControl::BothBars);
    EXPECT_EQ(gauge->GetLayout(), MGaugeControl::FirstBarOnly);
}

TEST(GaugeLabels, RatioTicksNameTheLargerPart)
{
    GaugeScale ratio;
    ratio.minimum = 0.0;
    ratio.maximum = 100.0;
    ratio.ratio = true;
    const auto first = [](int n) { return Resources::format(IDS_GAUGE_RATIO_FIRST, n); };
    const auto second = [](int n) { return Resources::format(IDS_GAUGE_RATIO_SECOND, n); };
    // The tick value is the share of the second part, and the label gives the larger share: 20
    // reads as 80 of the first, 60 as 60 of the second. At 50 neither is larger and both are
    // written.
    const std::vector<CString> fifths = {first(100), first(80),  first(60),
                                         second(60), second(80), second(100)};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(MGaugeControl::TickLabel(ratio, i * 20.0), fifths[i]) << i;
    EXPECT_EQ(MGaugeControl::TickLabel(ratio, 50.0), CString("50/50"));

    GaugeScale halved;
    halved.minimum = 0.0;
    halved.maximum = 10.0;
    // The divisor changes the label and not the scale: the tick at 10 reads 5.0.
    halved.labelDivisor = 2.0;
    const char* expected[] = {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0"};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(MGaugeControl::TickLabel(halved, i * 2.0), CString(expected[i])) << i;
}

TEST(GaugeLabels, PointerTurnsRedBeyondALimitInForce)
{
    const struct
    {
        double value, upper, lower;
        COLORREF colour;
    } cases[] = {
        {6.0, 5.0, kGaugeUnset, RGB(255, 0, 0)},
        {6.0, kGaugeUnset, kGaugeUnset, RGB(0, 0, 255)},
        {1.0, 5.0, 2.0, RGB(255, 0, 0)},
        {4.0, 5.0, 2.0, RGB(0, 0, 255)},
    };
    // An unset limit takes no part in the comparison: 6 over an upper limit of 5 is red although
    // no lower limit is set, and the same 6 is blue when both are unset.
    for (const auto& c : cases) {
        GaugeBar bar;
        bar.value = c.value;
        bar.upper = c.upper;
        bar.lower = c.lower;
        EXPECT_EQ(MGaugeControl::PointerColour(bar), c.colour) << c.value << " " << c.upper << " " << c.lower;
    }
}

} // namespace
