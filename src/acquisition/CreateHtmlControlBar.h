// Makes an instrument panel bar: the bar docked in the frame, its panel window and the panel's thread.
#pragma once

#include "MHtmlThread.h"

#include <QString>
#include <framework/ui/drawing/Geometry.h>

class CFrameWnd;
class MHtmlBar;

struct HtmlPanelSpec
{
    CString title;                  // the instrument's name: the bar's caption
    QString pageAddress;            // an installed panel page
    CSize size;                     // the panel's size
    MHtmlThread::Settings settings; // what the panel's thread needs, copied in before it starts
};

// False when the bar or its panel cannot be made; the bar's window is then gone again.
bool CreateHtmlControlBar(MHtmlBar& bar, CFrameWnd& frame, DWORD barStyle, UINT id,
                          const HtmlPanelSpec& spec);
