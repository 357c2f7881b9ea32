/*
 * Plays a recorded drawing back through a painter and hands out its enhanced metafile bytes as a
 * file, a memory copy or a duplicate handle. The two forms are stored side by side and used
 * separately: playback reads the picture and its pixel frame, while export reads the byte array.
 * The free functions wrap the class for callers that hold handles, and they answer a null handle
 * with false, null or zero.
 */
#include <QtCore/QSaveFile>
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <cstring>
#include <framework/ui/drawing/CEnhMetaFile.h>

CEnhMetaFile::CEnhMetaFile(const QPicture& picture, const CRect& pictureFrame, QByteArray emf,
                           const CRect& frameHimetric, const DeviceMetrics& reference)
    : m_picture(std::make_unique<QPicture>(picture)), m_pictureFrame(pictureFrame), m_emf(std::move(emf)),
      m_frame(frameHimetric), m_reference(reference)
{
}

CEnhMetaFile::~CEnhMetaFile() = default;

// Gives the copy a QPicture object of its own, so either handle can be deleted first.
CEnhMetaFile::CEnhMetaFile(const CEnhMetaFile& other)
    : m_picture(std::make_unique<QPicture>(*other.m_picture)), m_pictureFrame(other.m_pictureFrame),
      m_emf(other.m_emf), m_frame(other.m_frame), m_reference(other.m_reference)
{
}

void CEnhMetaFile::PlayInto(QPainter& painter, const QRectF& target) const
{
    // An empty frame would divide by zero in the scale below, and the resolution ratio needs a
    // device.
    if (m_pictureFrame.IsRectEmpty() || !painter.device())
        return;
    // Playing a picture scales it by the device's resolution over the picture's own; take that out so
    // the frame lands exactly on target.
    const double dpiX = double(painter.device()->logicalDpiX()) / m_picture->logicalDpiX();
    const double dpiY = double(painter.device()->logicalDpiY()) / m_picture->logicalDpiY();
    painter.save();
    painter.translate(target.topLeft());
    // Example with dpiX 2, frame left 10, width 200, target width 100: the scale is 0.25. Picture
    // x 210 plays at 420, shifts by -20 to 400 and lands at 100, the target's right edge.
    painter.scale(target.width() / m_pictureFrame.Width() / dpiX,
                  target.height() / m_pictureFrame.Height() / dpiY);
    painter.translate(-m_pictureFrame.left * dpiX, -m_pictureFrame.top * dpiY);
    painter.drawPicture(0, 0, *m_picture);
    painter.restore();
}

bool CEnhMetaFile::Save(const CString& path) const
{
    // QSaveFile writes to a temporary file, so an existing file at path survives until commit
    // succeeds.
    QSaveFile file(path.toQString());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(m_emf) != m_emf.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metaFile)
{
    if (!metaFile)
        return false;
    delete metaFile;
    return true;
}

HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metaFile, const char* fileName)
{
    if (!metaFile)
        return nullptr;
    // Saving comes before the copy is allocated, so a failed write leaves nothing to free.
    if (fileName && *fileName && !metaFile->Save(CString(fileName)))
        return nullptr;
    return new CEnhMetaFile(*metaFile);
}

unsigned GetEnhMetaFileBits(HENHMETAFILE metaFile, unsigned size, BYTE* buffer)
{
    if (!metaFile)
        return 0;
    const QByteArray& bits = metaFile->GetBits();
    if (!buffer)
        return static_cast<unsigned>(bits.size());
    const unsigned n = std::min<unsigned>(size, static_cast<unsigned>(bits.size()));
    std::memcpy(buffer, bits.constData(), n);
    return n;
}
