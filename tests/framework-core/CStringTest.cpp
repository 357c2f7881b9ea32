/*
 * Pins down how CString behaves at its edges: extraction clamps out-of-range arguments, editing
 * calls change the object itself, and lengths are bytes while the character calls work on whole
 * UTF-8 code points. The tests share no strings, but the last one sets a static loader and must
 * clear it again.
 */
#include <framework/core/CString.h>

#include <QString>
#include <gtest/gtest.h>

TEST(CString, ExtractionClampsLikeTheFrameworkDoes)
{
    const CString s("Assay 3");
    EXPECT_EQ(s.Left(5), "Assay");
    EXPECT_EQ(s.Left(99), "Assay 3");
    EXPECT_EQ(s.Right(1), "3");
    EXPECT_EQ(s.Mid(6), "3");
    // A negative start is taken as 0, and the count still applies from there: three characters
    // from the front.
    EXPECT_EQ(s.Mid(-2, 3), "Ass");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Find('3'), 6);
    EXPECT_EQ(s.Find("y 3"), 4);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find('a', 99), -1);
    EXPECT_EQ(s.ReverseFind('s'), 2);
}

TEST(CString, EditsInPlace)
{
    CString s("  a,b,,c  ");
    s.Trim();
    EXPECT_EQ(s, "a,b,,c");
    EXPECT_EQ(s.Replace(",,", ","), 1);
    EXPECT_EQ(s, "a,b,c");
    EXPECT_EQ(s.Remove(','), 2);
    s.Insert(1, "-");
    EXPECT_EQ(s, "a-bc");
    s.Delete(0, 2);
    EXPECT_EQ(s, "bc");
    s.Format("%s=%d %.2f", "n", 42, 1.5);
    EXPECT_EQ(s, "n=42 1.50");
}

TEST(CString, TokenizeSkipsEmptyFields)
{
    const CString s(";a;;b;");
    int pos = 0;
    std::vector<std::string> tokens;
    // pos is both cursor and end marker. It is tested before t is used, so the result of the
    // final, failing call is not collected.
    for (CString t = s.Tokenize(";", pos); pos != -1; t = s.Tokenize(";", pos)) {
        tokens.push_back(t.str());
    }
    EXPECT_EQ(tokens, (std::vector<std::string>{"a", "b"}));
}

TEST(CString, CharacterLimitsNeverSplitACodePoint)
{
    CString s("µL ±5 °C");
    // Three of the eight characters (µ, ±, °) take two bytes each: 8 + 3 = 11.
    EXPECT_EQ(s.GetLength(), 11); // bytes
    EXPECT_EQ(s.GetCharCount(), 8);
    s.TruncateChars(4);
    EXPECT_EQ(s, "µL ±");
    EXPECT_EQ(s.toQString(), QString::fromUtf8("µL ±"));
    CString u("Ärger");
    u.MakeUpper();
    EXPECT_EQ(u, "ÄRGER");
    EXPECT_EQ(CString("ÄRGER").CompareNoCase("ärger"), 0);
    CString r("aµb");
    r.MakeReverse();
    EXPECT_EQ(r, "bµa");
}

TEST(CString, LoadStringGoesThroughTheInstalledLoader)
{
    CString::SetStringLoader([](unsigned id, std::string& out) {
        if (id != 7) {
            return false;
        }
        out = "seven";
        return true;
    });
    CString s("old");
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_EQ(s, "seven");
    // A loader that returns false leaves the string empty; the earlier "seven" does not survive.
    EXPECT_FALSE(s.LoadString(8));
    EXPECT_TRUE(s.IsEmpty());
    CString::SetStringLoader(nullptr);
}
