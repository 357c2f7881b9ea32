/*
 * Reads clipboard or drag data by translating between clipboard format numbers and MIME types. A
 * source is attached first; formats are then tested and fetched one by one, or listed by
 * BeginEnumFormats followed by repeated GetNextFormat calls. The source is only borrowed, through
 * a QPointer, so once Qt deletes it the data readers answer as if nothing were offered.
 */
#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <algorithm>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/CSharedFile.h>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <framework/ui/clipboard/MimeConversion.h>

BOOL COleDataObject::AttachClipboard()
{
    Attach(QGuiApplication::clipboard()->mimeData());
    return Mime() != nullptr && !Mime()->formats().isEmpty();
}

void COleDataObject::Attach(const QMimeData* mime)
{
    m_mime = mime;
    // The format list describes the previous source, so it must not outlive the change.
    m_formats.clear();
    m_nextFormat = 0;
}

void COleDataObject::Release()
{
    Attach(nullptr);
}

const QMimeData* COleDataObject::Mime() const
{
    return m_mime.data();
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat, LPFORMATETC) const
{
    const QMimeData* mime = Mime();
    if (mime == nullptr)
        return FALSE;
    const QStringList types = kw::clipboard::MimeTypesOf(cfFormat);
    // A format may stand for several MIME types; one of them on offer is enough.
    return std::any_of(types.begin(), types.end(), [&](const QString& t) { return mime->hasFormat(t); });
}

HGLOBAL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const
{
    if (!IsDataAvailable(cfFormat, lpFormatEtc))
        return nullptr;
    return kw::clipboard::MimeToGlobal(cfFormat, *Mime());
}

std::unique_ptr<CMemFile> COleDataObject::GetFileData(CLIPFORMAT cfFormat, LPFORMATETC lpFormatEtc) const
{
    HGLOBAL block = GetGlobalData(cfFormat, lpFormatEtc);
    if (block == nullptr)
        return nullptr;
    auto file = std::make_unique<CSharedFile>();
    file->SetHandle(block, false);
    GlobalFree(block);
    return file;
}

void COleDataObject::BeginEnumFormats()
{
    m_formats.clear();
    m_nextFormat = 0;
    const QMimeData* mime = Mime();
    if (mime == nullptr)
        return;
    for (const QString& type : mime->formats()) {
        const CLIPFORMAT format = kw::clipboard::FormatOfMimeType(type);
        // Several MIME types may lead to the same format, which is listed once, at its first
        // place. Types that map to 0 are skipped.
        if (format != 0 && std::find(m_formats.begin(), m_formats.end(), format) == m_formats.end())
            m_formats.push_back(format);
    }
}

BOOL COleDataObject::GetNextFormat(LPFORMATETC lpFormatEtc)
{
    // Also FALSE when BeginEnumFormats has not run since the last Attach, because the list is then
    // empty.
    if (m_nextFormat >= m_formats.size())
        return FALSE;
    *lpFormatEtc = FORMATETC{};
    lpFormatEtc->cfFormat = m_formats[m_nextFormat++];
    lpFormatEtc->tymed = lpFormatEtc->cfFormat == CF_ENHMETAFILE ? TYMED_ENHMF
                         : lpFormatEtc->cfFormat == CF_BITMAP    ? TYMED_GDI
                                                                 : TYMED_HGLOBAL;
    return TRUE;
}
