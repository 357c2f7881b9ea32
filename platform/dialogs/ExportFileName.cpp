/*
 * Searches the name once for a fixed set of forbidden characters.
 */
#include "ExportFileName.h"

bool IsExportFileNameClean(const CString& name)
{
    return name.FindOneOf("\\\":?/*<>|") < 0;
}
