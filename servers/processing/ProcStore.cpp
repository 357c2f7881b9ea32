#include "ProcMade.h"

#include <model/data/ModelDb.h>

int ProcStore(std::vector<ProcMade>& made, const CString& user, CString& summary)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    int rc = 0;
    int results = 0;
    int sets = 0;
    for (ProcMade& entry : made) {
        if (entry.resultSet) {
            entry.resultSet->createdBy = user;
            rc = entry.resultSet->Store();
            ++sets;
        }
        for (auto& result : entry.results) {
            if (rc != 0)
                break;
            if (entry.resultSet) {
                result->resultSetId = entry.resultSet->id;
                result->sampleSetId = entry.resultSet->sampleSetId;
            }
            rc = result->Store();
            ++results;
        }
        if (rc != 0)
            break;
    }
    rc = transaction.End(rc);
    if (rc == 0)
        summary = CString(QStringLiteral("%1 results, %2 result sets").arg(results).arg(sets));
    return rc;
}
