/*
 * Reads the number in front of a parameter block and throws before the caller touches the fields
 * behind it.
 */
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <model/data/ParamArchive.h>

uint16_t ParamArchive::ReadSchema(CArchive& ar, uint16_t current)
{
    uint16_t schema = 0;
    ar >> schema;
    if (schema == 0 || schema > current)
        AfxThrowArchiveException(CArchiveException::badSchema);
    return schema;
}
