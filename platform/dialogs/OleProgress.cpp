/*
 * Each constructor fills one of two pointers, the automation driver or the working window, and
 * SetText passes its text to whichever is set.
 */
#include "OleProgress.h"

#include "WorkingDialog.h"

#include <framework/ui/automation/SinkDrivers.h>
#include <resources/Resources.h>

OleProgress::OleProgress(const automation::ObjectRef& progress)
    : m_driver(std::make_unique<automation::IProgress>())
{
    m_driver->AttachDispatch(progress);
}

OleProgress::OleProgress(unsigned int messageId) : m_window(std::make_unique<WorkingDialog>())
{
    m_window->Create(Resources::string(kw::res::StringId(messageId)));
}

// Defined here, where WorkingDialog is a complete type, as unique_ptr needs to delete it.
OleProgress::~OleProgress() = default;

void OleProgress::SetText(const CString& text)
{
    if (m_driver)
        m_driver->SetText(text);
    if (m_window)
        m_window->SetMessage(text);
}
