// A calibration of one processing method on one system and channel: a curve per component, each with its
// points. Points refer to the standards' results by id. Every store adds a new calibration (new ids for it
// and its curves); a calibration that was stored before is marked superseded by the new one.
#pragma once

#include <base/data/FieldDefs.h>
#include <model/data/ModelDb.h>

#include <framework/core/CObject.h>
#include <framework/core/CString.h>

#include <QDateTime>

#include <memory>
#include <vector>

class ProcMeth;

struct CalPoint
{
    quint32 resultId = GetNULL_IDENT();
    quint32 chromId = GetNULL_IDENT();
    double amount = 0.0;
    double response = 0.0;
    bool detached = false; // the result is not a stored result of the calibration's method
    int included = 1;      // 0: the user left the point out of the fit; it stays on the curve
    int manual = 0;        // 1: typed or edited by hand; the source ids are then the null id
    // A GPC point's amount is its molar mass M and its response its retention time; what follows is a GPC
    // point's only, -50000 while unset. The hydrodynamic volume M·[η] comes from the standard's intrinsic
    // viscosity or from its Mark-Houwink constants, never from both.
    double retentionVolume = -50000.0;
    double logM = -50000.0;
    double viscosity = -50000.0; // [η]
    double k = -50000.0;
    double alpha = -50000.0;
    double hv = -50000.0;
    double logHv = -50000.0;
    int viscosityIncluded = 1; // 0: left out of the viscosity-law fit
};

// An LC curve is a component's: amounts against responses. The one curve of a GPC method's calibration
// holds the narrow standards (amount: peak molar mass, response: retention time) and the coefficients
// a0.. of log10 M (or of log10 M·[η] for universal calibration) in time; what follows the points is
// the GPC curve's only.
struct CalCurve
{
    static constexpr double kUnset = -50000.0;

    quint32 id = GetNULL_IDENT();
    CString name; // the component
    double retentionTime = 0.0;
    int fitType = 0;
    std::vector<double> coefficients;
    std::vector<CalPoint> points;
    int manualCoefficients = 0; // 1 after the coefficients were typed by hand
    double v0 = kUnset;         // exclusion limit, minutes
    double vt = kUnset;         // total permeation, minutes
    double k = kUnset;          // Mark-Houwink constants of the standards' polymer (universal calibration)
    double alpha = kUnset;
};

class Calib : public CObject
{
    DECLARE_DYNCREATE(Calib)

public:
    quint32 id = GetNULL_IDENT();
    quint32 procMethId = GetNULL_IDENT();
    CString procMethName;
    CString systemName;
    CString channel;
    quint32 originId = GetNULL_IDENT(); // the calibration the loaded results were quantitated with
    CString comments;
    QDateTime created;
    CString createdBy;
    bool superseded = false;
    quint32 supersededBy = GetNULL_IDENT();
    std::vector<CalCurve> curves;
    int copyMark = 0; // 1: the next store is a new version carrying the points as they are
    CString noteText; // the working note of the review; never stored

    // Audit action of a stored calibration version.
    static constexpr int kAuditStored = 132;

    // The calibration with its curves and points; null with `status` set when it cannot be read.
    static std::unique_ptr<Calib> FetchPoly(quint32 calibId, int* status = nullptr);
    // Every stored calibration of the method version, newest first, without curves; for one system and
    // channel unless both are empty.
    static int FetchForMethod(quint32 procMethId, const CString& systemName, const CString& channel,
                              std::vector<std::unique_ptr<Calib>>& out);
    // The fields the calibration tables show of a calibration (CalibFields.cpp).
    static const FieldDefs& GetFieldDefs();
    int Fetch(quint32 calibId);
    int Store();
    // Store, with the audit record carrying `comment`, in one transaction (CalibStore.cpp).
    int StoreAudited(const CString& comment);

    CalCurve* Find(const CString& curveName);

    // Drops the fitted curves of a calibration of `method`, keeping the points, so that the fits are made
    // again under the method's present settings. MODEL_WRONG_KIND for a calibration of another method.
    int ClearPoly(const ProcMeth& method);

    // Whether a current (not superseded) calibration of that processing-method version is stored
    // (CalibCopy.cpp).
    static bool HasCalibrations(quint32 procMethId);
    // Gives `method` a copy of every current calibration of the version `oldProcMethId`, each a new
    // calibration audited with `comment`, in one transaction; the originals stay their method's. `current`,
    // when it belongs to that version, is copied as it is in memory and goes by its copy's id and method
    // afterwards. A failure changes nothing.
    static int CopyCalibrations(const ProcMeth& method, const CString& comment, quint32 oldProcMethId,
                                Calib* current);

    // What RemoveWithCalCurveID answers while results that are not superseded use the calibration.
    static constexpr int kInUse = 102;
    // Removes the calibration of this curve with all its curves and points, and with `audit` its removal
    // record, in one transaction (CalibRemoval.cpp). MODEL_NOT_FOUND when the curve is not stored.
    static int RemoveWithCalCurveID(quint32 curveId, bool audit, int ask);
};
