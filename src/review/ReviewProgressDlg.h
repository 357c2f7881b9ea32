// The window shown while the review fetches objects one by one: a bar with the objects done, and Cancel,
// which stops the load before the next object. The main window is disabled while it is up, so only this
// window takes input; both come back when it goes.
#pragma once

#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CProgressCtrl.h>

class ReviewDoc;

class ReviewProgressDlg : public CDialog
{
public:
    // Shows the window for `count` objects (nothing when `show` is false; the main window is still
    // enabled and focused when the load ends).
    ReviewProgressDlg(ReviewDoc* doc, int count, bool show);
    ~ReviewProgressDlg() override;
    ReviewProgressDlg(const ReviewProgressDlg&) = delete;
    ReviewProgressDlg& operator=(const ReviewProgressDlg&) = delete;

    // Before the object at `index`: lets pending input through (Cancel among it) and moves the bar.
    void Before(int index);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;
    void OnOK() override {}

private:
    ReviewDoc* m_pDoc;
    CProgressCtrl m_bar;
    bool m_bShown = false;
};
