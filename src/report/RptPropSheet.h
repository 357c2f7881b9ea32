// The report-properties sheet: the page settings of a report method (CPSMth) and the editor's snap and
// grid settings (CPSSnap), edited on copies. OK and Apply hand the copies to the editor's views.
#pragma once

#include "SnapDef.h"
#include <base/ui/MPropertyPage.h>
#include <base/ui/MPropertySheet.h>
#include <framework/ui/windows/ControlNotify.h>

class CRptDoc;
class RptMethod;

// Page settings: paper, custom size and margins in inches (stored in thousandths, cut toward zero),
// printer overrides, orientation, how objects split into reports, and the method's switches.
class CPSMth : public MPropertyPage
{
    DECLARE_DYNAMIC(CPSMth)
public:
    explicit CPSMth(RptMethod& method);

    // "%8.2lf\"" inches, or "%7.0lf mm" for the metric papers.
    static CString SizeText(double value, bool millimetres);
    // Inches to thousandths, cut toward zero (a hair of rounding noise aside: 0.29 is 290).
    static int Thousandths(double inches);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    // A page of the same settings on another template (one that may leave some of the controls out).
    CPSMth(UINT templateId, RptMethod& method);
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSpin(NMHDR* header, LRESULT* result);
    void UpdateEnabling();
    void ShowSize();

    RptMethod& m_method;
    DECLARE_MESSAGE_MAP()

private:
    void RewriteSize(int editId);

    bool m_ready = false;
};

// Snap mode, the user-defined grid and how the grid is drawn.
class CPSSnap : public MPropertyPage
{
    DECLARE_DYNAMIC(CPSSnap)
public:
    explicit CPSSnap(SnapDef& snap);

    BOOL OnInitDialog() override;
    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSpin(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();

    SnapDef& m_snap;
};

class RptPropSheet : public MPropertySheet
{
    DECLARE_DYNAMIC(RptPropSheet)
public:
    // Opens on the snap page, or on the page that was active when the sheet last closed.
    RptPropSheet(CRptDoc& document, RptMethod& method, SnapDef& snap, CWnd* owner, bool snapPage);
    ~RptPropSheet() override;
    // The edited copies go to the document's views (hint 9, the snap settings as the ones edited).
    void Apply();

protected:
    void OnDestroy() override;

private:
    CRptDoc& m_document;
    RptMethod& m_method;
    SnapDef& m_snap;
    CPSMth m_page;
    CPSSnap m_snapPage;
};
