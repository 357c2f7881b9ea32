// The components page of the processing-method form: the curve each component is quantitated with and
// the curve of unnamed peaks are chosen among the method's components, go into the method when the page
// is left and mark the method changed; what the method holds is never dropped by showing it.
#include <dialogs/LcCompFormView.h>
#include <dialogs/PMModFlags.h>
#include <dialogs/PMTabWnd.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CListBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ControlNotify.h>
#include <gtest/gtest.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/procforms_ids.h>

namespace {

constexpr int kLcType = 1; // any type without a class of its own

class LcCompFormViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        app = new CWinApp("KestrawnComponentsPageTests");
        owner = new CFrameWnd;
        ASSERT_TRUE(owner->Create(nullptr, "Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500)));
        ASSERT_TRUE(tabs.Create(owner, 1));
        tabs.SetFlags(&flags);
    }
    void TearDown() override
    {
        tabs.DestroyWindow();
        owner->DestroyWindow();
        FrameworkClock::instance().deliverPosted();
        delete app;
    }

    // A method of components A, B and C, C measured against the internal standard A; B refers to
    // `curveOfB`, unnamed peaks to `unknown`. The form shows it on its components page.
    void show(int processingType, const char* curveOfB = "", const char* unknown = "")
    {
        method = ProcMeth::Make(processingType);
        ProcMethParams params;
        for (const char* name : {"A", "B", "C"}) {
            Component c;
            c.name = name;
            params.components.push_back(c);
        }
        params.components[1].curveReferenceName = curveOfB;
        params.components[2].internalStandardName = "A";
        params.calib.unknownComponent = unknown;
        params.Encode(*method);
        tabs.MethodChanged(method.get());
        ASSERT_TRUE(tabs.SwitchToTab(1, FALSE));
        page = dynamic_cast<LcCompFormView*>(tabs.GetTabView(1));
        ASSERT_NE(page, nullptr);
        list = dynamic_cast<CListBox*>(page->GetDlgItem(IDC_PM_COMPONENTS));
        reference = dynamic_cast<CComboBox*>(page->GetDlgItem(IDC_PM_CURVE_REFERENCE));
        unknownCurve = dynamic_cast<CComboBox*>(page->GetDlgItem(IDC_PM_UNKNOWN_COMPONENT));
        ASSERT_TRUE(list != nullptr && reference != nullptr && unknownCurve != nullptr);
    }

    static std::vector<CString> lines(const CComboBox& combo)
    {
        std::vector<CString> texts(std::size_t(combo.GetCount()));
        for (int i = 0; i < combo.GetCount(); ++i)
            combo.GetLBText(i, texts[std::size_t(i)]);
        return texts;
    }
    static CString shown(const CComboBox& combo)
    {
        CString text;
        if (combo.GetCurSel() >= 0)
            combo.GetLBText(combo.GetCurSel(), text);
        return text;
    }
    // The owner frame is never shown: a field shows when the page shows.
    static bool shownOnPage(const CWnd& field) { return (field.GetStyle() & WS_VISIBLE) != 0; }
    // The person picks a line of a list or a combo.
    static void pick(CListBox& box, int line)
    {
        box.SetCurSel(line);
        kw::ui::SendControlCommand(box, LBN_SELCHANGE);
    }
    static void pick(CComboBox& combo, int line)
    {
        combo.SetCurSel(line);
        kw::ui::SendControlCommand(combo, CBN_SELCHANGE);
    }
    ProcMethParams stored() const
    {
        ProcMethParams params;
        EXPECT_EQ(ProcMethParams::Decode(*method, params), 0);
        return params;
    }

    CWinApp* app = nullptr;
    CFrameWnd* owner = nullptr;
    PMTabWnd tabs;
    PMModFlags flags;
    std::unique_ptr<ProcMeth> method;
    LcCompFormView* page = nullptr;
    CListBox* list = nullptr;
    CComboBox* reference = nullptr;
    CComboBox* unknownCurve = nullptr;
};

TEST_F(LcCompFormViewTest, TheCurvesAreChosenAmongTheComponentsAndGoIntoTheMethodWhenThePageIsLeft)
{
    ASSERT_NO_FATAL_FAILURE(show(kLcType));
    const CString own = Resources::string(IDS_PM_OWN_CURVE);
    const CString none = Resources::string(IDS_PM_NO_UNKNOWN_CURVE);
    // A is selected: it may take B's or C's curve, never its own name.
    EXPECT_EQ(lines(*reference), (std::vector<CString>{own, "B", "C"}));
    EXPECT_EQ(shown(*reference), own);
    // C is measured against an internal standard, which a peak without a name has not.
    EXPECT_EQ(lines(*unknownCurve), (std::vector<CString>{none, "A", "B"}));
    EXPECT_EQ(shown(*unknownCurve), none);
    EXPECT_FALSE(flags.Modified());

    pick(*list, 1);
    EXPECT_EQ(lines(*reference), (std::vector<CString>{own, "A", "C"}));
    pick(*reference, 1);
    pick(*unknownCurve, 2);
    EXPECT_TRUE(flags.PartModified(PMTabWnd::kComponentsPart));
    ASSERT_TRUE(tabs.ValidateCurrentView());
    ProcMethParams params = stored();
    EXPECT_EQ(params.components[1].curveReferenceName, CString("A"));
    EXPECT_TRUE(params.components[0].curveReferenceName.IsEmpty());
    EXPECT_EQ(params.calib.unknownComponent, CString("B"));

    // Another component selected shows its own choice; B's shows again when B is selected again.
    pick(*list, 0);
    EXPECT_EQ(shown(*reference), own);
    pick(*list, 1);
    EXPECT_EQ(shown(*reference), CString("A"));

    // The first lines take the choices back.
    pick(*reference, 0);
    pick(*unknownCurve, 0);
    ASSERT_TRUE(tabs.ValidateCurrentView());
    params = stored();
    EXPECT_TRUE(params.components[1].curveReferenceName.IsEmpty());
    EXPECT_TRUE(params.calib.unknownComponent.IsEmpty());
}

TEST_F(LcCompFormViewTest, ANameNoLongerAmongTheChoicesIsShownAndKept)
{
    // B refers to a component the method lost; unnamed peaks to C, which now has an internal standard.
    ASSERT_NO_FATAL_FAILURE(show(kLcType, "Gone", "C"));
    EXPECT_EQ(shown(*unknownCurve), CString("C"));
    pick(*list, 1);
    EXPECT_EQ(shown(*reference), CString("Gone"));
    ASSERT_TRUE(tabs.ValidateCurrentView());
    EXPECT_FALSE(flags.Modified());
    const ProcMethParams params = stored();
    EXPECT_EQ(params.components[1].curveReferenceName, CString("Gone"));
    EXPECT_EQ(params.calib.unknownComponent, CString("C"));
}

TEST_F(LcCompFormViewTest, AGpcMethodWithItsOneCurveOffersNoChoiceOfCurve)
{
    ASSERT_NO_FATAL_FAILURE(show(ProcMeth::kGpcType));
    EXPECT_FALSE(shownOnPage(*reference));
    EXPECT_FALSE(shownOnPage(*unknownCurve));
    ASSERT_NO_FATAL_FAILURE(show(kLcType));
    EXPECT_TRUE(shownOnPage(*reference));
    EXPECT_TRUE(shownOnPage(*unknownCurve));
}

} // namespace
