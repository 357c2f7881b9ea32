// The review window's extraction bar on PDA data: a list of wavelengths makes one channel each and is
// remembered at the head of the history; an item outside the formulas' grammar refuses the whole text
// with its message; a formula becomes a formula channel; the keyword makes the maximum plot.
#include "AppTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/MethSet.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <review/FullChrom.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/views/ExtractFrame.h>
#include <review/views/ExtractionBar.h>

namespace {

// 200-398 nm every 2 nm, 30 spectra.
Chrom3DPDA* pdaData()
{
    auto* pda = new Chrom3DPDA;
    pda->id = 5151;
    pda->channel = "PDA";
    pda->sampleInterval = 0.1;
    pda->wavelengthStart = 200.0;
    pda->wavelengthStep = 2.0;
    // The last wavelength is 200 + 99 * 2 = 398 nm. So 210 and 254 lie inside the range, and 500
    // is outside it.
    pda->wavelengthCount = 100;
    // One flat array of 30 * 100 = 3000 values; the second factor has to agree with
    // wavelengthCount.
    pda->values.assign(30 * 100, 1.0);
    return pda;
}

class ReviewExtractionBarTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenReviewWithOptions({{1, true}, {5, false}}, &review));
        doc = app->GetReviewDocument();
        ASSERT_NE(doc, nullptr);
        // Every modal window is taken for a message box without a check, so tests in this fixture
        // must not open any other dialog.
        AfxSetModalHook([this](CWnd& modal) {
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            box.Answer(IDOK);
        });
        doc->ResetMethodSetAndMethod();
        Chrom3DPDA* data = pdaData();
        doc->m_rows3D.Add(new FullChrom(nullptr, nullptr, nullptr, data, true));
        // The same data serves as a loaded 3D row and as the current entry, which is what the
        // extraction bar works on.
        doc->m_pCurrentEntry = doc->FillSpareEntry(data, nullptr, nullptr);
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is removed before the fixture goes away.
        AfxSetModalHook({});
        AppTest::TearDown();
    }
    std::vector<CString> channelNames() const
    {
        std::vector<CString> names;
        for (const auto& channel : doc->m_pMethSet->derivedChannels)
            names.push_back(channel->name);
        return names;
    }
    // The text typed into the bar's combo box and Return pressed there.
    void type(const char* text)
    {
        ExtractionBar& bar = review->GetExtractionBar();
        auto* box = static_cast<CComboBox*>(bar.GetDlgItem(IDC_EXTRACTION_TEXT));
        ASSERT_NE(box, nullptr);
        box->SetWindowText(text);
        // The key message is passed straight to the bar's PreTranslateMessage, with the combo box
        // as its window, so no message loop is needed. Deliver then lets the work that follows
        // finish.
        MSG enter{};
        enter.hwnd = box->m_hWnd;
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        EXPECT_TRUE(bar.PreTranslateMessage(&enter));
        Deliver();
    }

    ExtractFrame* review = nullptr;
    ReviewDoc* doc = nullptr;
    std::vector<CString> messages;
};

TEST_F(ReviewExtractionBarTest, AListOfWavelengthsMakesAChannelEachAndIsRemembered)
{
    // The history keeps its length: a new text goes in at the head while the size stays the same,
    // and unused places are empty strings.
    const std::size_t historyLength = doc->ExtractHistory(false).size();
    type("210;254;");
    EXPECT_EQ(channelNames(), (std::vector<CString>{"PDA 210 nm", "PDA 254 nm"}));
    EXPECT_EQ(doc->ExtractHistory(false).front(), CString("210;254;"));
    EXPECT_EQ(doc->ExtractHistory(false).size(), historyLength);
    EXPECT_EQ(doc->LastExtractText(false), CString("210;254;"));
    EXPECT_TRUE(messages.empty());

    // There is no semicolon, so the whole text is one item and adds one channel to the two already
    // made.
    type("254-0.5*300:320");
    ASSERT_EQ(channelNames().size(), 3u);
    const Chan2DDerived* formula = doc->m_pMethSet->derivedChannels.back().get();
    EXPECT_EQ(formula->kind, Chan2DDerived::kFormula);
    EXPECT_EQ(formula->formula, CString("254-0.5*300:320"));

    type("210;254;"); // applied again: moved to the head, not repeated
    EXPECT_EQ(doc->ExtractHistory(false)[0], CString("210;254;"));
    EXPECT_EQ(doc->ExtractHistory(false)[1], CString("254-0.5*300:320"));
    // With two different texts applied, the third place is still empty; a repeated entry would
    // have filled it.
    EXPECT_EQ(doc->ExtractHistory(false)[2], CString());
}

