/*
 * Logs a second ProjectContext on from the current one and swaps it in for the object's lifetime.
 * Nested objects must end in reverse order of creation.
 */
#include "SystemChangeContext.h"

#include <base/data/SqlIdentifier.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/admin_ids.h>

SystemChangeContext::SystemChangeContext() : m_previous(ProjectContext::Current())
{
    if (m_previous != nullptr) {
        auto context = std::make_unique<ProjectContext>(m_previous->Location());
        if (context->LogOnFor(*m_previous, CString(SqlIdentifier::SharedSchema)) == 0)
            m_context = std::move(context);
    }
    if (m_context == nullptr) {
        AfxMessageBox(IDS_SYSTEM_CONTEXT_FAILED, MB_OK | MB_ICONSTOP);
        return;
    }
    ProjectContext::SetCurrent(m_context.get());
}

SystemChangeContext::~SystemChangeContext()
{
    // The destructor body runs before m_context is destroyed, so the current pointer is moved off
    // the context before that context is deleted.
    if (m_context != nullptr)
        ProjectContext::SetCurrent(m_previous);
}
