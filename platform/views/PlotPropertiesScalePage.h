// The axis limits of the plot properties: a limit left empty is found from the data.
#pragma once

#include <framework/ui/windows/CPropertyPage.h>

class DrawDef2D;

class PlotPropertiesScalePage : public CPropertyPage
{
public:
    explicit PlotPropertiesScalePage(DrawDef2D& def);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    DrawDef2D& m_def;
};
