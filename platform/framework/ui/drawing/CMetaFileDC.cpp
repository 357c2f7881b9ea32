/*
 * Records one drawing in two forms: a QPicture that the context paints on and an EmfRecorder
 * attached beside it. CreateEnhanced sets up both and keeps them in m_recording; CloseEnhanced
 * detaches them, works out the frame and packs the results into a CEnhMetaFile.
 */
#include <QtGui/QPicture>
#include <cmath>
#include <framework/ui/drawing/CMetaFileDC.h>
#include <framework/ui/drawing/DCImpl.h>
#include <framework/ui/drawing/EmfRecorder.h>

struct CMetaFileDC::Recording
{
    QPicture picture;
    std::unique_ptr<EmfRecorder> emf;
    CString fileName;
    std::optional<CRect> frame;
    QString description;
    DeviceMetrics reference;
};

CMetaFileDC::CMetaFileDC() = default;

CMetaFileDC::~CMetaFileDC()
{
    // Drawing that was never closed is dropped, as a metafile context deleted without closing.
    impl().emf = nullptr;
    // The picture belongs to m_recording, which is destroyed before the CDC base, so the context
    // must finish with it here.
    impl().end();
}

BOOL CMetaFileDC::CreateEnhanced(CDC* refDC, const char* fileName, const RECT* bounds,
                                 const char* description)
{
    if (m_recording || IsValid())
        return false;
    auto recording = std::make_unique<Recording>();
    recording->reference = refDC ? refDC->GetMetrics() : DeviceMetrics::Raster(1920, 1080);
    recording->fileName = fileName ? fileName : "";
    if (bounds)
        recording->frame = CRect(*bounds);
    if (description)
        recording->description = QString::fromUtf8(description);
    recording->emf = std::make_unique<EmfRecorder>(recording->reference);
    SetMetrics(recording->reference);
    if (!CreateForDevice(&recording->picture))
        return false;
    impl().emf = recording->emf.get();
    // Stored only after the device was accepted; on failure m_recording stays empty and
    // CloseEnhanced returns null.
    m_recording = std::move(recording);
    return true;
}

HENHMETAFILE CMetaFileDC::CloseEnhanced()
{
    if (!m_recording)
        return nullptr;
    // Taking the recording into a local empties the member, so a second close returns null, and
    // frees it on every return path.
    auto recording = std::move(m_recording);
    impl().emf = nullptr;
    DeleteDC();

    const DeviceMetrics& ref = recording->reference;
    const QRect drawn = recording->emf->bounds();
    CRect pictureFrame;
    CRect frame;
    if (recording->frame) {
        frame = *recording->frame;
        frame.NormalizeRect();
        // Converts 0.01 mm to pixels with 2540 units to the inch: 21000 at 96 dpi gives 793.7,
        // rounded to 794.
        auto px = [](int himetric, int dpi) {
            return static_cast<int>(std::lround(himetric * dpi / 2540.0));
        };
        pictureFrame = CRect(px(frame.left, ref.dpiX), px(frame.top, ref.dpiY), px(frame.right, ref.dpiX),
                             px(frame.bottom, ref.dpiY));
    } else if (!drawn.isNull()) {
        // QRect's right and bottom are the last pixels inside, so one is added: columns 0 to 99
        // give a right edge of 100, which is 2646 in 0.01 mm at 96 dpi.
        pictureFrame = CRect(drawn.left(), drawn.top(), drawn.right() + 1, drawn.bottom() + 1);
        auto himetric = [](int px, int dpi) { return static_cast<int>(std::lround(px * 2540.0 / dpi)); };
        frame = CRect(himetric(pictureFrame.left, ref.dpiX), himetric(pictureFrame.top, ref.dpiY),
                      himetric(pictureFrame.right, ref.dpiX), himetric(pictureFrame.bottom, ref.dpiY));
    }
    // Built from two corners so that right() and bottom() return the frame's own edges, not one
    // less.
    const QRect headerFrame(QPoint(frame.left, frame.top), QPoint(frame.right, frame.bottom));
    QByteArray bits =
        recording->emf->finish(frame.IsRectNull() ? nullptr : &headerFrame, recording->description);
    recording->picture.setBoundingRect(
        QRect(pictureFrame.left, pictureFrame.top, pictureFrame.Width(), pictureFrame.Height()));
    auto* result = new CEnhMetaFile(recording->picture, pictureFrame, std::move(bits), frame, ref);
    // A failed write gives up the whole result, not just the file.
    if (!recording->fileName.IsEmpty() && !result->Save(recording->fileName)) {
        delete result;
        return nullptr;
    }
    return result;
}
