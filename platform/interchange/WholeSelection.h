// A selection of files imported as one: every file through `importFile` (path, ids out, answering 0 or a
// code) inside one transaction, which the first failure rolls back. The ids reach the caller only when
// everything was stored.
#pragma once

#include <interchange/ErrRet.h>
#include <model/data/ModelDb.h>
#include <vector>

template <typename ImportFile>
ErrRet ImportWholeSelection(const std::vector<CString>& paths, Ids& chromIds, ImportFile importFile)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return ErrRet::Failed(transaction.Status(), CString());
    Ids imported;
    ErrRet answer;
    for (const CString& path : paths) {
        answer = ErrRet::Failed(importFile(path, imported), path);
        if (!answer.IsOk())
            break;
    }
    if (const int end = transaction.End(answer.code); end != 0 && answer.IsOk())
        return ErrRet::Failed(end, CString());
    if (answer.IsOk())
        chromIds.Append(imported);
    return answer;
}
