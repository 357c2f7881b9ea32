// A calibration point keeps whether it is fitted and whether it was made by hand through a store and a
// fetch; points of calibrations stored before those flags existed read as fitted and measured.
#include "ModelTestDatabase.h"

#include <base/data/SqlCursor.h>
#include <model/data/Calib.h>

namespace {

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
    curve.points[1].included = 0;
    curve.points[2].manual = 1;
    calib.curves.push_back(curve);
    ASSERT_EQ(calib.Store(), 0);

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
}

TEST_P(CalibPointFlagsTest, APointStoredWithoutTheFlagsIsFittedAndMeasured)
{
    Calib calib;
    calib.procMethId = 1;
    CalCurve curve;
    curve.name = "Caffeine";
    calib.curves.push_back(curve);
    ASSERT_EQ(calib.Store(), 0);
    quint32 curveId = 0;
    {
        SqlCursor cursor;
        ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT ID FROM CALCURVE WHERE CALIB_ID = :c"),
                                 {{"c", qint64(calib.id)}}),
                  0);
        ASSERT_EQ(cursor.Fetch(), 0);
        curveId = quint32(cursor.Int(0));
    }
    SqlCursor insert;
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
}

KW_MODEL_BACKENDS(CalibPointFlagsTest);

} // namespace
