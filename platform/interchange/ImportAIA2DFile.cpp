#include <interchange/AiaChromFile.h>
#include <interchange/ImportAIA2DFile.h>
#include <interchange/ImportedInjection.h>
#include <model/data/ModelDb.h>

ErrRet ImportAIA2DFile::Import(const std::vector<CString>& paths, Ids& chromIds)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return ErrRet::Failed(transaction.Status(), CString());
    Ids imported;
    ErrRet answer;
    for (const CString& path : paths) {
        std::vector<AiaChromatogram> channels(1);
        answer = ErrRet::Failed(AiaChromFile::Read(path.GetString(), channels.front()), path);
        if (!answer.IsOk())
            break;
        IDENT injectionId = GetNULL_IDENT();
        Ids ids;
        answer.code = ImportedInjection::Store(path, channels, injectionId, ids);
        if (!answer.IsOk())
            break;
        imported.Append(ids);
    }
    if (const int end = transaction.End(answer.code); end != 0 && answer.IsOk())
        return ErrRet::Failed(end, CString());
    if (answer.IsOk())
        chromIds.Append(imported);
    return answer.IsOk() ? ErrRet::Ok() : answer;
}
