// A recorded drawing: the picture that plays it back into any device context, and the same drawing as
// enhanced metafile bytes for export. Handles are owned by the caller: DeleteEnhMetaFile releases one.
#pragma once

#include <QtCore/QByteArray>
#include <framework/core/CString.h>
#include <framework/ui/drawing/CGdiObject.h>
#include <framework/ui/drawing/DeviceMetrics.h>
#include <memory>

class QPainter;
class QPicture;
class QRectF;

class CEnhMetaFile
{
public:
    CEnhMetaFile(const QPicture& picture, const CRect& pictureFrame, QByteArray emf,
                 const CRect& frameHimetric, const DeviceMetrics& reference);
    ~CEnhMetaFile();
    CEnhMetaFile(const CEnhMetaFile& other);
    CEnhMetaFile& operator=(const CEnhMetaFile&) = delete;

    const QPicture& GetPicture() const { return *m_picture; }
    // The part of the reference device that the frame covers, in its pixels.
    const CRect& GetPictureFrame() const { return m_pictureFrame; }
    // The frame in 0.01 mm, as the file header keeps it.
    const CRect& GetFrame() const { return m_frame; }
    const DeviceMetrics& GetReference() const { return m_reference; }
    // The enhanced metafile as a file holds it.
    const QByteArray& GetBits() const { return m_emf; }
    // Plays the drawing so that its frame fills target (in the painter's current coordinates).
    void PlayInto(QPainter& painter, const QRectF& target) const;
    // Writes the enhanced metafile; false with nothing left behind when the file cannot be written.
    bool Save(const CString& path) const;

private:
    std::unique_ptr<QPicture> m_picture;
    CRect m_pictureFrame;
    QByteArray m_emf;
    CRect m_frame;
    DeviceMetrics m_reference;
};

using HENHMETAFILE = CEnhMetaFile*;

BOOL DeleteEnhMetaFile(HENHMETAFILE metaFile);
// A copy of the metafile; written to fileName too when that is given (null when writing fails).
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metaFile, const char* fileName);
// Copies up to size bytes of the file image into buffer; answers the full size when buffer is null.
unsigned GetEnhMetaFileBits(HENHMETAFILE metaFile, unsigned size, BYTE* buffer);
