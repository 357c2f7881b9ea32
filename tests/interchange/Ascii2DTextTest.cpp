/*
 * Feeds text to Ascii2DText::Parse and checks the channel or the refusal code that comes back. Two
 * tests run tables of small texts, one for layouts that must read alike and one for texts that
 * must be refused; the other two build longer texts, for rounded times and for exact numbers. Each
 * parse gets a new AiaChromatogram, so no case sees an earlier one's values.
 */
#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <interchange/Ascii2DText.h>
#include <interchange/InterchangeStatus.h>
#include <random>

namespace {

// Three points, 0.5 min apart from 1 min, with signals 10, -2.5 and 3e2, in the layouts files come in.
TEST(Ascii2DTextTest, ReadsTheUsualDelimitersAndSkipsHeaders)
{
    // A comma has two roles here: in "1,10" it parts the columns, in "1,5;-2,5" the semicolon does
    // that and the comma is the decimal sign, giving 1.5 and -2.5.
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"tab", "1\t10\n1.5\t-2.5\n2\t3e2\n"},
        {"comma", "1,10\n1.5,-2.5\n2,3e2\n"},
        {"semicolon", "1;10\n1.5;-2.5\n2;3e2\n"},
        {"blanks", "  1   10\n1.5 -2.5  \n2 3e2"},
        {"CR LF", "1\t10\r\n1.5\t-2.5\r\n2\t3e2\r\n"},
        {"decimal comma", "1;10\n1,5;-2,5\n2;3e2\n"},
        {"decimal comma, tabs", "1\t10\n1,5\t-2,5\n2\t+3e2\n"},
        {"headers", "Sample: Lot 17\nTime (min)\tSignal (mAU)\n\n1\t10\n1.5\t-2.5\n2\t3e2\n\n"},
        {"quoted header, extra column", "\"Time\",\"Signal\",\"Flag\"\n1,10,0\n1.5,-2.5,0\n2,3e2,1\n"},
        {"header that starts with a number", "2 columns follow\n1 10\n1.5 -2.5\n2 3e2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AiaChromatogram out;
        ASSERT_EQ(Ascii2DText::Parse(c.text, out), 0);
        EXPECT_DOUBLE_EQ(out.startMinutes, 1.0);
        EXPECT_DOUBLE_EQ(out.intervalMinutes, 0.5);
        EXPECT_EQ(out.values, (std::vector<double>{10.0, -2.5, 300.0}));
    }
}

TEST(Ascii2DTextTest, RefusesWhatIsNotOneEvenlySampledChannel)
{
    // One point is XFER_NO_DATA because an interval needs two times. In "a gap" the steps are 0.5,
    // 0.5 and 3, and in "one time twice" the step is 0; both fail as uneven.
    const struct
    {
        const char* name;
        const char* text;
        int expected;
    } cases[] = {
        {"empty", "", XFER_NO_DATA},
        {"headers only", "Time\tSignal\n", XFER_NO_DATA},
        {"one point", "1\t10\n", XFER_NO_DATA},
        {"text after the numbers", "1\t10\n1.5\t11\nend of data\n", XFER_MALFORMED},
        {"a line with one column", "1\t10\n1.5\n2\t12\n", XFER_MALFORMED},
        {"a damaged number", "1\t10\n1.5\t1x1\n2\t12\n", XFER_MALFORMED},
        {"not a number", "1\t10\n1.5\tnan\n2\t12\n", XFER_MALFORMED},
        {"times going back", "2\t10\n1.5\t11\n1\t12\n", XFER_NOT_UNIFORM},
        {"a gap", "1\t10\n1.5\t11\n2\t12\n5\t13\n", XFER_NOT_UNIFORM},
        {"one time twice", "1\t10\n1\t11\n", XFER_NOT_UNIFORM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AiaChromatogram out;
        EXPECT_EQ(Ascii2DText::Parse(c.text, out), c.expected);
        // Points read before the bad line must not be left in out.
        EXPECT_TRUE(out.values.empty());
    }
}

// Times rounded to four decimals, as many instruments write them, are still one interval apart.
TEST(Ascii2DTextTest, AcceptsRoundedTimes)
{
    // Rounding makes the steps differ: the first times are 0.0000, 0.0017, 0.0033 and 0.0050. One
    // step of 0.0017 misses 1/600 by about 3e-5, more than the 1e-6 allowed below, while the whole
    // span, 0.9983 over 599 steps, comes within 1e-7.
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += QString::number(i / 600.0, 'f', 4).toStdString() + "\t" + std::to_string(i) + "\n";
    AiaChromatogram out;
    ASSERT_EQ(Ascii2DText::Parse(text, out), 0);
    EXPECT_EQ(out.values.size(), 600u);
    EXPECT_NEAR(out.intervalMinutes, 1.0 / 600.0, 1e-6);
}

// Every number reads as the standard library reads it, whichever way this reader takes.
TEST(Ascii2DTextTest, ReadsNumbersExactlyAsTheStandardLibrary)
{
    std::mt19937_64 random(45);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so it tests rounding; "-0" tests
    // that the sign of zero is kept.
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "0.05",
                                      "100",
                                      "1.50",
                                      "123456789012345",
                                      "1234567890123456789",
                                      "1e22",
                                      "1e23",
                                      "2.5E-3",
                                      "-7.25e+2",
                                      "0.000000000000000000000001",
                                      "9007199254740993",
                                      "3.14159265358979"};
    char buffer[40];
    for (int i = 0; i < 2000; ++i) {
        const double v = std::ldexp(double(random() % 100000007) - 5e7, int(random() % 60) - 40);
        std::snprintf(buffer, sizeof buffer, i % 2 ? "%.15g" : "%.17g", v);
        texts.push_back(buffer);
    }
    std::string file;
    // The row number serves as the time, so the steps are all 1 and only the signal column is
    // under test.
    for (std::size_t i = 0; i < texts.size(); ++i)
        file += std::to_string(i) + "\t" + texts[i] + "\n";
    AiaChromatogram out;
    ASSERT_EQ(Ascii2DText::Parse(file, out), 0);
    ASSERT_EQ(out.values.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        double expected = 0.0;
        std::from_chars(texts[i].data(), texts[i].data() + texts[i].size(), expected);
        // Comparing the bytes tells -0 from 0, which == would not.
        ASSERT_EQ(std::memcmp(&out.values[i], &expected, sizeof expected), 0) << texts[i];
    }
}

} // namespace
