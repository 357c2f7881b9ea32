#include <interchange/ImpFileVantryMm.h>
#include <interchange/InterchangeStatus.h>

ErrRet ImpFileVantryMm::Import(const std::vector<CString>& paths, Ids& chromIds)
{
    return paths.empty() ? ErrRet::Ok() : ErrRet::Failed(XFER_UNSUPPORTED_FORMAT, paths.front());
}
