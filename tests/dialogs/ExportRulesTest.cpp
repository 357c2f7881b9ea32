// The small rules behind the export method pages: delimiter tokens, summary functions that fit their
// fields, where dropped fields go and where each typed recipient lies in its list.
#include <dialogs/DelimiterTokens.h>
#include <dialogs/ExportFieldRules.h>
#include <dialogs/MailRecipientList.h>
#include <gtest/gtest.h>
#include <resources/export_ids.h>

namespace {

// Checks four sets of rule functions directly, without opening a dialog. The delimiter and summary
// tests run tables of cases, with a trace that names the failing one. The list check builds on the
// same type and function numbers as the fitting test, and the last two tests pin down positions:
// where inserted fields land and which characters of the typed text belong to a recipient.
TEST(ExportRulesTest, DelimiterTokensConvertOnlyWholeExactTokens)
{
    struct Case
    {
        DelimiterDirection direction;
        const char* in;
        const char* out;
    };
    // "[cr][lf]" converts as a whole, yet "[tab];" stays as it is: text that matches no entry
    // completely is left alone, in both directions.
    const Case cases[] = {
        {DelimiterDirection::ToCharacters, "[tab]", "\t"},
        {DelimiterDirection::ToCharacters, "[TAB]", "[TAB]"}, // case counts
        {DelimiterDirection::ToCharacters, "[cr][lf]", "\r\n"},
        {DelimiterDirection::ToCharacters, "[cr]", "\r"},
        {DelimiterDirection::ToCharacters, "[lf]", "\n"},
        {DelimiterDirection::ToCharacters, "[space]", " "},
        {DelimiterDirection::ToCharacters, "[tab];", "[tab];"}, // only the whole text
        {DelimiterDirection::ToCharacters, ";", ";"},
        {DelimiterDirection::ToTokens, "\t", "[tab]"},
        {DelimiterDirection::ToTokens, "\r\n", "[cr][lf]"},
        {DelimiterDirection::ToTokens, " ", "[space]"},
        {DelimiterDirection::ToTokens, "[tab]", "[tab]"},
        {DelimiterDirection::ToTokens, ",", ","},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        CString text(c.in);
        // The text is converted in place, so a case without a match must still hold its input
        // afterwards.
        ConvertDelimiterTokens(c.direction, text);
        EXPECT_EQ(text, c.out);
    }
}

TEST(ExportRulesTest, SummaryFunctionsFitOnlyTheirFieldTypes)
{
    struct Case
    {
        int type;
        int function;
        bool fits;
    };
    // Whether a function fits depends on the pair, not on the number alone: 5 fits type 4 but not
    // type 9, and 1 fits type 9 but not type 0.
    const Case cases[] = {
        {9, 4, true},   {9, 5, false}, {9, 1, true},  {9, 3, false}, {0, 1, false},
        {11, 2, false}, {6, 2, true},  {6, 3, false}, {8, 7, false}, {14, 1, true},
        {5, 6, false},  {10, 4, true}, {4, 5, true},  {1, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", function " << c.function);
        EXPECT_EQ(SummaryFunctionFits(c.type, c.function), c.fits);
    }
}

TEST(ExportRulesTest, AListWithSummariesNeedsAFittingFunctionOnEveryField)
{
    CString field;
    // The result is 0 for an acceptable list, otherwise the id of the message to show, with field
    // set to the name of the field at fault. Function 0 means none, and is fine while every field
    // has it.
    EXPECT_EQ(CheckSummaryFunctions({{"Name", 0, 0}, {"Area", 4, 0}}, field), 0); // no summaries at all
    EXPECT_EQ(CheckSummaryFunctions({{"Channel", 9, 4}}, field), 0);
    EXPECT_EQ(CheckSummaryFunctions({{"Area", 4, 1}, {"Channel", 9, 5}}, field),
              int(IDS_EXPORT_FUNCTION_MISFITS));
    EXPECT_EQ(field, "Channel");
    // Area has function 1, which makes this a list with summaries, so the 0 that passed above is
    // now refused for Height.
    EXPECT_EQ(CheckSummaryFunctions({{"Area", 4, 1}, {"Height", 4, 0}}, field),
              int(IDS_EXPORT_FIELD_NO_FUNCTION));
    EXPECT_EQ(field, "Height");
}

TEST(ExportRulesTest, DroppedFieldsGoBeforeTheRowUnderTheDropOrAtTheEnd)
{
    const std::vector<ExportField> list = {{"a", 9, 0}, {"b", 9, 0}, {"c", 9, 0}};
    const std::vector<ExportField> dropped = {{"x", 4, 0}, {"y", 4, 0}};
    const auto names = [](const std::vector<ExportField>& fields) {
        CString out;
        for (const ExportField& f : fields)
            out += f.name;
        return out;
    };
    // InsertExportFields changes the vector it is given, so each case starts from its own copy of
    // list.
    std::vector<ExportField> onRow2 = list;
    // Row 2 is "c", so x and y go in front of it in their own order. Row 3 equals the size and -1
    // is no row at all; both append.
    InsertExportFields(onRow2, 2, dropped);
    EXPECT_EQ(names(onRow2), "abxyc");
    std::vector<ExportField> belowTheRows = list;
    InsertExportFields(belowTheRows, 3, dropped);
    EXPECT_EQ(names(belowTheRows), "abcxy");
    std::vector<ExportField> offTheRows = list;
    InsertExportFields(offTheRows, -1, dropped);
    EXPECT_EQ(names(offTheRows), "abcxy");
}

TEST(ExportRulesTest, RecipientsAreTrimmedAndKeepTheirSpanInTheList)
{
    const std::vector<MailRecipient> parts = SplitMailRecipients("a; b ;c");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0].name, "a");
    EXPECT_EQ(parts[1].name, "b");
    EXPECT_EQ(parts[2].name, "c");
    // b's span runs from after the first ";" to the second.
    EXPECT_EQ(parts[1].start, 2);
    // end is exclusive. In "a; b ;c" the separators are at 1 and 5, so b spans 2 to 5, blanks
    // included, although its name is trimmed. The last part has no separator and ends at the
    // text's length, 7.
    EXPECT_EQ(parts[1].end, 5);
    EXPECT_EQ(parts[2].start, 6);
    EXPECT_EQ(parts[2].end, 7);
}

} // namespace
