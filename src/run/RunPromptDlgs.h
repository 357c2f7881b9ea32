// The modeless prompts of a running sample set that the status poll opens and closes: the set waits for
// the user who started it (a wait-for-user line), or the set is paused. Each acts on the system itself and
// then destroys its window; the poll deletes the object, whose destructor clears the document's member.
#pragma once

#include <base/ui/MDialog.h>

class CDrummelinDoc;

class WaitForUserDlg : public MDialog
{
public:
    explicit WaitForUserDlg(CDrummelinDoc* document, CWnd* parent = nullptr);
    ~WaitForUserDlg() override;

    BOOL OnInitDialog() override;
    // While a button's work runs (a message box may be open in it), the poll must not delete the prompt.
    bool Acting() const { return m_acting; }

protected:
    void OnStopInjecting();
    void OnContinue();
    DECLARE_MESSAGE_MAP()

private:
    CDrummelinDoc* m_document;
    bool m_acting = false;
};

class SampleSetPausedDlg : public MDialog
{
public:
    explicit SampleSetPausedDlg(CDrummelinDoc* document, CWnd* parent = nullptr);
    ~SampleSetPausedDlg() override;

    bool Acting() const { return m_acting; }

protected:
    // Stopping a paused set needs the sign-off that aborting needs; a refused one keeps the prompt.
    void OnStopInjecting();
    void OnContinue();
    DECLARE_MESSAGE_MAP()

private:
    CDrummelinDoc* m_document;
    bool m_acting = false;
};
