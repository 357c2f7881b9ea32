// A form view that runs modally in its own frame (a ModalFormViewFrame): GoModal shows the frame, keeps the
// owner disabled while the person works in the form, and answers how the form ended (IDOK, IDCANCEL or the
// value given to EndModal). The frame, and the view with it, is destroyed before GoModal returns.
#pragma once

#include <framework/ui/windows/CFormView.h>

class ModalFormView : public CFormView
{
    DECLARE_DYNAMIC(ModalFormView)
public:
    explicit ModalFormView(UINT nIDTemplate);
    ~ModalFormView() override;

    // Runs the frame modally; its answer. -1 when the view has no frame.
    int GoModal();
    // Ends the modal run with the answer.
    void EndModal(int result);
    // The frame's close request: the run ends as a cancel.
    void FrameClose();

protected:
    // OK stores the controls' values and ends with IDOK; Cancel ends with IDCANCEL.
    virtual void OnOK();
    virtual void OnCancel();
    // The frame's close message; a form that keeps its data on closing takes it first.
    virtual LRESULT OnFrameCloseRequest(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }
};
