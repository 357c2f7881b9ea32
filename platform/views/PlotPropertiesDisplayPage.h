// How the plot lays out its curves (overlaid or stacked) and whether it shows the legend and labels
// the curves.
#pragma once

#include <framework/ui/windows/CPropertyPage.h>

class DrawDef2D;

class PlotPropertiesDisplayPage : public CPropertyPage
{
public:
    explicit PlotPropertiesDisplayPage(DrawDef2D& def);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    DrawDef2D& m_def;
};
