/*
 * Marks a result with who processed it, where and when, and resets an entry's processing marks.
 */
#include "ReviewStamp.h"

#include "RvData.h"

#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <model/data/Result.h>

CString ProcessedByCurrentUser()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? User::ProcessedBy(context->UserName(), context->UserText2()) : CString();
}

// Comments the result carried from before are emptied along with the new stamp.
void StampProcessedResult(Result& result)
{
    ProjectContext* context = ProjectContext::Current();
    result.processedBy = ProcessedByCurrentUser();
    result.computer = Environment::ComputerName();
    result.comments.Empty();
    QDateTime now = QDateTime::currentDateTime();
    SqlCursor cursor(false, context != nullptr ? context->Connection() : nullptr);
    // A non-zero return counts as failure; the clock is then read again, so nothing the call left
    // in the variable reaches the stamp.
    if (cursor.SqlDate(now) != 0)
        now = QDateTime::currentDateTime();
    result.processed = now;
}

void ClearProcessingState(RvData& entry)
{
    entry.m_nProcessed = 0;
    entry.m_bStale = 0;
    entry.m_bUnsaved = 0;
    entry.m_nIntegrated = 0;
    entry.m_nManualInt = 0;
    entry.m_nQuantitated = 0;
    entry.m_bStoredResult = 0;
}
