// Work that must be one change: inside the caller's open transaction when there is one (it then stands or
// falls with the caller's change), else in a transaction of its own, committed when the work answers 0.
#pragma once

#include <base/data/SqlConnection.h>

template <class Work> int InOwnTransaction(SqlConnection& connection, Work work)
{
    const bool own = !connection.InTransaction();
    int rc = own ? connection.Begin() : 0;
    if (rc == 0)
        rc = work();
    if (own) {
        if (rc == 0)
            rc = connection.Commit();
        else
            connection.Rollback();
    }
    return rc;
}
