#include <gtest/gtest.h>
#include <instruments/InstrumentCatalogue.h>

TEST(InstrumentCatalogue, HoldsEveryTypeWithItsRules)
{
    const InstrumentCatalogue& catalogue = InstrumentCatalogue::Instance();
    for (int type : {1, 2, 3, 4, 9, 13, 17, 19, 29, 100})
        EXPECT_NE(catalogue.Find(type), nullptr) << type;
    EXPECT_EQ(catalogue.Find(5), nullptr);

    const InstrumentType* fake = catalogue.Find(2);
    ASSERT_TRUE(fake);
    EXPECT_EQ(fake->model, QString::fromLatin1(InstrumentCatalogue::kFakeInstrumentName));
    EXPECT_TRUE(fake->CanPump() && fake->CanInject() && fake->CanDetect());

    const InstrumentType* pda = catalogue.FindByModel(QStringLiteral("TRX-PDA"));
    ASSERT_TRUE(pda);
    EXPECT_EQ(pda->channels.front().kind, 3);
    EXPECT_FALSE(pda->methodSchema.isEmpty());
    EXPECT_FALSE(pda->panelPage.isEmpty());
    EXPECT_TRUE(catalogue.Find(1)->proxyFunctions.contains(QStringLiteral("ChangeFlow")));
}

TEST(InstrumentCatalogue, InjectionVolumeRules)
{
    const InstrumentType* sampler = InstrumentCatalogue::Instance().Find(3);
    ASSERT_TRUE(sampler);
    const struct
    {
        double volume;
        bool valid;
    } cases[] = {{10.0, true},   {0.1, true},   {100.0, true}, {0.3, true},          {0.05, false},
                 {100.1, false}, {2.35, false}, {-1.0, false}, {std::nan(""), false}};
    for (const auto& c : cases)
        EXPECT_EQ(sampler->IsVolumeValid(c.volume), c.valid) << c.volume;
    // A detector takes no injections at all.
    EXPECT_FALSE(InstrumentCatalogue::Instance().Find(4)->IsVolumeValid(10.0));
}
