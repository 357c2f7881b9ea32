// Text in older encodings becomes UTF-8 wherever it is read.
#include <framework/core/CArchive.h>
#include <framework/core/TextDecoding.h>
#include <gtest/gtest.h>

TEST(TextDecoding, LegacyBytesBecomeUtf8AndUtf8StaysAsItIs)
{
    const struct
    {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"ascii", "Flow 1.0 ml/min", "Flow 1.0 ml/min"},
        {"utf-8",
         "5 \xC2\xB5l at 40 \xC2\xB0"
         "C",
         "5 \xC2\xB5l at 40 \xC2\xB0"
         "C"},
        {"windows-1252",
         "5 \xB5l at 40 \xB0"
         "C",
         "5 \xC2\xB5l at 40 \xC2\xB0"
         "C"},
        {"windows-1252 beyond latin-1", "\x80 \x96 \x93ok\x94",
         "\xE2\x82\xAC \xE2\x80\x93 \xE2\x80\x9Cok\xE2\x80\x9D"},
        {"a cut utf-8 sequence", "abc\xC3", "abc\xC3\x83"},
        {"an overlong form", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
    };
    // The last two inputs are not valid UTF-8, so their bytes are read as Windows-1252 instead:
    // the lone C3 becomes U+00C3, written C3 83, and C0 AF becomes two characters, C3 80 and C2
    // AF.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kw::text::LegacyToUtf8(c.in), c.out);
    }
    EXPECT_EQ(kw::text::ToUtf8("caf\xE9", "ISO-8859-1"), "caf\xC3\xA9");
    EXPECT_EQ(kw::text::ToUtf8("\x81", "WINDOWS-1252"), "\xEF\xBF\xBD"); // undefined in the code page
}

TEST(TextDecoding, AnArchiveFromAnOlderProgramReadsAsUtf8)
{
    // The leading 4 is the string's length and covers '5', ' ', 0xB5 and 'l'. The bytes after it,
    // 0xB0, 'C' and the newline, are left for ReadString.
    const std::vector<uint8_t> bytes{4, '5', ' ', 0xB5, 'l', 0xB0, 'C', '\n'};
    CArchive ar(bytes);
    CString unit;
    ar >> unit;
    EXPECT_EQ(unit.str(), "5 \xC2\xB5l");
    CString line;
    EXPECT_TRUE(ar.ReadString(line));
    // The newline ends the line and is not part of it. The literal is split because C would
    // otherwise be read as another hex digit.
    EXPECT_EQ(line.str(), "\xC2\xB0"
                          "C");
}
