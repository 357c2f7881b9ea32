#include <model/data/ResultGPC.h>

IMPLEMENT_DYNCREATE(ResultGPC, Result)

void ResultGPC::adoptMember(std::unique_ptr<Result> member)
{
    if (member->familyRole == kViscometryRole)
        m_viscoResult = std::move(member);
    else
        Result::adoptMember(std::move(member));
}

void ResultGPC::forEachMember(const std::function<void(Result&, int, int)>& f)
{
    Result::forEachMember(f);
    if (m_viscoResult)
        f(*m_viscoResult, kViscometryRole, 0);
}
