// The properties of a live plot pane: the library's look pages without those the pane sets itself (its
// time range, layout and legend follow the channel choices), and the pane's own y scale. Apply shows the
// edited look at once; OK does too and closes.
#pragma once

#include "PgScale.h"

#include <views/MPreviewSheet.h>

class CMyPlotControl;

class CMyPlotPropSheet : public MPreviewSheet
{
public:
    // Edits `copy`, a copy of the pane's definition.
    CMyPlotPropSheet(CMyPlotControl* control, DrawDef2D& copy);

    PgScale& ScalePage() { return m_scale; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CMyPlotControl* m_control;
    PgScale m_scale;
};
