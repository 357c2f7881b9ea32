// Records drawing for later playback and export. Everything drawn goes into a picture (played back by
// PlayMetaFile) and, record by record, into an enhanced metafile image of the same drawing.
#pragma once

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CEnhMetaFile.h>

class CMetaFileDC : public CDC
{
public:
    CMetaFileDC();
    ~CMetaFileDC() override;

    // refDC: the device the drawing is meant for (resolution, size, kind; a 96-dpi screen when null).
    // bounds: the frame in 0.01 mm, or null for the extent of what is drawn. fileName: where CloseEnhanced
    // also writes the metafile, or null. description: a text kept in the header.
    BOOL CreateEnhanced(CDC* refDC, const char* fileName, const RECT* bounds, const char* description);
    // Ends recording; the caller owns the result (DeleteEnhMetaFile). Null when nothing was being
    // recorded or the file could not be written.
    HENHMETAFILE CloseEnhanced();

private:
    struct Recording;
    std::unique_ptr<Recording> m_recording;
};
