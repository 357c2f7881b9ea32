// The review window: the review document's main child frame. It registers itself with the application
// while it exists, so that the shell and the review side can reach it.
#pragma once

#include <framework/ui/windows/CMDIChildWnd.h>

class ExtractFrame : public CMDIChildWnd
{
    DECLARE_DYNCREATE(ExtractFrame)
public:
    ExtractFrame();
    ~ExtractFrame() override;

    // The review window's bars and splitters; the window has none of them yet, so these keep it as it is.
    void ApplyProjectOptionsToBars();
    void ArrangeBars();
    void LoadSplitterPrefs();
    void StoreSplitterPrefs();
};
