// Clipboard formats by name, and the MIME types they travel as between programs. A format registered
// by name becomes "application/x-kestrawn-" followed by the name with letters and digits kept, spaces
// as "-" and every other byte as "_" and two hex digits, so any program that registers the same name
// finds the same data. Text, file lists, enhanced metafiles and bitmaps travel as the MIME types other
// programs read.
#pragma once

#include <QtCore/QStringList>
#include <framework/core/CString.h>
#include <framework/ui/clipboard/OleTypes.h>

namespace kw::clipboard {

CString FormatName(CLIPFORMAT format);
// The MIME types a format is offered as, the preferred first; none for formats that exist only on
// Windows (CF_METAFILEPICT).
QStringList MimeTypesOf(CLIPFORMAT format);
// The format a MIME type carries; 0 unless it is a standard one or a name this process registered.
CLIPFORMAT FormatOfMimeType(const QString& mimeType);
// The MIME type of a registered name, and back (an empty name for a type that is not one of ours).
QString MimeTypeOfName(const CString& name);
CString NameOfMimeType(const QString& mimeType);

inline const QString kTextMime = QStringLiteral("text/plain;charset=utf-8");
inline const QString kPlainTextMime = QStringLiteral("text/plain");
inline const QString kUriListMime = QStringLiteral("text/uri-list");
inline const QString kEmfMime = QStringLiteral("image/x-emf");
inline const QString kSvgMime = QStringLiteral("image/svg+xml");
inline const QString kPngMime = QStringLiteral("image/png");

} // namespace kw::clipboard
