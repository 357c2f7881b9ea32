// The framework's string: UTF-8 text with the members programs written for multi-byte MFC strings use.
// Indices and GetLength count bytes, as they did there; the *Chars helpers count characters (code points)
// for limits shown to users, and never split a code point.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

class QString;
class QByteArray;

using LPCTSTR = const char*;
using LPTSTR = char*;
using TCHAR = char;

class CString
{
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const char* s, int length) : m_s(s ? std::string(s, static_cast<size_t>(length)) : std::string()) {}
    CString(char ch, int repeat = 1) : m_s(static_cast<size_t>(repeat > 0 ? repeat : 0), ch) {}
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    CString(const QString& s);

    // Access
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }
    const char* GetString() const { return m_s.c_str(); }
    operator const char*() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }
    QString toQString() const;
    QByteArray toUtf8() const;
    static CString fromQString(const QString& s) { return CString(s); }

    // Buffer access for code that fills a string in place; ReleaseBuffer(-1) stops at the first NUL.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Assignment and concatenation
    CString& operator=(const char* s)
    {
        m_s = s ? s : "";
        return *this;
    }
    CString& operator=(char ch)
    {
        m_s.assign(1, ch);
        return *this;
    }
    CString& operator+=(const CString& s)
    {
        m_s += s.m_s;
        return *this;
    }
    CString& operator+=(const char* s)
    {
        if (s) {
            m_s += s;
        }
        return *this;
    }
    CString& operator+=(char ch)
    {
        m_s += ch;
        return *this;
    }
    void Append(const char* s) { *this += s; }
    void AppendChar(char ch) { m_s += ch; }

    // Comparison (Compare is byte order; CompareNoCase folds ASCII and, through Qt, other letters)
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    int Collate(const char* s) const;

    // Extraction (byte positions, clamped as MFC clamps them)
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* charSet) const;
    CString SpanExcluding(const char* charSet) const;
    CString Tokenize(const char* tokens, int& start) const;

    // Search: -1 when absent
    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* charSet) const;

    // Changes in place
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& Trim(char target);
    CString& Trim(const char* targets);
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(const char* targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(const char* targets);
    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, char ch);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);
    void Truncate(int newLength);

    // printf-style formatting; arguments are checked by the compiler.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

    // Loads a string resource; false (and an empty string) when the id has none.
    bool LoadString(unsigned int id);

    // Character (code point) counting for limits shown to users.
    int GetCharCount() const;
    // Keeps at most maxChars characters; never splits a code point.
    CString& TruncateChars(int maxChars);

    // The resource library installs the loader behind LoadString.
    using StringLoader = bool (*)(unsigned int id, std::string& out);
    static void SetStringLoader(StringLoader loader);

    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend auto operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_s); }

private:
    std::string m_s;
};

template <>
struct std::hash<CString>
{
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

// Number of bytes of the first maxChars characters of a UTF-8 text.
size_t Utf8PrefixBytes(std::string_view text, int maxChars);
// Number of characters (code points) of a UTF-8 text.
int Utf8CharCount(std::string_view text);
