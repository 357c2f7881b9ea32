// A form view that runs modally in its own frame (a ModalFormViewFrame): GoModal shows the frame, keeps the
// owner disabled while the person works in the form, and answers how the form ended (IDOK, IDCANCEL or the
// value given to EndModal). The frame, and the view with it, is destroyed before GoModal returns.
#pragma once

#include <framework/ui/windows/CFormView.h>

class CFrameWnd;
class CStatusBar;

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

    // Makes `frame` (taken over: deleted when it cannot be made) a popup of `dialogUnits` in the owner's
    // dialog font, with room for a menu bar, titled `title` and owned by `owner`; false on failure.
    static bool CreateFrame(CFrameWnd* frame, const CString& title, CSize dialogUnits, CWnd* owner);
    // The frame's one-pane status bar, the bars docking anywhere; false when the bar cannot be made.
    static bool AddStatusBar(CFrameWnd& frame, CStatusBar& bar);

protected:
    // Makes `view` (taken over) a child of the placeholder control, filling it, as a view of the create
    // context's document; the view, or null when the placeholder is missing or the view cannot be made.
    CView* CreateInPlaceholder(CView* view, UINT placeholderId, CCreateContext* context);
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
