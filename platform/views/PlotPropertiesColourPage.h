// The colours of the plot: the curve pens, the fixed pens (axes, baselines, drop lines, highlighted
// curve) with their widths and line styles, and the plain colours (background, markers, events,
// components, highlight). The list chooses the entry the fields below show.
#pragma once

#include "DrawDef2D.h"
#include "PlotPropertiesEntryPage.h"

class PlotPropertiesColourPage : public PlotPropertiesEntryPage
{
public:
    explicit PlotPropertiesColourPage(DrawDef2D& def);

    static int EntryCount();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    bool isPen(int entry) const;
    PlotPen get(int entry) const;
    void set(int entry, const PlotPen& pen);
};
