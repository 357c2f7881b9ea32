// The properties of one annotation, edited on a copy. Every change is sent to the owner at once
// (WM_USER+1 with the copy), so the page shows the object as it is being edited; the owner decides what
// becomes of the original on OK and Cancel.
#pragma once

#include <base/ui/MDialog.h>

class AnnotateObj;

class AnnotateSheet : public MDialog
{
public:
    static constexpr UINT kLiveUpdate = WM_USER + 1;

    // `copy` is borrowed; `owner` receives the live updates.
    AnnotateSheet(AnnotateObj& copy, CWnd* owner);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChanged();
    DECLARE_MESSAGE_MAP()

private:
    // Copies the controls' values into the copy; false while a field holds no valid value.
    bool TakeValues();
    void Apply(int width, bool filled, const CString& typed, int points);

    AnnotateObj& m_copy;
    CWnd* m_owner;
    bool m_ready = false;
};
