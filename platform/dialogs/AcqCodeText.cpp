/*
 * Looks up the user's text for an acquisition code: the code itself serves as the string resource
 * id, except for ACQ_FAILED, whose text has a separate id.
 */
#include "AcqCodeText.h"

#include <model/data/acquisition/AcqStatus.h>
#include <resources/Resources.h>
#include <resources/run_ids.h>

CString AcqCodeText(int code)
{
    if (code == ACQ_FAILED)
        return Resources::string(IDS_ACQ_FAILED);
    if ((code >= ACQ_BUSY && code <= ACQ_USER_REFUSED) || code == ACQ_DATABASE_UNREACHABLE ||
        code == ACQ_SIGNATURE_NOT_STORED)
        return Resources::string(kw::res::StringId(static_cast<std::uint32_t>(code)));
    return CString();
}
