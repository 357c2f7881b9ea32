// The annotations drawn on the generated pages.
#include "CRptDoc.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CMetaFileDC.h>
#include <views/MDC.h>

// Keeps one annotation list per generated page and can draw those lists into the pages' metafiles.
// Lists and pages match by index, and EnsureAnnotationPages brings their counts into line.
// BurnAnnotations replays each annotated page into a new metafile, draws on top of it and finally
// drops all lists, so a second call adds nothing twice.
bool CRptDoc::HasAnnotations() const
{
    return std::any_of(m_annotations.begin(), m_annotations.end(), [](const AnnotateObjs& page) { return !page.empty(); });
}

void CRptDoc::EnsureAnnotationPages()
{
    if (int(m_annotations.size()) == NumPages())
        return;
    // Clearing first matters, because resize alone would keep old annotations on the first pages.
    // With 3 lists and 5 pages the result is 5 empty lists.
    m_annotations.clear();
    m_annotations.resize(size_t(NumPages()));
}

void CRptDoc::BurnAnnotations()
{
    const QSize size = m_method.GetPageSize();
    const CRect pageRect(0, 0, size.width(), size.height());
    for (int page = 0; page < NumPages() && page < int(m_annotations.size()); ++page) {
        if (m_annotations[size_t(page)].empty())
            continue;
        HENHMETAFILE original = m_generator.GetPage(page);
        CDC reference;
        reference.SetMetrics(original->GetReference());
        CMetaFileDC dc;
        if (!dc.CreateEnhanced(&reference, nullptr, &original->GetFrame(), "Report page"))
            continue;
        // Page units, y down from the page's top: the page's world is then the report view's.
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(size.width(), size.height());
        dc.SetViewportExt(original->GetReference().width, original->GetReference().height);
        dc.PlayMetaFile(original, &pageRect);
        MDC mdc(&dc, pageRect, WorldRect{0.0, double(size.height()), double(size.width()), 0.0});
        m_annotations[size_t(page)].Draw(mdc);
        if (HENHMETAFILE burnt = dc.CloseEnhanced())
            m_generator.ReplacePage(page, burnt);
    }
    DeleteAnnotations();
}
