// The answer of an import or export over many files: a status code (0 on success) and the file it concerns,
// so that the caller can name the file in its message.
#pragma once

#include <framework/core/CString.h>

struct ErrRet
{
    int code = 0;
    CString file;

    static ErrRet Ok() { return {}; }
    static ErrRet Failed(int code, const CString& file) { return {code, file}; }
    bool IsOk() const { return code == 0; }
};
