// The live-plot view of the run-samples window, the document's second view beside its tables: the
// document creates it hidden (id 59649) and switches between the two. Its first update is where the
// program connects its system at start-up (interactively, or the application's last system) and then
// lets the run-samples frame start its status poll.
#pragma once

#include <framework/ui/windows/CView.h>

class CDrummelinView : public CView
{
    DECLARE_DYNCREATE(CDrummelinView)
public:
    // The id of the view while it is hidden; the shown view has the frame's first-pane id.
    static constexpr UINT kHiddenViewId = 59649;

    void OnInitialUpdate() override;
    // The plots are child windows: the view draws nothing of its own.
    void OnDraw(CDC* pDC) override;

protected:
    // The frame's log-on message: the view has nothing to do on it.
    LRESULT OnLogOnMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()
};
