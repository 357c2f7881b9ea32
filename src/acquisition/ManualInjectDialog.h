// The prompt to inject by hand: shown without blocking while the system waits for a manual injection,
// with a busy animation and a command that stops injecting. There is one for the whole program, held by
// the acquisition bars; a status that no longer waits closes it.
#pragma once

#include <base/ui/MDialog.h>
#include <framework/ui/windows/CAnimateCtrl.h>

class ManualInjectDialog : public MDialog
{
public:
    // The prompt opened in `runState` (a single injection or a sample-set line).
    explicit ManualInjectDialog(int runState);

    // Makes the window, centred on `parent`; FALSE when it cannot.
    BOOL Create(CWnd* parent);
    int RunState() const { return m_runState; }

    // The program's one prompt, or null.
    static ManualInjectDialog* Current();
    static void SetCurrent(std::unique_ptr<ManualInjectDialog> prompt);
    static void CloseCurrent();

protected:
    BOOL OnInitDialog() override;
    void OnStopInjecting();
    DECLARE_MESSAGE_MAP()

private:
    CAnimateCtrl m_animation;
    int m_runState;
};
