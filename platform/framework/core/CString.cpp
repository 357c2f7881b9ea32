/*
 * Keeps text as UTF-8 bytes in one std::string. Searching, cutting and trimming work on byte
 * positions, with clampIndex moving a position outside the text to its nearest end where
 * std::string would throw. Work that depends on letters, such as case changes, collation and
 * reversal, goes through QString and back. Null C-string arguments count as empty text. Formatting
 * and resource loading build the new text aside and replace the old one at the end.
 */
#include "CString.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

std::atomic<CString::StringLoader> g_loader{nullptr};

bool isContinuation(unsigned char c)
{
    // In UTF-8 the bytes after the first one of a character have the bit pattern 10xxxxxx, so
    // counting the other bytes counts characters.
    return (c & 0xC0) == 0x80;
}

size_t clampIndex(int index, size_t size)
{
    if (index < 0) {
        return 0;
    }
    return std::min(static_cast<size_t>(index), size);
}

} // namespace

// Stops at the first byte of the character after the last one wanted, so the cut falls between
// characters. For "aéb" (bytes 61 C3 A9 62) and maxChars 2, the count reaches 2 at byte 1, byte 2
// is skipped as a continuation, and byte 3 is the answer.
size_t Utf8PrefixBytes(std::string_view text, int maxChars)
{
    if (maxChars <= 0) {
        return 0;
    }
    int chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[i]))) {
            if (chars == maxChars) {
                return i;
            }
            ++chars;
        }
    }
    return text.size();
}

int Utf8CharCount(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        return !isContinuation(static_cast<unsigned char>(c));
    }));
}

CString::CString(const QString& s) : m_s(s.toStdString()) {}

QString CString::toQString() const
{
    return QString::fromUtf8(m_s.data(), static_cast<qsizetype>(m_s.size()));
}

QByteArray CString::toUtf8() const
{
    return QByteArray(m_s.data(), static_cast<qsizetype>(m_s.size()));
}

char CString::GetAt(int index) const
{
    // An index outside the text, including one equal to the length, reads as NUL.
    return index >= 0 && static_cast<size_t>(index) < m_s.size() ? m_s[static_cast<size_t>(index)] : '\0';
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && static_cast<size_t>(index) < m_s.size()) {
        m_s[static_cast<size_t>(index)] = ch;
    }
}

// Grows the text when needed but never shortens it; the added bytes are NUL. The pointer holds
// only until the string next changes its storage, and ReleaseBuffer must follow to set the real
// length.
char* CString::GetBuffer(int minLength)
{
    if (minLength > GetLength()) {
        m_s.resize(static_cast<size_t>(minLength));
    }
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(static_cast<size_t>(std::max(length, 0)));
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0) {
        m_s.resize(std::strlen(m_s.c_str()));
    } else {
        // The length can only shrink here, so a value larger than the buffer does not add bytes.
        m_s.resize(std::min(static_cast<size_t>(newLength), m_s.size()));
    }
}

