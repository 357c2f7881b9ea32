// The spectrum-view bar of the mass-analysis window: how the spectra show, the selected peak's or marker's
// alone, all of them, or all with the peaks' start and end marked in the traces.
#pragma once

#include <base/ui/MDialogBar.h>

class ReviewDoc;

class MSASpectrumViewBar : public MDialogBar
{
    DECLARE_DYNAMIC(MSASpectrumViewBar)
public:
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id) override;
    void SetDocument(ReviewDoc* doc) { m_pDoc = doc; }
    // Chooses the document's mode in the list.
    void SelectCurrentMode();

protected:
    void OnModeSelected();
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* m_pDoc = nullptr;
};
