// Shows the person the messages that the program sends to the suite's message centre while no message
// centre program is installed on this workstation to list them: each one in a message box, once the
// command that sent it has returned (a message from a worker thread waits for the window's thread).
// The messages are stored all the same, for a message centre that reads them later.
#pragma once

#include <base/data/MsgBoard.h>
#include <framework/ui/windows/CWnd.h>
#include <memory>

class MessageCentreBoxes : public CWnd
{
public:
    // A hidden child of `parent` that listens to the message board until it is destroyed with its
    // parent; it deletes itself then.
    static MessageCentreBoxes* CreateFor(CWnd* parent);

    // Whether the message is one a person is told of: a warning or an error with a text of its own.
    static bool IsShown(const MsgBoard::Message& message);
    // The text a person reads: the message's string filled with its arguments, numbers read as numbers
    // where the string asks for them.
    static CString TextOf(const MsgBoard::Message& message);

protected:
    LRESULT OnShowWaiting(WPARAM wParam, LPARAM lParam);
    void OnDestroy() override;
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    MessageCentreBoxes() = default;
    struct Waiting;
    std::shared_ptr<Waiting> m_waiting;
};