int CString::Compare(const char* s) const
{
    // The comparison ends at the first NUL byte, unlike operator== between two CStrings, which
    // compares the full length.
    const int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const
{
    const int r = QString::compare(toQString(), QString::fromUtf8(s ? s : ""), Qt::CaseInsensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::Collate(const char* s) const
{
    const int r = QString::localeAwareCompare(toQString(), QString::fromUtf8(s ? s : ""));
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

CString CString::Mid(int first) const
{
    return CString(m_s.substr(clampIndex(first, m_s.size())));
}

CString CString::Mid(int first, int count) const
{
    // A start equal to the size is valid for substr and gives empty text: Mid(9, 2) on "abc"
    // starts at 3. A negative count must become 0, because the cast would turn it into a huge one
    // that takes the whole rest.
    const size_t start = clampIndex(first, m_s.size());
    return CString(m_s.substr(start, count < 0 ? 0 : static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return CString(m_s.substr(0, clampIndex(count, m_s.size())));
}

CString CString::Right(int count) const
{
    const size_t n = clampIndex(count, m_s.size());
    return CString(m_s.substr(m_s.size() - n));
}

CString CString::SpanIncluding(const char* charSet) const
{
    // When no byte stops the span, n is npos and substr takes the whole text.
    const size_t n = m_s.find_first_not_of(charSet ? charSet : "");
    return CString(m_s.substr(0, n));
}

CString CString::SpanExcluding(const char* charSet) const
{
    const size_t n = m_s.find_first_of(charSet ? charSet : "");
    return CString(m_s.substr(0, n));
}

// The caller passes the same start variable from call to call until it becomes -1. Runs of
// separators are skipped, so no empty token comes back: "a,,b" with "," gives "a" and start 2,
// then "b" and start 5, then empty text and -1.
CString CString::Tokenize(const char* tokens, int& start) const
{
    const std::string_view set(tokens ? tokens : "");
    if (start < 0 || static_cast<size_t>(start) >= m_s.size()) {
        start = -1;
        return CString();
    }
    const size_t from = m_s.find_first_not_of(set, static_cast<size_t>(start));
    if (from == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t to = m_s.find_first_of(set, from);
    if (to == std::string::npos) {
        to = m_s.size();
    }
    start = static_cast<int>(std::min(to + 1, m_s.size() + 1));
    return CString(m_s.substr(from, to - from));
}

int CString::Find(char ch, int start) const
{
    // A start equal to the size is allowed; an empty search text is found there, anything else is
    // absent.
    if (start < 0 || static_cast<size_t>(start) > m_s.size()) {
        return -1;
    }
    const size_t at = m_s.find(ch, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(const char* sub, int start) const
{
    if (start < 0 || static_cast<size_t>(start) > m_s.size()) {
        return -1;
    }
    const size_t at = m_s.find(sub ? sub : "", static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const
{
    const size_t at = m_s.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(const char* charSet) const
{
    const size_t at = m_s.find_first_of(charSet ? charSet : "");
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::MakeUpper()
{
    // A case change can alter the number of bytes, so the text is rebuilt and not edited in place;
    // earlier buffer pointers and byte positions no longer hold.
    m_s = toQString().toUpper().toStdString();
    return *this;
}

CString& CString::MakeLower()
{
    m_s = toQString().toLower().toStdString();
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverse characters, not bytes, so multi-byte characters stay intact.
    const QString q = toQString();
    QString r;
    r.reserve(q.size());
    for (qsizetype i = q.size(); i > 0;) {
        --i;
        // A character outside the basic plane takes two QString units, which must keep their
        // high-low order; the extra decrement steps over the pair.
        if (i > 0 && q[i].isLowSurrogate() && q[i - 1].isHighSurrogate()) {
            r += q[i - 1];
            r += q[i];
            --i;
        } else {
            r += q[i];
        }
    }
    m_s = r.toStdString();
    return *this;
}

CString& CString::Trim()
{
    // Trimming the right end first leaves fewer bytes to move when the left end is erased.
    return TrimRight().TrimLeft();
}

CString& CString::Trim(char target)
{
    return TrimRight(target).TrimLeft(target);
}

CString& CString::Trim(const char* targets)
{
    return TrimRight(targets).TrimLeft(targets);
}

CString& CString::TrimLeft()
{
    const auto it = std::find_if(m_s.begin(), m_s.end(), [](char c) {
        // The cast is needed because isspace is undefined for negative values, which bytes of
        // multi-byte characters are where char is signed.
        return !std::isspace(static_cast<unsigned char>(c));
    });
    m_s.erase(m_s.begin(), it);
    return *this;
}

CString& CString::TrimLeft(char target)
{
    const size_t n = m_s.find_first_not_of(target);
    m_s.erase(0, n == std::string::npos ? m_s.size() : n);
    return *this;
}

CString& CString::TrimLeft(const char* targets)
{
    const size_t n = m_s.find_first_not_of(targets ? targets : "");
    m_s.erase(0, n == std::string::npos ? m_s.size() : n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_s.empty() && std::isspace(static_cast<unsigned char>(m_s.back()))) {
        m_s.pop_back();
    }
    return *this;
}

CString& CString::TrimRight(char target)
{
    const size_t n = m_s.find_last_not_of(target);
    // Text made up of the target alone has no last byte to keep, so everything is erased from 0.
    m_s.erase(n == std::string::npos ? 0 : n + 1);
    return *this;
}

CString& CString::TrimRight(const char* targets)
{
    const size_t n = m_s.find_last_not_of(targets ? targets : "");
    m_s.erase(n == std::string::npos ? 0 : n + 1);
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& c : m_s) {
        if (c == oldCh) {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    const std::string_view from(oldText ? oldText : "");
    const std::string_view to(newText ? newText : "");
    if (from.empty()) {
        return 0;
    }
    int count = 0;
    std::string out;
    size_t pos = 0;
    // The search goes on behind each match, so matches do not overlap and inserted text is not
    // searched again: replacing "aa" by "b" in "aaa" gives "ba" and a count of 1. The original
    // stays untouched during the loop, so both arguments may point into it.
    for (size_t at = m_s.find(from); at != std::string::npos; at = m_s.find(from, pos)) {
        out.append(m_s, pos, at - pos);
        out.append(to);
        pos = at + from.size();
        ++count;
    }
    if (count > 0) {
        out.append(m_s, pos, std::string::npos);
        m_s = std::move(out);
    }
    return count;
}

int CString::Remove(char ch)
{
    const size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), ch), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char ch)
{
    // A negative index inserts at the front, one beyond the end appends.
    m_s.insert(clampIndex(index, m_s.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    m_s.insert(clampIndex(index, m_s.size()), s ? s : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    const size_t at = clampIndex(index, m_s.size());
    if (count > 0) {
        // erase stops at the end of the text, so count may be larger than what is left.
        m_s.erase(at, static_cast<size_t>(count));
    }
    return GetLength();
}

void CString::Truncate(int newLength)
{
    m_s.resize(clampIndex(newLength, m_s.size()));
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatting into a separate string lets the arguments refer to this string's current text; if
    // formatting fails, nothing is appended.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_s += tail.m_s;
}

void CString::FormatV(const char* format, va_list args)
{
    // The measuring pass uses up an argument list, so it gets a copy and leaves args for the pass
    // that writes.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format ? format : "", copy);
    va_end(copy);
    if (needed < 0) {
        m_s.clear();
        return;
    }
    // The measured length leaves out the closing NUL, which vsnprintf still writes: "%d-%d" with
    // 12 and 345 needs 6 bytes, gets a buffer of 7 and is cut back to 6.
    std::string out(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format ? format : "", args);
    out.resize(static_cast<size_t>(needed));
    m_s = std::move(out);
}

bool CString::LoadString(unsigned int id)
{
    // The pointer is read once, so the null test and the call use the same loader even if another
    // is installed meanwhile.
    const StringLoader loader = g_loader.load();
    std::string text;
    if (loader != nullptr && loader(id, text)) {
        m_s = std::move(text);
        return true;
    }
    m_s.clear();
    return false;
}

void CString::SetStringLoader(StringLoader loader)
{
    g_loader.store(loader);
}

int CString::GetCharCount() const
{
    return Utf8CharCount(m_s);
}

CString& CString::TruncateChars(int maxChars)
{
    m_s.resize(Utf8PrefixBytes(m_s, maxChars));
    return *this;
}
