// A page of a plot-properties sheet that edits the definition its sheet previews.
#pragma once

#include <base/ui/MPropertyPage.h>

class DrawDef2D;

class MPreviewPage : public MPropertyPage
{
    DECLARE_DYNAMIC(MPreviewPage)
public:
    MPreviewPage(UINT nIDTemplate, DrawDef2D& def, int previewMode);

    DrawDef2D& Definition() const { return m_def; }
    int PreviewMode() const { return m_previewMode; }

private:
    DrawDef2D& m_def;
    int m_previewMode;
};
