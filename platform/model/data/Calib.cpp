/*
 * Keeps a calibration as a tree over three tables: the calibration, its curves and their points.
 * The row structs add the parent keys that the plain curve and point lack; storing fills them in
 * and fetching drops them again. Fetch reads from the top down, and Store inserts the whole tree
 * as new rows in one transaction, then links the calibration it replaces to the new one.
 * FetchForMethod lists calibrations without their curves, while FetchPoly loads one in full.
 */
#include <model/data/Calib.h>
#include <model/data/ChromData.h>
#include <model/data/ModelStatus.h>
#include <model/data/ModelTable.h>
#include <model/data/ProcMeth.h>
#include <model/data/Supersede.h>

IMPLEMENT_DYNCREATE(Calib, CObject)

namespace {

const ModelTable<Calib>& calibTable()
{
    using namespace ModelColumns;
    using C = Calib;
    static const ModelTable<C> t(
        "CALIB",
        {Id<C>("ID", &C::id), Id<C>("PROCMETH_ID", &C::procMethId),
         Text<C>("PROCMETH_NAME", &C::procMethName), Text<C>("SYSTEM_NAME", &C::systemName),
         Text<C>("CHANNEL", &C::channel), Id<C>("ORIGIN_ID", &C::originId), Text<C>("COMMENTS", &C::comments),
         Date<C>("CREATED", &C::created), Text<C>("CREATEDBY", &C::createdBy),
         Bool<C>("SUPERSEDED", &C::superseded), Id<C>("SUPERSEDED_BY", &C::supersededBy)});
    return t;
}

// A curve with the key of its calibration, which the curve in memory does not need because the
// calibration owns it.
struct CurveRow : CalCurve
{
    quint32 calibId = GetNULL_IDENT();
};

const ModelTable<CurveRow>& curveTable()
{
    using namespace ModelColumns;
    using R = CurveRow;
    static const ModelTable<R> t(
        "CALCURVE",
        {Id<R>("ID", &R::id),
         Id<R>("CALIB_ID", &R::calibId),
         Text<R>("NAME", &R::name),
         Double<R>("RT", &R::retentionTime),
         Int<R>("FIT_TYPE", &R::fitType),
         {"COEFFS", [](const R& r) { return QVariant(ChromData::EncodeChannel(r.coefficients)); },
          [](R& r, const SqlCursor& c, int i) {
              ChromData::Shape shape;
              r.coefficients.clear();
              // Coefficients that do not decode leave the curve with none, and no error is
              // reported from here.
              if (ChromData::Decode(c.Blob(i), ChromData::Layout::Channel, shape, r.coefficients) != 0)
                  r.coefficients.clear();
          }},
         Int<R>("MANUAL_COEFFS", &R::manualCoefficients),
         Double<R>("V0", &R::v0),
         Double<R>("VT", &R::vt),
         Double<R>("MH_K", &R::k),
         Double<R>("MH_ALPHA", &R::alpha)});
    return t;
}

// A point with its curve's key and its place in the curve, counted from zero, so that fetching can
// restore the order.
struct PointRow : CalPoint
{
    quint32 curveId = GetNULL_IDENT();
    int number = 0;
};

const ModelTable<PointRow>& pointTable()
{
    using namespace ModelColumns;
    using P = PointRow;
    static const ModelTable<P> t(
        "CALPOINT",
        {Id<P>("CURVE_ID", &P::curveId), Int<P>("POINT_NO", &P::number), Id<P>("RESULT_ID", &P::resultId),
         Id<P>("CHROM_ID", &P::chromId), Double<P>("AMOUNT", &P::amount), Double<P>("RESPONSE", &P::response),
         Bool<P>("DETACHED", &P::detached), Int<P>("INCLUDED", &P::included), Int<P>("MANUAL", &P::manual),
         Double<P>("RV", &P::retentionVolume), Double<P>("LOG_M", &P::logM), Double<P>("IV", &P::viscosity),
         Double<P>("MH_K", &P::k), Double<P>("MH_ALPHA", &P::alpha), Double<P>("HV", &P::hv),
         Double<P>("LOG_HV", &P::logHv), Int<P>("VISC_INCLUDED", &P::viscosityIncluded)});
    return t;
}

} // namespace

// Gives null on any failure; the reason reaches only a caller that passes `status`.
std::unique_ptr<Calib> Calib::FetchPoly(quint32 calibId, int* status)
{
    auto calib = std::make_unique<Calib>();
    const int rc = calib->Fetch(calibId);
    if (status)
        *status = rc;
    return rc == 0 ? std::move(calib) : nullptr;
}

