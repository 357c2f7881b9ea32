// A page of the processing-method form: one group of a processing method's parameters, shown in the
// form's tab window (PMTabWnd), which holds the method and its decoded parameters. A page shows the
// parameters when the method changes, reads them back when the person leaves it, and marks the part of
// the method a typed value changes.
#pragma once

#include <views/MFormView.h>

class PMTabWnd;
struct ProcMethParams;

class PMTabFormView : public MFormView
{
    DECLARE_DYNAMIC(PMTabFormView)
public:
    ~PMTabFormView() override;

    // Whether the page has anything to show for a method of that processing type.
    virtual bool AppliesTo(int processingType) const;
    // The page shows the tab window's parameters (or clears itself without a method).
    void ShowParams();
    // Reads the page back into the tab window's parameters; false (said, the focus on the field) when a
    // value is refused.
    bool TakeParams();
    // Whether `view` is the page its tab window shows.
    static bool IsCurrentPMTabFormView(const CWnd* view);

protected:
    explicit PMTabFormView(UINT templateId) : MFormView(templateId) {}
    PMTabWnd* TabWnd() const;
    // The parameters exchanged; null without a method.
    ProcMethParams* Params() const;
    // A value the person changed marks `part` of the method's modification flags; a change the page
    // makes itself while showing the parameters marks nothing.
    void MarkModified(int part);
    void OnInitialUpdate() override;

private:
    bool m_showing = false;
};
