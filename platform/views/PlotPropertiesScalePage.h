// The axis limits of the plot properties: a limit left empty is found from the data.
#pragma once

#include <framework/ui/windows/CPropertyPage.h>

class CDataExchange;
class DrawDef2D;

// A plot limit in an edit: empty stands for a limit found from the data (DrawDef2D::kAutomatic).
void DDX_PlotLimit(CDataExchange* pDX, int id, double& limit);

class PlotPropertiesScalePage : public CPropertyPage
{
public:
    explicit PlotPropertiesScalePage(DrawDef2D& def);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    DrawDef2D& m_def;
};
