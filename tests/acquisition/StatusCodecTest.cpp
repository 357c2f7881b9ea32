// What travels between the server and its clients: a pump's flow readings, the solvent estimates, the
// system defaults and the signature given for an act.
#include <functional>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqCodec.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/Flow.h>
#include <model/data/acquisition/SignedAct.h>
#include <model/data/acquisition/SystemStatus.h>

// Some places are left unset between or beside filled ones, so that a value decoded into the wrong
// place is noticed as well as one that is lost.
TEST(StatusCodec, AFlowsReadingsAndTheSolventEstimatesRoundTrip)
{
    OneFlow flow;
    flow.pumpType = 13;
    flow.channelIds[0] = 31241;
    flow.channelIds[1] = 31242;
    flow.changeSetting = 2.5f;
    // Only the second fixed flow is set. The first must come back unset, not filled with the
    // second one's value.
    flow.fixedFlows[1] = NamedValue("Flow B", 6, 3, 0.25);
    flow.flows = {NamedValue("Flow", 6, 3, 1.0)};
    flow.pressures = {NamedValue("Column", 6, 1, 120.0)};
    flow.fixedPressure = NamedValue("Pressure", 6, 1, 100.0);
    OneFlow back;
    AcqCodec::Decode(AcqCodec::Encode(flow), back);
    EXPECT_EQ(back.channelIds[0], 31241);
    EXPECT_EQ(back.channelIds[1], 31242);
    EXPECT_FLOAT_EQ(back.changeSetting, 2.5f);
    EXPECT_FALSE(back.fixedFlows[0].IsSet());
    EXPECT_EQ(back.fixedFlows[1].label, CString("Flow B"));
    EXPECT_EQ(back.fixedFlows[1].Text(), flow.fixedFlows[1].Text());
    ASSERT_EQ(back.flows.size(), 1u);
    // The text depends on the number of decimals as well as the value: 1.0 with 3 decimals reads
    // 1.000, so the format has to travel too.
    EXPECT_EQ(back.flows[0].Text(), CString("1.000"));
    ASSERT_EQ(back.pressures.size(), 1u);
    EXPECT_DOUBLE_EQ(back.pressures[0].value, 120.0);
    EXPECT_DOUBLE_EQ(back.fixedPressure.value, 100.0);
    EXPECT_FALSE(back.secondPressure.IsSet());

    SystemStatus status;
    // Shares in percent. The count of 2 passed to AddFlow takes in the first two, which come back
    // as reservoirs A and B.
    const double gradient[4] = {70.0, 30.0, 0.0, 0.0};
    // An amount is flow times duration times share. Here B gets 1.0 * 30.0 * 30% = 9.0; in the
    // entry at index 2 below, A gets 1.0 * 4.0 * 70% = 2.8.
    status.solvents[0].AddFlow("Pump", 1.0, gradient, 2, 30.0);
    status.solvents[2].AddFlow("Pump", 1.0, gradient, 2, 4.0);
    SystemStatus statusBack;
    AcqCodec::Decode(AcqCodec::Encode(status), statusBack);
    // The entry at index 1 was never given a flow and must stay empty between two filled ones,
    // which shows that positions are kept.
    EXPECT_TRUE(statusBack.solvents[1].empty());
    ASSERT_EQ(statusBack.solvents[0].size(), 1u);
    EXPECT_EQ(statusBack.solvents[0][0].reservoirs, (std::vector<CString>{"A", "B"}));
    EXPECT_DOUBLE_EQ(statusBack.solvents[0][0].amounts[1], 9.0);
    EXPECT_DOUBLE_EQ(statusBack.solvents[2][0].amounts[0], 2.8);
}

