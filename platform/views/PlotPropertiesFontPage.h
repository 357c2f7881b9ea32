// The fonts of the plot (title, axes, legend): face, size in points, bold and italic. The list
// chooses the font the fields below show.
#pragma once

#include "PlotPropertiesEntryPage.h"

class DrawDef2D;

class PlotPropertiesFontPage : public PlotPropertiesEntryPage
{
public:
    explicit PlotPropertiesFontPage(DrawDef2D& def);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
