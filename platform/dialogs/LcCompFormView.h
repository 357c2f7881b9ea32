// The components page of the processing-method form: the peaks the method names, with the retention
// time each is expected at, the curve that quantitates the selected component (its own or another
// component's) and the curve that quantitates peaks no component names. Help is chosen by its class.
#pragma once

#include "PMTabFormView.h"

class CComboBox;

class LcCompFormView : public PMTabFormView
{
    DECLARE_DYNCREATE(LcCompFormView)
public:
    LcCompFormView();
    ~LcCompFormView() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnComponentSelected();
    void OnCurveReferenceChosen();
    void OnUnknownComponentChosen();
    DECLARE_MESSAGE_MAP()

private:
    // The selected component, or -1.
    int selectedComponent() const;
    // The choices of the selected component's curve: its own, or another component's.
    void showCurveReference();
    // The choices of the unnamed peaks' curve: none, or that of a component without an internal
    // standard (the amount of a peak no component names cannot be taken against one).
    void showUnknownComponent();
    // Whether the method's calibration has a curve per component; a GPC method has its one curve.
    bool curvesPerComponent() const;
    // The name chosen in `combo`: empty for its first line (own curve, or none).
    static CString chosenName(const CComboBox& combo);
};
