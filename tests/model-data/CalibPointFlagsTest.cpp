// A calibration point keeps whether it is fitted and whether it was made by hand through a store and a
// fetch, and a GPC point its viscosity values; points of calibrations stored before those existed read as
// fitted, measured and without viscosity values.
#include "ModelTestDatabase.h"

#include <base/data/FieldDef.h>
#include <base/data/SqlCursor.h>
#include <model/data/Calib.h>

namespace {

// The fixture adds nothing to ModelDbTest; it gives the suite a name of its own, under which the
// macro at the end of the file sets up its backends.
class CalibPointFlagsTest : public ModelDbTest
{
};

TEST_P(CalibPointFlagsTest, IncludedAndManualSurviveStoreAndFetch)
{
    Calib calib;
    calib.procMethId = 1;
    calib.procMethName = "Assay";
    CalCurve curve;
    curve.name = "Caffeine";
    curve.points = {CalPoint{101, 201, 1.0, 10.0}, CalPoint{102, 202, 2.0, 20.0},
                    CalPoint{GetNULL_IDENT(), GetNULL_IDENT(), 4.0, 41.0}};
    // Each flag leaves its default on one point alone, so a flag that lands on the wrong point or
    // in the other flag's column fails the arrays checked below.
    curve.points[1].included = 0;
    curve.points[2].manual = 1;
    // The reference reaches into the local curve, so all its values must be set before push_back
    // copies the curve into the calibration. The seven doubles all differ, which makes two swapped
    // columns show.
    CalPoint& gpc = curve.points[1];
    gpc.retentionVolume = 12.5;
    gpc.logM = 5.0;
    gpc.viscosity = 0.4;
    gpc.k = 1.4e-4;
    gpc.alpha = 0.7;
    gpc.hv = 40000.0;
    gpc.logHv = 4.6;
    gpc.viscosityIncluded = 0;
    calib.curves.push_back(curve);
    ASSERT_EQ(calib.Store(), 0);

    // A second object is filled, so what is compared comes from the database and not from the
    // memory of the one stored.
    Calib fetched;
    ASSERT_EQ(fetched.Fetch(calib.id), 0);
    ASSERT_EQ(fetched.curves.size(), 1u);
    const std::vector<CalPoint>& points = fetched.curves[0].points;
    ASSERT_EQ(points.size(), 3u);
    const int included[] = {1, 0, 1}, manual[] = {0, 0, 1};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].included, included[i]) << i;
        EXPECT_EQ(points[i].manual, manual[i]) << i;
    }
    const CalPoint& back = points[1];
    // The doubles are compared without a tolerance: the columns must give back exactly what was
    // put in.
    EXPECT_EQ(back.retentionVolume, 12.5);
    EXPECT_EQ(back.logM, 5.0);
    EXPECT_EQ(back.viscosity, 0.4);
    EXPECT_EQ(back.k, 1.4e-4);
    EXPECT_EQ(back.alpha, 0.7);
    EXPECT_EQ(back.hv, 40000.0);
    EXPECT_EQ(back.logHv, 4.6);
    EXPECT_EQ(back.viscosityIncluded, 0);
    // This point's flag was never touched, so it shows that the default of 1 is stored too.
    EXPECT_EQ(points[0].viscosityIncluded, 1);
}

TEST_P(CalibPointFlagsTest, APointStoredWithoutTheFlagsIsFittedAndMeasured)
{
    Calib calib;
    calib.procMethId = 1;
    CalCurve curve;
    curve.name = "Caffeine";
    calib.curves.push_back(curve);
    // The curve is stored without points, because a point stored through the model would write its
    // flags as well.
    ASSERT_EQ(calib.Store(), 0);
    quint32 curveId = 0;
    {
        // The block ends the reading cursor before the insert begins. The calibration has one
        // curve, so the first row is the right one.
        SqlCursor cursor;
        ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT ID FROM CALCURVE WHERE CALIB_ID = :c"),
                                 {{"c", qint64(calib.id)}}),
                  0);
        ASSERT_EQ(cursor.Fetch(), 0);
        curveId = quint32(cursor.Int(0));
    }
    SqlCursor insert;
    // The flag and viscosity columns are left out of the list, as in a row written before they
    // existed.
    ASSERT_EQ(insert.Execute(QStringLiteral("INSERT INTO CALPOINT (CURVE_ID, POINT_NO, AMOUNT, RESPONSE, DETACHED) "
                                            "VALUES (:c, 0, 1.0, 10.0, 0)"),
                             {{"c", qint64(curveId)}}),
              0);
    ASSERT_EQ(m_connection->Commit(), 0);

    Calib fetched;
    ASSERT_EQ(fetched.Fetch(calib.id), 0);
    ASSERT_EQ(fetched.curves.at(0).points.size(), 1u);
    EXPECT_EQ(fetched.curves[0].points[0].included, 1);
    EXPECT_EQ(fetched.curves[0].points[0].manual, 0);
    const CalPoint& old = fetched.curves[0].points[0];
    EXPECT_EQ(old.viscosityIncluded, 1);
    // A value that was never stored must read as unset and not as 0, which would pass for a
    // measured value.
    for (double unset : {old.retentionVolume, old.logM, old.viscosity, old.k, old.alpha, old.hv, old.logHv})
        EXPECT_EQ(unset, FieldDef::kUnsetDouble);
}

KW_MODEL_BACKENDS(CalibPointFlagsTest);

} // namespace
