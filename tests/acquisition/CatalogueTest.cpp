/*
 * Checks the shared instrument catalogue without a server: lookups by type number, by type and
 * model, and by model alone, then the rules held by the entries found. A failed lookup gives null.
 */
#include <gtest/gtest.h>
#include <instruments/InstrumentCatalogue.h>

TEST(InstrumentCatalogue, HoldsEveryTypeWithItsRules)
{
    const InstrumentCatalogue& catalogue = InstrumentCatalogue::Instance();
    for (int type : {1, 2, 3, 4, 7, 9, 12, 13, 17, 19, 21, 23, 29, 31, 32, 33, 34, 37, 100})
        EXPECT_NE(catalogue.Find(type), nullptr) << type;
    // The type numbers have gaps, and a number in a gap must not find a neighbour.
    EXPECT_EQ(catalogue.Find(5), nullptr);

    // Each number means what the run-samples rules take it for.
    const struct
    {
        int type;
        const char* model;
        InstrumentKind kind;
        const char* capability;
    } meanings[] = {{1, "", InstrumentKind::Detector, "detect"},
                    {3, "", InstrumentKind::Oven, "temperature"},
                    {4, "", InstrumentKind::Detector, "detect"},
                    {7, "", InstrumentKind::Pump, "flow"},
                    {9, "", InstrumentKind::Injector, "inject"},
                    {13, "", InstrumentKind::Pump, "gradient"},
                    {17, "6890", InstrumentKind::Oven, "valves"},
                    {19, "", InstrumentKind::Detector, "mass"},
                    {21, "", InstrumentKind::Detector, "spectra"},
                    {37, "", InstrumentKind::Collector, "collect"},
                    {100, "a7890", InstrumentKind::Oven, "valves"},
                    {100, "TRX-SM", InstrumentKind::Injector, "inject"},
                    {100, "K6244", InstrumentKind::Detector, "detect"}};
    for (const auto& m : meanings) {
        // Type 100 appears three times in the table as an oven, an injector and a detector, so the
        // model has to take part in the lookup.
        const InstrumentType* known = catalogue.Find(m.type, QString::fromLatin1(m.model));
        ASSERT_NE(known, nullptr) << m.type << ' ' << m.model;
        EXPECT_EQ(known->kind, m.kind) << m.type;
        EXPECT_TRUE(known->Has(QString::fromLatin1(m.capability))) << m.type;
    }
    // The proxy type is told apart by model only.
    EXPECT_EQ(catalogue.Find(100, QStringLiteral("Unknown")), nullptr);
    EXPECT_EQ(catalogue.Find(29)->channels.size(), 2u);
    EXPECT_EQ(catalogue.Find(32)->channels.size(), 2u);
    // The order of the two flow channels matters here, not just their presence.
    EXPECT_EQ(catalogue.Find(13)->pump.flowChannels[0], 31241);
    EXPECT_EQ(catalogue.Find(13)->pump.flowChannels[1], 31242);

    const InstrumentType* fake = catalogue.Find(2);
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake->model, QString::fromLatin1(InstrumentCatalogue::kFakeInstrumentName));
    EXPECT_TRUE(fake->CanPump() && fake->CanInject() && fake->CanDetect());

    const InstrumentType* pda = catalogue.FindByModel(QStringLiteral("TRX-PDA"));
    ASSERT_TRUE(pda);
    EXPECT_EQ(pda->channels.front().kind, 3);
    EXPECT_FALSE(pda->methodSchema.isEmpty());
    EXPECT_FALSE(pda->panelPage.isEmpty());
    EXPECT_TRUE(catalogue.Find(13)->proxyFunctions.contains(QStringLiteral("ChangeFlow")));

    // The collector's rack: 96 tubes, filled along its rows.
    const CollectorRack& rack = catalogue.Find(37)->collector;
    // Tubes count from 1 in rows of 12: tube 13 is the first of the second row, B1, and 96 = 8 *
    // 12 is the last, H12. Tube 97 gives an empty text and does not wrap round.
    EXPECT_EQ(rack.Tubes(), 96);
    EXPECT_EQ(rack.Position(1), QStringLiteral("A1"));
    EXPECT_EQ(rack.Position(13), QStringLiteral("B1"));
    EXPECT_EQ(rack.Position(96), QStringLiteral("H12"));
    EXPECT_EQ(rack.Position(97), QString());
    EXPECT_FALSE(catalogue.Find(4)->CanCollect());
}

TEST(InstrumentCatalogue, InjectionVolumeRules)
{
    const InstrumentType* sampler = InstrumentCatalogue::Instance().Find(9);
    ASSERT_TRUE(sampler);
    const struct
    {
        // Both ends, 0.1 and 100, are allowed. 2.35 is in range but falls between steps of 0.1.
        // 0.3 must pass although 0.3 / 0.1 is slightly under 3 in binary floating point, so an
        // exact comparison would refuse it. NaN compares false with both limits, so a check that
        // just looks for values outside them would let it through.
        double volume;
        bool valid;
    } cases[] = {{10.0, true},   {0.1, true},   {100.0, true}, {0.3, true},          {0.05, false},
                 {100.1, false}, {2.35, false}, {-1.0, false}, {std::nan(""), false}};
    for (const auto& c : cases)
        EXPECT_EQ(sampler->IsVolumeValid(c.volume), c.valid) << c.volume;
    // A detector takes no injections at all.
    EXPECT_FALSE(InstrumentCatalogue::Instance().Find(4)->IsVolumeValid(10.0));
}
