/*
 * Checks the formatter behind message texts, which takes printf forms such as %d and numbered
 * forms such as %1!d!. formatChecked compares the arguments with the format in number and type and
 * returns no value when they disagree, while parseFormat judges a format alone and explains a
 * refusal. The tests go from accepted forms to refused arguments and then to refused formats.
 */
#include <QString>
#include <framework/core/CString.h>
#include <gtest/gtest.h>
#include <resources/MessageFormat.h>

using kw::res::FormatArg;
using kw::res::formatChecked;
using kw::res::parseFormat;

namespace {

std::optional<std::string> fmt(std::string_view format, std::initializer_list<FormatArg> args)
{
    return formatChecked(format, std::span<const FormatArg>(args.begin(), args.size()));
}

} // namespace

TEST(MessageFormat, PrintfFormsFormatLikePrintf)
{
    EXPECT_EQ(fmt(" for %s on %s", {"Assay 3", "LC-2"}), " for Assay 3 on LC-2");
    // The width counts the whole field: 3.14159 becomes 3.14, four characters, and gets one space
    // in front to fill five.
    EXPECT_EQ(fmt("%5.2f|%-4d|%04d|%+d", {3.14159, 7, 42, 5}), " 3.14|7   |0042|+5");
    EXPECT_EQ(fmt("%g min, %e", {0.5, 1500.0}), "0.5 min, 1.500000e+03");
    EXPECT_EQ(fmt("%x %X %o %ld %I64d", {255, 255, 8, 1234567890123LL, -3LL}), "ff FF 10 1234567890123 -3");
    EXPECT_EQ(fmt("100%% of %c", {'A'}), "100% of A");
    // An unsigned conversion shows a negative int as a 32-bit value, as it did in C.
    EXPECT_EQ(fmt("%u", {-1}), "4294967295");
    // A large unsigned value stays itself under %d.
    EXPECT_EQ(fmt("%d", {4000000000u}), "4000000000");
}

TEST(MessageFormat, PositionalFormsReorderRepeatAndType)
{
    EXPECT_EQ(fmt("Copy %2 to %1, then %2 again", {"B", "A"}), "Copy A to B, then A again");
    // 2.25 is exact in binary and lies halfway between 2.2 and 2.3; the tie goes to the even
    // digit, giving 2.2.
    EXPECT_EQ(fmt("%1!d! of %2!.1f! µL", {3, 2.25}), "3 of 2.2 µL");
    EXPECT_EQ(fmt("%1%%", {"ten"}), "ten%");
}

TEST(MessageFormat, TextWidthAndPrecisionCountCharacters)
{
    // Each umlaut takes two bytes in UTF-8, so a precision counted in bytes would leave only the
    // first one.
    EXPECT_EQ(fmt("[%.2s]", {"äöü"}), "[äö]");
    EXPECT_EQ(fmt("[%4s][%-4s]", {"µL", "µL"}), "[  µL][µL  ]");
    EXPECT_EQ(fmt("%s", {CString("Säule")}), "Säule");
    EXPECT_EQ(fmt("%s", {QString::fromUtf8("Säule")}), "Säule");
}

TEST(MessageFormat, MismatchedArgumentsAreRefused)
{
    EXPECT_EQ(fmt("%d", {"seven"}), std::nullopt);
    EXPECT_EQ(fmt("%s", {7}), std::nullopt);
    EXPECT_EQ(fmt("%f", {7}), std::nullopt); // an int read as a double was garbage in C
    EXPECT_EQ(fmt("%s %s", {"one"}), std::nullopt);
    // A surplus argument is refused just like a missing one.
    EXPECT_EQ(fmt("%s", {"one", "two"}), std::nullopt);
    EXPECT_EQ(fmt("%1!d!", {"x"}), std::nullopt);
    EXPECT_EQ(fmt("plain", {}), "plain");
}

TEST(MessageFormat, BadFormatStringsAreRejectedWithAReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"%n", "unsupported conversion"},
        {"%p", "unsupported conversion"},
        {"%*d", "unsupported conversion"},
        {"50%", "without a conversion"},
        {"%1 and %s", "mixed"},
        {"only %2", "argument %1 is never used"},
        {"%1!d! %1!s!", "two kinds"},
        {"%1!d", "closing '!'"},
        {"%1000000d", "field width"},
        {"%100", "above %99"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(parseFormat(text, &error)) << text;
        // Only a part of the message is compared, so the wording around the reason may change
        // freely.
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
}
