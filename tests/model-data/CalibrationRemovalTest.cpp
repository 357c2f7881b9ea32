// Calibrations removed whole from one of their curves, refused while current results use them; the
// queries that relate curves to their calibration, results and methods; light-scattering calibrations
// removed and related to their results.
#include "ModelTestDatabase.h"

#include <base/data/AuditorBase.h>
#include <base/data/SqlCursor.h>
#include <model/data/CalCurveDb.h>
#include <model/data/Calib.h>
#include <model/data/LSCalibration.h>
#include <model/data/ModelStatus.h>
#include <model/data/PeakGPC.h>
#include <model/data/Result.h>

namespace {

// The helpers store calibrations through the model but write results with plain SQL, which allows
// a test to set SUPERSEDED and REMOVED directly.
class CalibrationRemovalTest : public ModelDbTest
{
protected:
    // A calibration with three curves of two points each; answers it.
    Calib storeCalibration()
    {
        Calib calib;
        calib.procMethId = 1;
        calib.procMethName = "Assay";
        for (const char* name : {"Caffeine", "Theobromine", "Theophylline"}) {
            CalCurve curve;
            curve.name = name;
            curve.points = {CalPoint{GetNULL_IDENT(), GetNULL_IDENT(), 1.0, 10.0, false},
                            CalPoint{GetNULL_IDENT(), GetNULL_IDENT(), 2.0, 20.0, false}};
            calib.curves.push_back(curve);
        }
        // EXPECT is used in the helpers that return a value, because a failing ASSERT returns
        // without one and does not compile there.
        EXPECT_EQ(calib.Store(), 0);
        return calib;
    }
    // A result quantitated with `calib`.
    quint32 addResult(quint32 calib, int superseded = 0, int removed = 0)
    {
        quint32 id = 0;
        // The plain insert bypasses the model's Store, so the row's identifier has to be drawn
        // here first.
        EXPECT_EQ(m_connection->NextId(id), 0);
        execute(
            "INSERT INTO RESULT (ID, CALIB_ID, RESULT_TYPE, PROCESSED, SUPERSEDED, REMOVED) "
            "VALUES (:id, :calib, 1, CURRENT_TIMESTAMP, :superseded, :removed)",
            {{"id", qint64(id)}, {"calib", qint64(calib)}, {"superseded", superseded}, {"removed", removed}});
        return id;
    }
    // Runs one statement and commits it. A failing ASSERT leaves this helper only; the test that
    // called it goes on, with the failure recorded.
    void execute(const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds)
    {
        SqlCursor cursor;
        ASSERT_EQ(cursor.Execute(QString::fromLatin1(sql), binds), 0) << sql;
        ASSERT_EQ(m_connection->Commit(), 0);
    }
    // Counts the removal records of one key, so audit records written for other objects or actions
    // do not disturb the number.
    qint64 removalRecords(const CString& key)
    {
        SqlCursor cursor;
        EXPECT_EQ(
            cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :a AND KEY = :k"),
                           {{"a", int(AuditorBase::ObjectRemoved)}, {"k", key.toQString()}}),
            0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }
};

TEST_P(CalibrationRemovalTest, OneCurveRemovesItsWholeCalibrationWithOneRecord)
{
    // The second calibration has curves of the same names, so a removal that went by name instead
    // of by identifier would take it too.
    const Calib calib = storeCalibration();
    const Calib other = storeCalibration();
    const quint32 first = calib.curves[0].id, second = calib.curves[1].id, third = calib.curves[2].id;

    Ids related;
    // The curve asked about is not among its own relatives: of three curves, the second gives the
    // first and the third.
    ASSERT_EQ(CalCurveDb::GetCurveOfCurves(second, related), 0);
    EXPECT_EQ(related, (Ids{first, third}));
    quint32 owner = 0;
    ASSERT_EQ(CalCurveDb::GetCurveOfCalib(third, owner), 0);
    EXPECT_EQ(owner, calib.id);

    // Counted before the removal, since both calibrations have rows here: 3 curves go, and with
    // them 3 x 2 = 6 points.
    const qint64 curves = Count("CALCURVE"), points = Count("CALPOINT");
    ASSERT_EQ(Calib::RemoveWithCalCurveID(second, true, 1), 0);
    EXPECT_EQ(Count("CALCURVE"), curves - 3);
    EXPECT_EQ(Count("CALPOINT"), points - 6);
    EXPECT_EQ(Calib::FetchPoly(calib.id), nullptr);
    EXPECT_NE(Calib::FetchPoly(other.id), nullptr);
    // One record stands for the whole calibration, not one for each curve.
    EXPECT_EQ(removalRecords(AuditorBase::MakeCalibrationRecordKey(calib.id)), 1);
    // The removal has to end its own transaction; one left open would take in whatever the
    // connection does next.
    EXPECT_FALSE(m_connection->InTransaction());

    // Gone: its curves lead nowhere, and removing again finds nothing.
    ASSERT_EQ(CalCurveDb::GetCurveOfCalib(first, owner), 0);
    EXPECT_EQ(owner, GetNULL_IDENT());
    EXPECT_EQ(Calib::RemoveWithCalCurveID(first, true, 1), MODEL_NOT_FOUND);
}

TEST_P(CalibrationRemovalTest, CurrentResultsKeepTheirCalibration)
{
    const Calib calib = storeCalibration();
    const quint32 curve = calib.curves[0].id;
    // Three results name the calibration: a current one, a superseded one and a removed one.
    const quint32 current = addResult(calib.id);
    const quint32 superseded = addResult(calib.id, 1);
    addResult(calib.id, 0, 1);

    Ids users;
    // The query lists the superseded result along with the current one and leaves out the removed
    // one, so a result listed here does not by itself prevent the removal.
    ASSERT_EQ(Result::GetCurveOfResults(curve, users), 0);
    EXPECT_EQ(users, (Ids{current, superseded}));

    const qint64 curves = Count("CALCURVE"), audits = Count("AUDITTRAIL");
    // The current result alone holds the calibration. The refusal must leave no trace: no curve
    // deleted, no audit record, no open transaction.
    EXPECT_EQ(Calib::RemoveWithCalCurveID(curve, true, 1), Calib::kInUse);
    EXPECT_EQ(Count("CALCURVE"), curves);
    EXPECT_EQ(Count("AUDITTRAIL"), audits);
    EXPECT_FALSE(m_connection->InTransaction());

    // Once that result is superseded the calibration goes; without the audit flag no record is written.
    execute("UPDATE RESULT SET SUPERSEDED = 1 WHERE ID = :id", {{"id", qint64(current)}});
    ASSERT_EQ(Calib::RemoveWithCalCurveID(curve, false, 1), 0);
    EXPECT_EQ(Count("CALCURVE"), curves - 3);
    EXPECT_EQ(Count("AUDITTRAIL"), audits);
}

TEST_P(CalibrationRemovalTest, LightScatteringCalibrationsAndMwdCurvesLeadToTheirResultsAndMethods)
{
    const quint32 used = addResult(GetNULL_IDENT());
    const quint32 removed = addResult(GetNULL_IDENT(), 0, 1);
    // Taken before the rows are inserted, so that the removal has to bring the count back to
    // exactly this number.
    const qint64 stored = Count("LSCALIB");
    quint32 calibration = 0, curve = 0;
    ASSERT_EQ(m_connection->NextId(calibration), 0);
    ASSERT_EQ(m_connection->NextId(curve), 0);
    // Both rows carry the same ID and differ in RES_ID: one light-scattering calibration has a row
    // for each result it belongs to.
    for (quint32 result : {used, removed})
        execute("INSERT INTO LSCALIB (ID, RES_ID) VALUES (:id, :res)",
                {{"id", qint64(calibration)}, {"res", qint64(result)}});
    execute("INSERT INTO PEAKGPC (ID, RES_ID, INSTMETH_ID) VALUES (:id, :res, 77)",
            {{"id", qint64(curve)}, {"res", qint64(used)}});

    Ids results;
    // The removed result is left out, although its row in LSCALIB is still there.
    ASSERT_EQ(LSCalibration::GetLSCalibOfResults(calibration, results), 0);
    EXPECT_EQ(results, Ids{used});
    quint32 link = 0;
    // These lookups are called for what they put in the link, which is used again each time. The
    // last must overwrite the 77 with the null identifier, because the row was inserted without a
    // processing method.
    PeakGPC::GetResultId(curve, link);
    EXPECT_EQ(link, used);
    PeakGPC::GetPeakOfInstMeth(curve, link);
    EXPECT_EQ(link, 77u);
    PeakGPC::GetPeakOfProcMeth(curve, link);
    EXPECT_EQ(link, GetNULL_IDENT());

    ASSERT_EQ(LSCalibration::Remove(calibration, true, 1), 0);
    EXPECT_EQ(Count("LSCALIB"), stored);
    // Two rows are gone but one record is written. A second removal finds nothing and must not add
    // another.
    EXPECT_EQ(removalRecords(AuditorBase::MakeCalibrationRecordKey(calibration)), 1);
    EXPECT_EQ(LSCalibration::Remove(calibration, true, 1), LSCalibration::kNotStored);
    EXPECT_EQ(removalRecords(AuditorBase::MakeCalibrationRecordKey(calibration)), 1);
}

KW_MODEL_BACKENDS(CalibrationRemovalTest);

} // namespace
