// How the run-samples frame's dialog bars are made: each bar's create operation names its template,
// style, id and caption here, so that they are all made the same way.
#pragma once

#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/WinTypes.h>

class CControlBar;
class CWnd;
class CFrameWnd;
class MDialogBar;

struct RunSamplesBarSpec
{
    UINT templateId;
    DWORD style;
    UINT id;
    // The caption the bar lists under; 0 keeps the template's.
    UINT captionId;
};

// Creates the bar on the frame and gives it its caption; FALSE when the bar cannot be made.
BOOL CreateRunSamplesBar(MDialogBar& bar, CFrameWnd* frame, const RunSamplesBarSpec& spec);

// A bar the system cannot feed: no caption (so no bar menu lists it), disabled and hidden.
void RemoveRunSamplesBar(CFrameWnd& frame, CControlBar& bar);
// Brings a removed bar back with its caption, enabled and shown.
void ShowRunSamplesBar(CFrameWnd& frame, CControlBar& bar, UINT captionId);
// Hides every removed dialog bar of the frame again, after a stored layout may have shown one.
void HideRemovedRunSamplesBars(CFrameWnd& frame);
// Where a control of the bar sits, in the bar's client coordinates: what the bars fit themselves around.
CRect PanelPlaceInBar(CWnd& control, const CWnd& bar);
