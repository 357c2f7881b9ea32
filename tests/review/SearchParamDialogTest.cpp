// The search parameters' dialogs: what is typed and chosen becomes the parameters on OK (an empty range
// limit the whole spectrum), a range ending below its start is refused with the focus on its end, and
// the MS dialog leaves the library the parameters name alone.
#include <gtest/gtest.h>

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/common_ids.h>
#include <resources/reviewlibraries_ids.h>
#include <review/views/SpectrumMatchParamDlg.h>

namespace {

class SearchParamDialogTest : public ::testing::Test
{
protected:
    void TearDown() override { AfxSetModalHook({}); }

    // Runs the dialog; `fill` types into it, then OK is pressed (and pressed again once after a refusal,
    // when `retry` changes something first).
    bool run(SpectrumMatchParamDlg& dialog, std::function<void(CWnd&)> fill, std::function<void(CWnd&)> retry = {})
    {
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                refusals.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            auto& shown = dynamic_cast<CDialog&>(modal);
            fill(shown);
            std::size_t seen = refusals.size();
            shown.OnOK();
            if (refusals.size() == seen)
                return; // taken
            if (retry) {
                focusAfterRefusal = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
                retry(shown);
                seen = refusals.size();
                shown.OnOK();
                if (refusals.size() == seen)
                    return;
            }
            shown.EndDialog(IDCANCEL);
        });
        return dialog.Edit();
    }
    static void choose(CWnd& dialog, int id, int index)
    {
        dynamic_cast<CComboBox*>(dialog.GetDlgItem(id))->SetCurSel(index);
    }

    std::vector<CString> refusals;
    int focusAfterRefusal = 0;
};

TEST_F(SearchParamDialogTest, TheUvDialogTakesWhatIsTypedAndRefusesAReversedRange)
{
    SearchParam params;
    PDASpectrumMatchParamDlg dialog(params);
    const bool taken = run(
        dialog,
        [](CWnd& d) {
            d.SetDlgItemText(IDC_UV_SEARCH_RANGE_START, "300");
            d.SetDlgItemText(IDC_UV_SEARCH_RANGE_END, "250");
            d.SetDlgItemText(IDC_UV_SEARCH_HITS, "3");
            d.SetDlgItemText(IDC_UV_SEARCH_THRESHOLD, "750");
            choose(d, IDC_UV_SEARCH_SMOOTHING, 2); // none, 3, 5
            choose(d, IDC_UV_SEARCH_DERIVATIVE, 1);
            choose(d, IDC_UV_SEARCH_MEASURE, 1);
        },
        [](CWnd& d) { d.SetDlgItemText(IDC_UV_SEARCH_RANGE_END, ""); });
    ASSERT_TRUE(taken);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(focusAfterRefusal, int(IDC_UV_SEARCH_RANGE_END));
    EXPECT_DOUBLE_EQ(params.rangeStart, 300.0);
    EXPECT_EQ(params.rangeEnd, SearchParam::kWholeSpectrum) << "an empty end: to the spectrum's end";
    EXPECT_EQ(params.hitCount, 3);
    EXPECT_DOUBLE_EQ(params.matchThreshold, 750.0);
    EXPECT_EQ(params.smoothWidth, 5);
    EXPECT_EQ(params.derivative, 1);
    EXPECT_EQ(params.uvMeasure, 1);
}

TEST_F(SearchParamDialogTest, TheMsDialogRanksByTheChosenMatchAndKeepsTheLibrary)
{
    SearchParam params;
    params.library = "mainlib";
    MSSpectrumMatchParamDlg dialog(params);
    ASSERT_TRUE(run(dialog, [](CWnd& d) {
        d.SetDlgItemText(IDC_MS_SEARCH_RANGE_START, "40");
        d.SetDlgItemText(IDC_MS_SEARCH_RANGE_END, "400");
        d.SetDlgItemText(IDC_MS_SEARCH_HITS, "10");
        choose(d, IDC_MS_SEARCH_DIRECTION, 1);
    }));
    EXPECT_TRUE(refusals.empty());
    EXPECT_DOUBLE_EQ(params.rangeStart, 40.0);
    EXPECT_DOUBLE_EQ(params.rangeEnd, 400.0);
    EXPECT_EQ(params.hitCount, 10);
    EXPECT_EQ(params.msReverse, 1);
    EXPECT_EQ(params.library, CString("mainlib"));

    // Hits past the most a search keeps are refused by the field's limits; Cancel keeps the parameters.
    SearchParam before = params;
    EXPECT_FALSE(run(dialog, [](CWnd& d) { d.SetDlgItemText(IDC_MS_SEARCH_HITS, "1000"); }));
    EXPECT_EQ(params, before);
}

} // namespace
