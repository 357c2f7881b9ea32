/*
 * Reads lines from a file and hands them out as UTF-8. The first ReadString after Open looks for a
 * byte-order mark, and that decides the path: UTF-16 text is decoded into memory and cut up there,
 * anything else is read from the device line by line.
 */
#include "CStdioFile.h"

#include "Exceptions.h"
#include "TextDecoding.h"

#include <QFileDevice>

namespace {

std::string_view withoutLineEnd(std::string_view line)
{
    // The "\n" has to go first, because only then is the "\r" of a "\r\n" pair the last character.
    if (!line.empty() && line.back() == '\n') {
        line.remove_suffix(1);
    }
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

CStdioFile::CStdioFile(const char* lpszFileName, unsigned int nOpenFlags)
{
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        throw error;
    }
}

BOOL CStdioFile::Open(const char* lpszFileName, unsigned int nOpenFlags, CFileException* pError)
{
    // The object can be opened again, so what was learnt about the previous file must be dropped
    // before the next read.
    m_utf16Text.reset();
    m_utf16Pos = 0;
    m_sniffed = false;
    return CFile::Open(lpszFileName, nOpenFlags, pError);
}

void CStdioFile::sniffEncoding()
{
    m_sniffed = true;
    QFileDevice& file = device();
    // A mark counts only at the very start; if the first read begins elsewhere, the bytes there
    // are ordinary text.
    if (file.pos() != 0) {
        return;
    }
    // Peeking leaves the position alone, so a file without a mark loses nothing from its first
    // line.
    const QByteArray head = file.peek(3);
    if (head.startsWith("\xEF\xBB\xBF")) {
        file.seek(3);
        return;
    }
    const char* encoding = head.startsWith("\xFF\xFE")   ? "UTF-16LE"
                           : head.startsWith("\xFE\xFF") ? "UTF-16BE"
                                                         : nullptr;
    if (encoding == nullptr) {
        return;
    }
    file.seek(2);
    const QByteArray rest = file.readAll();
    m_utf16Text =
        kw::text::ToUtf8(std::string_view(rest.constData(), static_cast<size_t>(rest.size())), encoding);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    if (!m_sniffed) {
        sniffEncoding();
    }
    if (m_utf16Text) {
        if (m_utf16Pos >= m_utf16Text->size()) {
            return FALSE;
        }
        const size_t newline = m_utf16Text->find('\n', m_utf16Pos);
        // The end includes the newline: in "ab\ncd" the first line spans bytes 0 to 3 and the next
        // starts at 3. A last line without a newline runs to the end of the text.
        const size_t next = newline == std::string::npos ? m_utf16Text->size() : newline + 1;
        const std::string_view line(m_utf16Text->data() + m_utf16Pos, next - m_utf16Pos);
        m_utf16Pos = next;
        rString = CString(std::string(withoutLineEnd(line)));
        return TRUE;
    }
    QFileDevice& file = device();
    if (file.atEnd()) {
        return FALSE;
    }
    const QByteArray bytes = file.readLine();
    const std::string_view line =
        withoutLineEnd(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    rString = CString(kw::text::LegacyToUtf8(line));
    return TRUE;
}

void CStdioFile::WriteString(const char* lpsz)
{
    if (lpsz != nullptr) {
        Write(lpsz, static_cast<unsigned int>(std::char_traits<char>::length(lpsz)));
    }
}
