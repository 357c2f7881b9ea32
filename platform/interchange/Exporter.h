// Runs an export method over chosen objects: the field part as a text table, the raw part as chromatogram
// files (AIA/ANDI netCDF, ASCII, JCAMP-DX), and the report part through the registered report writer.
// Mail outputs hand the files written to the desktop's mail program (ExportMail), addressed as the method
// says; without a mail program they answer XFER_MAIL_UNAVAILABLE after the file outputs were written, so
// that no one believes a mail went out. Reports are written only by a registered report writer.
#pragma once

#include <base/data/Ids.h>
#include <interchange/ErrRet.h>

class ExportMeth;

class Exporter
{
public:
    // `kind`: chromatograms (3), results (4) or result sets (21). Every part that is on is written; the
    // answer is the first failure, with the file it concerns, or 0.
    static ErrRet ExportIds(const Ids& ids, int kind, const ExportMeth& method);
};