TEST_F(ReviewExtractionBarTest, ANewCurrentEntryListsTheHistoryOfItsKindOfData)
{
    type("210;254;");
    ExtractionBar& bar = review->GetExtractionBar();
    auto* box = static_cast<CComboBox*>(bar.GetDlgItem(IDC_EXTRACTION_TEXT));
    ASSERT_NE(box, nullptr);
    // Emptying the box first proves that what it lists afterwards comes from the update for the
    // new entry.
    box->ResetContent();
    doc->m_pCurrentEntry = doc->FillSpareEntry(doc->CurrentData3D(), nullptr, nullptr);
    doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, static_cast<RvData*>(nullptr));
    Deliver();
    std::vector<CString> listed;
    for (int i = 0; i < box->GetCount(); ++i) {
        CString text;
        box->GetLBText(i, text);
        listed.push_back(text);
    }
    // The list starts with an empty line, then the used part of the history, the keyword and an
    // example. The empty places of the history are left out.
    EXPECT_EQ(listed, (std::vector<CString>{"", "210;254;", Resources::string(IDS_EXTRACT_MAX_PLOT),
                                            Resources::string(IDS_EXTRACT_PDA_EXAMPLE)}));
    EXPECT_EQ(box->GetWindowTextValue(), CString("210;254;"));
}

TEST_F(ReviewExtractionBarTest, AnItemOutsideTheGrammarRefusesTheWholeText)
{
    // The empty item between the semicolons fails the grammar check, which covers the whole text
    // before any channel is made; so even the valid 210 makes none.
    type("210;;254");
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_EXTRACT_NOT_A_FORMULA)});
    EXPECT_TRUE(channelNames().empty());
    EXPECT_TRUE(doc->LastExtractText(false).IsEmpty()) << "nothing remembered";

    messages.clear();
    // Both items pass the grammar, so the channels are made one by one: 210 succeeds, then 500
    // fails because the data ends at 398 nm. A text that fails part way is not remembered either.
    type("210;500");
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_DERIVED_CHANNEL_OUT_OF_RANGE)});
    EXPECT_EQ(channelNames(), std::vector<CString>{"PDA 210 nm"}) << "the channel made before stays";
    EXPECT_TRUE(doc->LastExtractText(false).IsEmpty());
}

TEST_F(ReviewExtractionBarTest, TheKeywordMakesTheMaxPlotAndNeverEntersTheHistory)
{
    type(Resources::string(IDS_EXTRACT_MAX_PLOT));
    ASSERT_EQ(channelNames().size(), 1u);
    // The maximum plot belongs to no single wavelength, and its channel carries the value 0.
    EXPECT_EQ(doc->m_pMethSet->derivedChannels[0]->value, 0.0);
    EXPECT_EQ(doc->LastExtractText(false), Resources::string(IDS_EXTRACT_MAX_PLOT));
    // The keyword is kept as the last text used, yet each place in the history stays empty.
    for (const CString& text : doc->ExtractHistory(false))
        EXPECT_TRUE(text.IsEmpty());
}

TEST(ExtractionItemsTest, ItemsAreThePiecesBetweenSemicolons)
{
    using Items = std::vector<CString>;
    // Blanks around the text are dropped, and a closing semicolon does not start another item.
    EXPECT_EQ(ExtractionBar::SplitItems(" 210;254; "), (Items{"210", "254"}));
    EXPECT_EQ(ExtractionBar::SplitItems("210;;254"), (Items{"210", "", "254"}));
    // The piece before a lone semicolon counts as an empty item, whereas a text of blanks has no
    // items at all.
    EXPECT_EQ(ExtractionBar::SplitItems(";"), (Items{""}));
    EXPECT_EQ(ExtractionBar::SplitItems("  "), Items{});
}

} // namespace
