// The database context that changes to the local system run under: logged on to the shared schema as
// the current user (never anonymously) and current while it lives; the connection that was current
// before is made current again when it goes, whichever way the change ends.
#pragma once

#include <base/data/ProjectContext.h>
#include <memory>

class SystemChangeContext
{
public:
    SystemChangeContext();
    ~SystemChangeContext();
    SystemChangeContext(const SystemChangeContext&) = delete;
    SystemChangeContext& operator=(const SystemChangeContext&) = delete;

    // False (after saying so) when the log-on failed; the previous context stays current then.
    bool IsLoggedOn() const { return m_context != nullptr; }
    SqlConnection* Shared() const { return m_context != nullptr ? m_context->Shared() : nullptr; }

private:
    ProjectContext* m_previous = nullptr;
    std::unique_ptr<ProjectContext> m_context;
};
