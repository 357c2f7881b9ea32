/*
 * Converts clipboard and drag data between storage media and MIME bytes. Outgoing data goes
 * through MediumToMime, which picks a converter by the medium's tymed and then by format or MIME
 * type; incoming data goes through MimeToGlobal, which builds a new block. Text and file lists are
 * translated in both directions, and other block data passes through as plain bytes. An empty
 * array or a null handle stands for a conversion that could not be made.
 */
#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgGenerator>
#include <cstring>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <framework/ui/clipboard/DropFiles.h>
#include <framework/ui/clipboard/MimeConversion.h>
#include <framework/ui/drawing/CBitmap.h>
#include <framework/ui/drawing/CEnhMetaFile.h>

void ReleaseStgMedium(STGMEDIUM* medium)
{
    if (medium == nullptr)
        return;
    // All three members are released whatever tymed says, so a member the medium does not own has
    // to be null.
    GlobalFree(medium->hGlobal);
    DeleteEnhMetaFile(medium->hEnhMetaFile);
    delete medium->hBitmap;
    *medium = STGMEDIUM{};
}

namespace kw::clipboard {

namespace {

QByteArray blockBytes(HGLOBAL block)
{
    const auto* data = static_cast<const char*>(GlobalLock(block));
    QByteArray bytes(data, static_cast<qsizetype>(GlobalSize(block)));
    GlobalUnlock(block);
    return bytes;
}

// Text up to the first NUL: a block may be longer than its text.
QString blockText(CLIPFORMAT format, const QByteArray& bytes)
{
    // The bytes are copied into a string of their own, which gives the units proper alignment; an
    // odd last byte is dropped. Without a NUL, find answers npos and substr keeps the whole text.
    if (format == CF_UNICODETEXT) {
        std::u16string text(static_cast<size_t>(bytes.size()) / 2, u'\0');
        std::memcpy(text.data(), bytes.constData(), text.size() * 2);
        return QString::fromStdU16String(text.substr(0, text.find(u'\0')));
    }
    return QString::fromUtf8(bytes.constData(),
                             static_cast<qsizetype>(qstrnlen(bytes.constData(), bytes.size())));
}

QByteArray uriList(HGLOBAL block)
{
    QByteArray list;
    for (const CString& path : ReadDropFiles(block))
        list += QUrl::fromLocalFile(path.toQString()).toEncoded() + "\r\n";
    return list;
}

QByteArray svgOf(const CEnhMetaFile& metaFile)
{
    const CRect& f = metaFile.GetPictureFrame();
    const QSize size(f.Width(), f.Height());
    if (size.isEmpty())
        return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // The size and view box are equal, so one drawing unit is one unit of the picture frame.
    // QSvgGenerator takes these settings before painting begins, not during it.
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(metaFile.GetReference().dpiX);
    QPainter painter;
    if (!painter.begin(&svg))
        return {};
    metaFile.PlayInto(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    // The generator completes the document when painting ends, so the buffer must not be read
    // earlier.
    painter.end();
    return buffer.data();
}

QByteArray pngOf(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? buffer.data() : QByteArray();
}

HGLOBAL textBlock(CLIPFORMAT format, const QString& text)
{
    if (format == CF_UNICODETEXT) {
        const std::u16string wide = text.toStdU16String();
        // The extra unit copies the string's own terminator: "ab" makes a block of 6 bytes. Empty
        // text still gives a block, holding just the NUL.
        return GlobalFromBytes(wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
    }
    const QByteArray utf8 = text.toUtf8();
    return GlobalFromBytes(utf8.constData(), static_cast<size_t>(utf8.size()) + 1);
}

} // namespace

QByteArray MediumToMime(CLIPFORMAT format, const STGMEDIUM& medium, const QString& mimeType)
{
    switch (medium.tymed) {
    case TYMED_HGLOBAL:
        if (medium.hGlobal == nullptr)
            return {};
        // Both text formats leave as UTF-8, whatever the width of the block.
        if (format == CF_TEXT || format == CF_UNICODETEXT)
            return blockText(format, blockBytes(medium.hGlobal)).toUtf8();
        if (format == CF_HDROP)
            return uriList(medium.hGlobal);
        return blockBytes(medium.hGlobal);
    case TYMED_ENHMF:
        if (medium.hEnhMetaFile == nullptr)
            return {};
        // An SVG is drawn anew from the metafile; any other type asked for gets the metafile's own
        // bits.
        return mimeType == kSvgMime ? svgOf(*medium.hEnhMetaFile) : medium.hEnhMetaFile->GetBits();
    case TYMED_GDI:
        if (medium.hBitmap == nullptr || medium.hBitmap->GetImage() == nullptr)
            return {};
        return pngOf(*medium.hBitmap->GetImage());
    default:
        return {};
    }
}

HGLOBAL MimeToGlobal(CLIPFORMAT format, const QMimeData& mime)
{
    if (format == CF_TEXT || format == CF_UNICODETEXT)
        return mime.hasText() || mime.hasFormat(kTextMime)
                   ? textBlock(format, mime.hasText() ? mime.text() : QString::fromUtf8(mime.data(kTextMime)))
                   : nullptr;
    if (format == CF_HDROP) {
        std::vector<CString> paths;
        for (const QUrl& url : mime.urls())
            if (url.isLocalFile())
                paths.emplace_back(url.toLocalFile());
        // When no URL is a local file the list is empty, and BuildDropFiles answers null just as
        // for a format that is not offered.
        return BuildDropFiles(paths);
    }
    const QString name = MimeTypeOfName(FormatName(format));
    if (FormatName(format).IsEmpty() || !mime.hasFormat(name))
        return nullptr;
    // No bytes is a render that failed (or a program offering a type it cannot give): nothing to read.
    const QByteArray bytes = mime.data(name);
    if (bytes.isEmpty())
        return nullptr;
    return GlobalFromBytes(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace kw::clipboard