// Everything checked has to come back equal except the method types, which are filled in
// beforehand so that finding them empty proves they were left out.
TEST(StatusCodec, TheSystemDefaultsCarryPlatesAndSyringesButNotTheWorkstationsMethodTypes)
{
    ChromSysDefault defaults;
    defaults.printer = CString("Lab printer");
    defaults.plateLayouts.emplace_back(CString("V"), PlateDef(CString("V"), 1, 4, 0, 1), true);
    defaults.plateLayouts.emplace_back(CString("1"), PlateDef(CString("ANSI-48Vial2mLHolder"), 6, 8, 0, 1));
    defaults.gcSyringeOption = true;
    // Only the front option is turned off. The rear one is left as constructed and is expected
    // back true, so the two cannot be mixed up unnoticed; the two sizes differ for the same
    // reason.
    defaults.frontSyringeOption = false;
    defaults.frontSyringeSize = GCSyringe10uL;
    defaults.rearSyringeSize = GCSyringe500uL;
    defaults.names = {CString("Assay"), CString("Blank")};
    defaults.filteredMethods.methodTypes = {CString("UvDetector")};

    ChromSysDefault back;
    AcqCodec::Decode(AcqCodec::Encode(defaults), back);
    EXPECT_EQ(back.printer, defaults.printer);
    // The cast to the underlying vector compares the layouts element by element, in order.
    EXPECT_EQ(static_cast<std::vector<PlateLayout>&>(back.plateLayouts),
              static_cast<std::vector<PlateLayout>&>(defaults.plateLayouts));
    EXPECT_TRUE(back.gcSyringeOption);
    EXPECT_FALSE(back.frontSyringeOption);
    EXPECT_TRUE(back.rearSyringeOption);
    EXPECT_EQ(back.frontSyringeSize, GCSyringe10uL);
    EXPECT_EQ(back.rearSyringeSize, GCSyringe500uL);
    EXPECT_EQ(back.names, defaults.names);
    EXPECT_TRUE(back.filteredMethods.methodTypes.empty());
}

// The server takes a signature only as the connection's own user's, whole and within the columns' widths.
TEST(StatusCodec, ASignatureIsTakenOnlyWholeAndAsTheConnectionsOwnUsers)
{
    // The name is spelled Chem while the connection's user is chem, so the whole signature also
    // tests that case is ignored when the two are compared.
    SysObjSignOff::Signature given;
    given.user = QStringLiteral("Chem");
    given.objectType = 3;
    given.objectName = QStringLiteral("LC1");
    given.category = 35;
    given.comment = QStringLiteral("stopped for a leak");
    // Starts from what Attach really writes and spoils one entry, so each case differs from a good
    // signature in a single point. toMap() gives a copy, so the changed map has to be inserted
    // again to count.
    const auto with = [&given](const std::function<void(QCborMap&)>& change) {
        QCborMap args;
        SignedAct::Attach(args, &given);
        QCborMap signature = args.value(QStringLiteral("signature")).toMap();
        change(signature);
        args.insert(QStringLiteral("signature"), signature);
        return args;
    };
    const struct
    {
        const char* what;
        QCborMap args;
        // The answer and whether a signature was taken are separate: with none given the answer is
        // still ACQ_OK and the optional stays empty, so a caller that needs a signature must look
        // at both.
        int answer;
        bool taken;
    } cases[] = {
        {"none", QCborMap(), ACQ_OK, false},
        {"whole, the user's name in another case", with([](QCborMap&) {}), ACQ_OK, true},
        {"another signer",
         with([](QCborMap& s) { s.insert(QStringLiteral("user"), QStringLiteral("admin")); }),
         ACQ_USER_REFUSED, false},
        {"no signer", with([](QCborMap& s) { s.remove(QStringLiteral("user")); }), ACQ_BAD_ARGUMENT, false},
        {"a category of text",
         with([](QCborMap& s) { s.insert(QStringLiteral("category"), QStringLiteral("35")); }),
         ACQ_BAD_ARGUMENT, false},
        {"a comment too long",
         with([](QCborMap& s) { s.insert(QStringLiteral("comment"), QString(4001, u'x')); }),
         ACQ_BAD_ARGUMENT, false},
        {"not a map", QCborMap{{QStringLiteral("signature"), QStringLiteral("chem")}}, ACQ_BAD_ARGUMENT,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<SysObjSignOff::Signature> taken;
        EXPECT_EQ(SignedAct::Take(c.args, CString("chem"), taken), c.answer);
        // Fatal, so that a wrong outcome ends the test before the fields are read.
        ASSERT_EQ(taken.has_value(), c.taken);
        if (taken) {
            // The result carries the connection's spelling, chem, and not the Chem that was sent.
            EXPECT_EQ(taken->user, QStringLiteral("chem"))
                << "the connection's user, as the server proved it";
            EXPECT_EQ(taken->objectType, 3);
            EXPECT_EQ(taken->objectName, QStringLiteral("LC1"));
            EXPECT_EQ(taken->category, 35);
            EXPECT_EQ(taken->comment, QStringLiteral("stopped for a leak"));
            EXPECT_EQ(taken->recordId, 0u) << "the server names the record";
        }
    }
}
