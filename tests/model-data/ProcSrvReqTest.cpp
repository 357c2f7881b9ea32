// A processing request travels as a CBOR map: everything the dialog set comes back, and a map a client
// could forge with wrong types or values out of range is refused whole.
#include <QCborArray>
#include <gtest/gtest.h>
#include <model/data/ProcSrvReq.h>

namespace {

// The request both tests start from. The report section is left at its default, so the round trip
// also shows that a section nobody switched on comes back off.
ProcSrvReq filledRequest()
{
    ProcSrvReq request;
    request.ids = {7, 9};
    request.objectKind = 18;
    request.process = {true, ProcSrvReq::kMethodSet, CString("Set A")};
    request.exportSection = {true, ProcSrvReq::kMethod, CString("To LIMS")};
    request.newProcessing = 0;
    request.clearCalibration = true;
    request.calibrationChoice = 3;
    request.printer = "Lab 2";
    request.SetDbInfo(CString("node-4"), CString("DEMO"), CString("chem"));
    request.SetATComment(CString("Batch release"));
    return request;
}

TEST(ProcSrvReqTest, EverySettingComesBack)
{
    ProcSrvReq back;
    ASSERT_TRUE(ProcSrvReq::FromCbor(filledRequest().ToCbor(), back));
    EXPECT_EQ(back.ids, (Ids{7, 9}));
    EXPECT_EQ(back.objectKind, 18);
    EXPECT_TRUE(back.process.on);
    EXPECT_EQ(back.process.source, ProcSrvReq::kMethodSet);
    EXPECT_EQ(back.process.method, CString("Set A"));
    EXPECT_FALSE(back.report.on);
    EXPECT_EQ(back.exportSection.method, CString("To LIMS"));
    EXPECT_EQ(back.newProcessing, 0);
    EXPECT_TRUE(back.clearCalibration);
    EXPECT_EQ(back.calibrationChoice, 3);
    EXPECT_EQ(back.printer, CString("Lab 2"));
    EXPECT_EQ(back.Node(), CString("node-4"));
    EXPECT_EQ(back.Project(), CString("DEMO"));
    EXPECT_EQ(back.User(), CString("chem"));
    EXPECT_EQ(back.Comment(), CString("Batch release"));
}

TEST(ProcSrvReqTest, ForgedMapsAreRefused)
{
    // Each case spoils one key of a map that is otherwise accepted, so the refusal can only come
    // from that value. Some have the wrong type, such as text for the list of ids or the number 1
    // for a boolean; others are out of range, such as calibration 4 where the round trip above
    // accepts 3.
    const struct
    {
        const char* key;
        QCborValue value;
    } cases[] = {
        {"ids", QCborValue(QStringLiteral("7"))},
        {"ids", QCborArray{-1}},
        {"calibration", 4},
        {"newProcessing", 2},
        {"reserved", 1},
        {"project", 5},
        {"process", QCborMap{{QStringLiteral("on"), true},
                             {QStringLiteral("source"), 3},
                             {QStringLiteral("method"), QString()}}},
        {"clearCalibration", 1},
    };
    for (const auto& c : cases) {
        // Built anew for each case, because insert replaces the value under the key and would
        // otherwise carry one bad value into the next case.
        QCborMap map = filledRequest().ToCbor();
        map.insert(QLatin1String(c.key), c.value);
        ProcSrvReq out = filledRequest();
        // The map holds 18 for this field, so a parser that wrote into the request before refusing
        // the map would leave 18 here instead of 99.
        out.objectKind = 99;
        EXPECT_FALSE(ProcSrvReq::FromCbor(map, out)) << c.key;
        EXPECT_EQ(out.objectKind, 99) << "a refused map leaves the request alone: " << c.key;
    }
}

} // namespace
