// The processing-method form: a tab window with a page per group of a processing method's parameters
// (integration, components, calibration, and a GPC method's own). It edits the method its owner hands it:
// the pages exchange the decoded parameters, which go back into the method whenever a page is left, and
// every typed change marks its part of the owner's modification flags.
#pragma once

#include <model/data/ProcMethParams.h>
#include <views/MTabWnd.h>

class PMModFlags;
class ProcMeth;

class PMTabWnd : public MTabWnd
{
    DECLARE_DYNCREATE(PMTabWnd)
public:
    // The parts of the modification flags the pages mark.
    static constexpr int kIntegrationPart = 1;
    static constexpr int kComponentsPart = 2;

    PMTabWnd();
    ~PMTabWnd() override;

    // The form edits `method` (borrowed; null shows empty pages): its type's pages show, the others hide.
    void MethodChanged(ProcMeth* method);
    ProcMeth* Method() const { return m_method; }
    ProcMethParams& Params() { return m_params; }
    // The flags typed changes mark (borrowed; may be null).
    void SetFlags(PMModFlags* flags) { m_flags = flags; }
    void MarkModified(int part);

    // Reads the page shown back into the method; false (said) when one of its values is refused, and
    // the page stays.
    bool ValidateCurrentView();
    // Whether the form may close: the page shown gives up its values.
    bool OKToClose() { return ValidateCurrentView(); }
    // The form lets its method go before it closes.
    void AboutToClose() { MethodChanged(nullptr); }

    BOOL OKToSwitch(int nFrom, int nTo) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs) override;

private:
    ProcMeth* m_method = nullptr;
    PMModFlags* m_flags = nullptr;
    ProcMethParams m_params;
    bool m_changing = false;
};
