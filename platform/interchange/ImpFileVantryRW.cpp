#include <interchange/ImpFileVantryRW.h>
#include <interchange/InterchangeStatus.h>

ErrRet ImpFileVantryRW::Import(const std::vector<CString>& paths, Ids& chromIds)
{
    return paths.empty() ? ErrRet::Ok() : ErrRet::Failed(XFER_UNSUPPORTED_FORMAT, paths.front());
}
