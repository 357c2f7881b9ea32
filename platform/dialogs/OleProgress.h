// Tells whoever waits for a long operation how it goes: the progress object of the program that asked
// for it (over automation), or a working window with a message when a person waits.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/automation/AutomationTypes.h>
#include <memory>

class WorkingDialog;
namespace automation {
class IProgress;
}

class OleProgress
{
public:
    // Reports to a caller's progress object.
    explicit OleProgress(const automation::ObjectRef& progress);
    // Shows a working window with the string's text.
    explicit OleProgress(unsigned int messageId);
    ~OleProgress();
    OleProgress(const OleProgress&) = delete;
    OleProgress& operator=(const OleProgress&) = delete;

    void SetText(const CString& text);

private:
    std::unique_ptr<automation::IProgress> m_driver;
    std::unique_ptr<WorkingDialog> m_window;
};
