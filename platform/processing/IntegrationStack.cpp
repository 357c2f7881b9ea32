/*
 * Saves and restores a result's peaks and processing stamp, last in, first out.
 */
#include <processing/IntegrationStack.h>
#include <processing/ProcStatus.h>

void IntegrationStack::Push(const Result& result, int kind)
{
    // The order must follow Entry's members: the result's own kind comes before the action's, and
    // both are int.
    m_entries.push_back(
        {result.peaks, result.procMethId, result.procMethName, result.calibId, result.kind, kind});
}

int IntegrationStack::Pop(Result& result)
{
    if (m_entries.empty())
        return PROC_STACK_EMPTY;
    // The entry is moved from, so it must go afterwards. The action's kind is not handed back; ask
    // GetTopKind before popping.
    Entry& top = m_entries.back();
    result.peaks = std::move(top.peaks);
    result.procMethId = top.procMethId;
    result.procMethName = std::move(top.procMethName);
    result.calibId = top.calibId;
    result.kind = top.resultKind;
    m_entries.pop_back();
    return 0;
}

int IntegrationStack::GetTopKind() const
{
    return m_entries.empty() ? 0 : m_entries.back().kind;
}

void IntegrationStack::DropTop()
{
    if (!m_entries.empty())
        m_entries.pop_back();
}
