// The fonts of the plot (title, axes, legend): face, size in points, bold and italic. The list
// chooses the font the fields below show.
#pragma once

#include <framework/ui/windows/CPropertyPage.h>

class DrawDef2D;

class PlotPropertiesFontPage : public CPropertyPage
{
public:
    explicit PlotPropertiesFontPage(DrawDef2D& def);

    int GetCurrentEntry() const { return m_current; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelectEntry();
    DECLARE_MESSAGE_MAP()

private:
    DrawDef2D& m_def;
    int m_current = 0;
};
