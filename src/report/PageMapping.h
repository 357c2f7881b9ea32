// How the page editor maps the report method's page (thousandths of an inch, y down from the page's top)
// onto its window: one page width fills the client width at zoom 1.0, the same scale both ways unless an
// extent reaches the 32760 limit. Device points here are relative to the page's top left, not to the
// scrolled window, so that an edit and its undo agree wherever the view was scrolled.
#pragma once

#include <framework/ui/drawing/Geometry.h>

class PageMapping
{
public:
    static constexpr int kMaxExtent = 32760;

    PageMapping() = default;
    PageMapping(int pageWidth, double zoom, int clientWidth, int clientHeight);

    CSize WindowExtent() const { return {m_windowX, m_windowY}; }
    CSize ViewportExtent() const { return {m_viewX, m_viewY}; }

    CPoint ToDevice(CPoint logical) const;
    CPoint ToLogical(CPoint device) const;
    CRect ToDevice(const CRect& logical) const;
    CRect ToLogical(const CRect& device) const;
    CSize ToLogical(CSize device) const;
    CSize ToDevice(CSize logical) const;

private:
    int m_windowX = 1;
    int m_windowY = 1;
    int m_viewX = 1;
    int m_viewY = 1;
};
