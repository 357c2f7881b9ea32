#include <algorithm>
#include <base/data/ProjectContext.h>
#include <dialogs/PMModFlags.h>
#include <iterator>

namespace {
constexpr int kCreateProcessingMethodsPrivilege = 40;
}

void PMModFlags::SetModified(int part)
{
    if (part == 0) {
        std::fill(std::begin(m_parts), std::end(m_parts), 0);
        return;
    }
    if (part < 1 || part > kParts)
        return;
    if (part == 3)
        m_bPending = 0;
    m_parts[part - 1] = 1;
}

bool PMModFlags::Modified() const
{
    return std::any_of(std::begin(m_parts), std::end(m_parts), [](unsigned char p) { return p != 0; });
}

bool PMModFlags::LockedAndHasPriv()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->GetProject() != nullptr && context->AuditTrail() &&
           context->UserHasPrivilege(kCreateProcessingMethodsPrivilege);
}