// Appends to `out`, newest calibration first, without clearing what it holds. Only the calibration
// rows are read, so the curves stay empty until Fetch is called on one of them.
int Calib::FetchForMethod(quint32 procMethId, const CString& systemName, const CString& channel,
                          std::vector<std::unique_ptr<Calib>>& out)
{
    std::vector<Calib> rows;
    // Only when both are empty is the place ignored. If just one is empty it must match an empty
    // or null column: a system with no channel finds that system's rows that have no channel.
    const bool anywhere = systemName.IsEmpty() && channel.IsEmpty();
    const int rc =
        anywhere ? calibTable().Select(QStringLiteral("WHERE PROCMETH_ID = :meth ORDER BY ID DESC"),
                                       {{"meth", ModelDb::Id(procMethId)}}, rows)
                 : calibTable().Select(QStringLiteral("WHERE PROCMETH_ID = :meth AND COALESCE(SYSTEM_NAME, '') "
                                                      "= COALESCE(:sys, '') AND COALESCE(CHANNEL, '') = "
                                                      "COALESCE(:chan, '') ORDER BY ID DESC"),
                                       {{"meth", ModelDb::Id(procMethId)},
                                        {"sys", ModelDb::Text(systemName)},
                                        {"chan", ModelDb::Text(channel)}},
                                       rows);
    for (Calib& row : rows)
        out.push_back(std::make_unique<Calib>(std::move(row)));
    return rc;
}

int Calib::Fetch(quint32 calibId)
{
    // Curves of an earlier fetch go first. A failure further down can still leave the curves read
    // so far, so they count only when the answer is 0.
    curves.clear();
    int rc = calibTable().Fetch(calibId, *this);
    std::vector<CurveRow> curveRows;
    if (rc == 0)
        rc = curveTable().Select(QStringLiteral("WHERE CALIB_ID = :id ORDER BY ID"),
                                 {{"id", ModelDb::Id(id)}}, curveRows);
    for (std::size_t i = 0; rc == 0 && i < curveRows.size(); ++i) {
        std::vector<PointRow> pointRows;
        rc = pointTable().Select(QStringLiteral("WHERE CURVE_ID = :id ORDER BY POINT_NO"),
                                 {{"id", ModelDb::Id(curveRows[i].id)}}, pointRows);
        // The assignment keeps just the curve part of the row, and the points below lose their row
        // keys in the same way.
        CalCurve curve = curveRows[i];
        curve.points.assign(pointRows.begin(), pointRows.end());
        curves.push_back(std::move(curve));
    }
    return rc;
}

int Calib::Store()
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    // Storing changes the ids and the dates in place, so the whole object is kept to undo that if
    // anything fails.
    const Calib before = *this;
    // The old id must be saved before it is cleared, as the superseding step at the end needs
    // both.
    const quint32 replaces = id;
    id = GetNULL_IDENT();
    created = ModelDb::Now();
    superseded = false;
    supersededBy = GetNULL_IDENT();
    // The calibration goes in first because its new id is the key each curve row carries.
    int rc = calibTable().Insert(*this, &Calib::id);
    for (std::size_t c = 0; rc == 0 && c < curves.size(); ++c) {
        CurveRow curve;
        // Copies only the curve part, points included; the row's own key is set separately below.
        static_cast<CalCurve&>(curve) = curves[c];
        curve.id = GetNULL_IDENT();
        curve.calibId = id;
        rc = curveTable().Insert(curve, &CurveRow::id);
        // The curve in memory takes the new id, so it refers to the stored row and no longer to
        // the replaced calibration's curve.
        curves[c].id = curve.id;
        for (std::size_t p = 0; rc == 0 && p < curve.points.size(); ++p) {
            PointRow point;
            static_cast<CalPoint&>(point) = curve.points[p];
            point.curveId = curve.id;
            point.number = int(p);
            rc = pointTable().Insert(point, &PointRow::curveId);
        }
    }
    // The old calibration is superseded only once the whole new tree is in, and within the same
    // transaction.
    if (rc == 0)
        rc = Supersede::Row("CALIB", replaces, id);
    // The end of the transaction can fail too, so its answer decides whether the object keeps its
    // new ids or goes back to its former state.
    rc = transaction.End(rc);
    if (rc != 0)
        *this = before;
    return rc;
}

// Gives the first curve of that name, or null. The pointer leads into `curves` and is lost when
// that vector is refilled or grows.
CalCurve* Calib::Find(const CString& curveName)
{
    for (CalCurve& curve : curves) {
        if (curve.name == curveName)
            return &curve;
    }
    return nullptr;
}

// Empties the coefficients of each curve in memory and leaves the points, so the curves can be
// fitted again; nothing is stored here. The method is compared by name and not by id, so another
// version with the same name is accepted, and a different name changes nothing.
int Calib::ClearPoly(const ProcMeth& method)
{
    if (procMethName != method.GetName())
        return MODEL_WRONG_KIND;
    for (CalCurve& curve : curves)
        curve.coefficients.clear();
    return 0;
}
