/*
 * Hands out numbers for clipboard format names and translates between numbers, names and MIME
 * types. One process-wide table, guarded by a mutex, holds the names in both directions. Numbers
 * follow the order of registration and are not taken back, so they mean something only inside this
 * process; what travels to other programs is the name, spelled into the MIME type. Decoding
 * refuses spellings that encoding would not produce, so a name and its type match one to one.
 */
#include <cstring>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr CLIPFORMAT kFirstRegistered = 0xC000;
const QString kPrefix = QStringLiteral("application/x-kestrawn-");

struct Registry
{
    // Not recursive: FormatName locks it too, so it must not be called with the lock held.
    std::mutex mutex;
    std::vector<std::string> names; // index + kFirstRegistered is the format
    std::unordered_map<std::string, CLIPFORMAT> formats;
};

Registry& registry()
{
    static Registry r;
    return r;
}

bool isPlain(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

int hexValue(QChar c)
{
    // A character outside Latin-1 becomes 0 here and ends as -1.
    const char ch = c.toLatin1();
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1; // lower case is never written, so it is not read either: one spelling per name
}

} // namespace

CLIPFORMAT RegisterClipboardFormat(const char* name)
{
    if (name == nullptr || *name == '\0')
        return 0;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The same name gets its earlier number; names that differ only in case are different formats.
    if (auto it = r.formats.find(name); it != r.formats.end())
        return it->second;
    // Room for 0x4000 names, numbered 0xC000 to 0xFFFF; one more would wrap the 16-bit format
    // around to 0.
    if (r.names.size() >= 0x10000u - kFirstRegistered)
        return 0;
    const auto format = static_cast<CLIPFORMAT>(kFirstRegistered + r.names.size());
    r.names.emplace_back(name);
    r.formats.emplace(name, format);
    return format;
}

int GetClipboardFormatName(CLIPFORMAT format, char* buffer, int size)
{
    const CString name = kw::clipboard::FormatName(format);
    if (name.IsEmpty() || buffer == nullptr || size <= 0)
        return 0;
    // Never split a character: cut back to the start of the code point that does not fit.
    int n = std::min(name.GetLength(), size - 1);
    // For the bytes 61 C3 A9 and a size of 3, n starts at 2, where A9 is a continuation byte, so
    // it drops to 1 and only "a" is copied. A name that fits whole skips the loop.
    while (n > 0 && n < name.GetLength() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(buffer, static_cast<const char*>(name), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

namespace kw::clipboard {

CString FormatName(CLIPFORMAT format)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The lower bound is tested first, so the subtraction cannot go negative.
    if (format < kFirstRegistered || static_cast<size_t>(format - kFirstRegistered) >= r.names.size())
        return CString();
    return CString(r.names[format - kFirstRegistered].c_str());
}

// "My Data-1" becomes the prefix and "My-Data_2D1": the space turns into a dash, so a real dash
// has to be escaped. Bytes are taken as unsigned, or those above 0x7F would be printed
// sign-extended instead of as two digits.
QString MimeTypeOfName(const CString& name)
{
    QString mime = kPrefix;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        if (isPlain(c))
            mime += QLatin1Char(c);
        else if (c == ' ')
            mime += QLatin1Char('-');
        else
            mime +=
                QStringLiteral("_%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return mime;
}

CString NameOfMimeType(const QString& mimeType)
{
    if (!mimeType.startsWith(kPrefix) || mimeType.size() == kPrefix.size())
        return CString();
    std::string name;
    for (qsizetype i = kPrefix.size(); i < mimeType.size(); ++i) {
        const QChar c = mimeType[i];
        if (c.unicode() < 0x80 && isPlain(c.toLatin1())) {
            name += c.toLatin1();
        } else if (c == QLatin1Char('-')) {
            name += ' ';
        } else if (c == QLatin1Char('_') && i + 2 < mimeType.size() && hexValue(mimeType[i + 1]) >= 0 &&
                   hexValue(mimeType[i + 2]) >= 0) {
            const int byte = hexValue(mimeType[i + 1]) * 16 + hexValue(mimeType[i + 2]);
            // "_41" is refused because "A" is written plainly, "_20" because a space is a dash,
            // and "_00" because it would cut the name short below.
            if (byte == 0 || isPlain(static_cast<char>(byte)) || byte == ' ')
                return CString(); // a name has one spelling only
            name += static_cast<char>(byte);
            // Skips the two digits; the loop's own step passes the underscore.
            i += 2;
        } else {
            return CString();
        }
    }
    return CString(name.c_str());
}

QStringList MimeTypesOf(CLIPFORMAT format)
{
    switch (format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
        // Both text formats share these types, and FormatOfMimeType answers CF_UNICODETEXT for
        // either, so CF_TEXT does not survive the round trip. CF_DIB likewise comes back as
        // CF_BITMAP.
        return {kTextMime, kPlainTextMime};
    case CF_HDROP:
        return {kUriListMime};
    case CF_ENHMETAFILE:
        return {kEmfMime, kSvgMime};
    case CF_BITMAP:
    case CF_DIB:
        return {kPngMime};
    default:
        break;
    }
    const CString name = FormatName(format);
    return name.IsEmpty() ? QStringList() : QStringList{MimeTypeOfName(name)};
}

CLIPFORMAT FormatOfMimeType(const QString& mimeType)
{
    if (mimeType == kTextMime || mimeType == kPlainTextMime)
        return CF_UNICODETEXT;
    if (mimeType == kUriListMime)
        return CF_HDROP;
    // SVG has no case here although metafiles are offered as it; it lacks the prefix and so yields
    // 0.
    if (mimeType == kEmfMime)
        return CF_ENHMETAFILE;
    if (mimeType == kPngMime)
        return CF_BITMAP;
    // Only names this process registered itself: a program offering many made-up types cannot fill
    // the table of formats.
    const CString name = NameOfMimeType(mimeType);
    if (name.IsEmpty())
        return 0;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto it = r.formats.find(static_cast<const char*>(name));
    return it == r.formats.end() ? 0 : it->second;
}

} // namespace kw::clipboard
