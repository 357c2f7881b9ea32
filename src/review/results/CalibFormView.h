// The top pane of the calibration window: the calibration's record, the fit of the current curve and the
// curve selector. The form is the one view of the window that chooses the current curve: on its first
// update, when another calibration arrives, when the user picks a curve, and when a component is chosen
// by name elsewhere in the review. Pending point edits are fitted, or refused by the point table, before
// the current curve changes.
#pragma once

#include <views/MFormView.h>

class CComboBox;
class ReviewDoc;
struct CalCurve;

class CalibFormView : public MFormView
{
    DECLARE_DYNCREATE(CalibFormView)
public:
    CalibFormView();
    ~CalibFormView() override;

    void OnInitialUpdate() override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;

protected:
    void OnCurveSelected();
    DECLARE_MESSAGE_MAP()

private:
    ReviewDoc* document() const;
    CComboBox* selector() const;
    // The selector lists the calibration's curves and shows the current one.
    void fillSelector();
    void showCurrentInSelector();
    // The calibration's curves make the selector again and the first (or the one that was current, or the
    // one the review remembers by name) becomes current, with no pending edits.
    void chooseCurveOfNewCalibration(const CString& rememberedName);
    // Fits pending point edits unless a view refuses (`sender` asks the question); false when refused.
    bool fitPendingEdits(CView* sender);
    // A component chosen by name: its curve becomes current, unless the curve was chosen by reference
    // and the component refers to one (that one stays).
    void selectCurveByName(const CString& name);
    // A curve was picked here, or the window or a component took the focus (`focus`): with a peak
    // selected whose component is quantitated with another curve, the user is offered that curve.
    void offerCurveOfSelectedPeak(const CString& name, bool focus);
    // Whether the user sees the window: its frame is the active one, or no maximised one covers it.
    bool isShown() const;
    // `curve` becomes current after pending edits of the current one are fitted; false when a view
    // refused that.
    bool makeCurrent(CalCurve* curve, bool byReference);
    // The selected peak's entry is of another channel than the calibration: that channel's calibration of
    // the method becomes current, with no current curve, once pending edits are fitted; false when a
    // view refused that.
    bool followChannelOfEntry();
    // Shows the record's and the fit's fields, or empty ones.
    void showFields();
};
