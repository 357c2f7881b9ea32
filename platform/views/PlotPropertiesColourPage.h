// The colours of the plot: the curve pens, the fixed pens (axes, baselines, drop lines, highlighted
// curve) with their widths and line styles, and the plain colours (background, markers, events,
// components, highlight). The list chooses the entry the fields below show.
#pragma once

#include "DrawDef2D.h"

#include <framework/ui/windows/CPropertyPage.h>

class PlotPropertiesColourPage : public CPropertyPage
{
public:
    explicit PlotPropertiesColourPage(DrawDef2D& def);

    static int EntryCount();
    // The entry the fields show (an index into the list).
    int GetCurrentEntry() const { return m_current; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelectEntry();
    DECLARE_MESSAGE_MAP()

private:
    bool isPen(int entry) const;
    PlotPen get(int entry) const;
    void set(int entry, const PlotPen& pen);

    DrawDef2D& m_def;
    int m_current = 0;
};
