// Between the media of a data source or receiver and the MIME bytes that travel between programs.
#pragma once

#include <QtCore/QByteArray>
#include <framework/ui/clipboard/OleTypes.h>

class QMimeData;
class QString;

namespace kw::clipboard {

// The bytes of mimeType for data of the format held in the medium; empty when the medium does not
// hold what the type needs.
QByteArray MediumToMime(CLIPFORMAT format, const STGMEDIUM& medium, const QString& mimeType);

// The data of the format offered by mime, as a block the caller owns: text NUL-terminated (UTF-8 for
// CF_TEXT, UTF-16 for CF_UNICODETEXT), file lists as DROPFILES of local files only, registered
// formats as their bytes. Null when mime does not offer the format as a block.
HGLOBAL MimeToGlobal(CLIPFORMAT format, const QMimeData& mime);

} // namespace kw::clipboard
