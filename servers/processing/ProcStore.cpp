/*
 * Stores calibrations first, then each entry's result set and results, inside one transaction. The
 * first non-zero code stops the loops and goes to the transaction's End, whose answer is returned.
 */
#include "ProcCalibrations.h"
#include "ProcMade.h"

#include <model/data/ModelDb.h>

int ProcStore(std::vector<ProcMade>& made, ProcCalibrations& calibrations,
              const std::function<int(const Calib&, quint32 replaced)>& auditCalibration, const CString& user,
              CString& summary)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    int rc = calibrations.Store(made, auditCalibration);
    int results = 0;
    int sets = 0;
    for (ProcMade& entry : made) {
        if (rc != 0)
            break;
        if (entry.resultSet) {
            entry.resultSet->createdBy = user;
            rc = entry.resultSet->Store();
            ++sets;
        }
        for (auto& result : entry.results) {
            if (rc != 0)
                break;
            // Results copy the id from their set after its Store, so the set has to be stored
            // first.
            if (entry.resultSet) {
                result->resultSetId = entry.resultSet->id;
                result->sampleSetId = entry.resultSet->sampleSetId;
            }
            rc = result->Store();
            ++results;
        }
    }
    rc = transaction.End(rc);
    // The summary is written only once End answers 0; after a failure the caller's text stays as
    // it was.
    if (rc == 0)
        summary = CString(QStringLiteral("%1 results, %2 result sets, %3 calibrations")
                              .arg(results)
                              .arg(sets)
                              .arg(calibrations.Stored()));
    return rc;
}
