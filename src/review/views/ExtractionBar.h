// The review window's extraction bar: the wavelength or mass at which a channel is taken from the
// current 3D data. It shows only while 3D data or spectral results are loaded.
#pragma once

#include <base/ui/MDialogBar.h>

class ReviewDoc;

class ExtractionBar : public MDialogBar
{
    DECLARE_DYNAMIC(ExtractionBar)
public:
    ExtractionBar();
    ~ExtractionBar() override;

    void SetDocument(ReviewDoc* doc) { m_pDoc = doc; }
    ReviewDoc* GetDocument() const { return m_pDoc; }

private:
    ReviewDoc* m_pDoc = nullptr;
};
