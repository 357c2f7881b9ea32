// Carries out one queued request in its project, for the user who asked: processing over the objects'
// chromatograms with a method set, a processing method or each injection's acquisition method set,
// calibrating and quantitating as the request chooses (the results and calibrations stored together, a
// sample set's results as a new result set of it, results and result sets processed again as new
// versions of them, or nothing at all), and export with an export method. Every run is audited with the
// request's comment.
#pragma once

#include <base/data/SqlDatabaseLocation.h>
#include <framework/core/CString.h>

class Calib;
class ProcSrvReq;

class ProcRunner
{
public:
    ProcRunner(SqlDatabaseLocation database, CString node);

    // 0, or the first status that stopped the request.
    int Run(const ProcSrvReq& request, const CString& user) const;

private:
    // The user's "Processed By" text, read from the laboratory database.
    CString processedBy(const CString& user) const;
    int process(const ProcSrvReq& request, const CString& user, CString& made) const;
    int exportObjects(const ProcSrvReq& request) const;
    int auditCalibrationStored(const ProcSrvReq& request, const CString& user, const Calib& calib,
                               quint32 replaced) const;
    void audit(int action, const ProcSrvReq& request, const CString& user, const CString& method,
               const CString& made) const;

    SqlDatabaseLocation m_database;
    CString m_node;
};
