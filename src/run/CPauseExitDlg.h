// Leaving the edit of the paused running set: stop the set, resume it unchanged, or run the edited set in
// its place. Cancel keeps the set paused and the edit open; the caller goes on only after OK.
#pragma once

#include <base/ui/MDialog.h>

class CDrummelinDoc;

class CPauseExitDlg : public MDialog
{
public:
    // `messageId`: the string that says what the caller is about to do with the sample table.
    CPauseExitDlg(CDrummelinDoc* document, unsigned int messageId, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

protected:
    void OnStopInjecting();
    void OnResume();
    void OnRunEdited();
    DECLARE_MESSAGE_MAP()

private:
    CDrummelinDoc* m_document;
    unsigned int m_messageId;
};
