// Injection volumes under an instrument method's fixed or capped volume and the injector's extra draw, and
// the volumes a GC tower's syringe can inject.
#include <gtest/gtest.h>
#include <model/data/InjectInfoStruct.h>
#include <model/data/InjectionVolumeRules.h>
#include <model/data/SampleSetLine.h>
#include <model/data/SampleSetLineRules.h>

namespace {

// Calls the volume rules directly on lines, columns and limits built in the test, without a
// database. The method's limit is passed as an optional ProxyVolume, a volume with a flag that
// says whether it is fixed; without one, only the column's own range can limit a volume. The
// injector's extra draw reaches the rules as text on the line, which InjectInfoStruct parses. The
// syringe rules are separate: they take the sizes and options of two syringes and choose between
// them by the line's plate position.
const FieldDef& volumeColumn()
{
    // The definition is dereferenced unchecked, so field 30230 has to exist among the line's
    // fields.
    return *SampleSetLine::GetFieldDefs().GetDef(30230);
}

SampleSetLine injection(const char* injectorInfo = "")
{
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.injectorInfo = injectorInfo;
    return line;
}

TEST(InjectionVolumeRulesTest, AFixedVolumeCannotBeTypedAndEmptiesTheInjectorCell)
{
    const std::optional<ProxyVolume> fixed = ProxyVolume{5.0, true}, capped = ProxyVolume{10.0, false};
    EXPECT_FALSE(InjectionVolumeRules::VolumeEditable(fixed));
    EXPECT_TRUE(InjectionVolumeRules::VolumeEditable(capped));
    EXPECT_TRUE(InjectionVolumeRules::VolumeEditable(std::nullopt));
    EXPECT_FALSE(InjectionVolumeRules::InjectorInfoHasData(injection(), fixed));
    // A fixed volume empties the cell on injection lines only; a line of another type keeps its
    // data.
    EXPECT_TRUE(InjectionVolumeRules::InjectorInfoHasData(SampleSetLine(5), fixed));
    EXPECT_TRUE(InjectionVolumeRules::InjectorInfoHasData(injection(), capped));
}

TEST(InjectionVolumeRulesTest, TheExtraDrawLowersTheCapAndTheRefusalNamesTheWholeCap)
{
    struct Case
    {
        const char* text;
        const char* injectorInfo;
        std::optional<ProxyVolume> proxy;
        InjectionVolumeRules::Refusal refusal;
    };
    using R = InjectionVolumeRules::Refusal;
    const ProxyVolume capped{10.0, false};
    // The extra draw counts against the cap of 10: 9 + 2 = 11 is refused, 8 + 2 = 10 just fits,
    // and Air and Extra are added up, so 9 + 1 + 1 = 11 is refused too. A volume of 11 exceeds the
    // cap by itself and is Invalid, not OverInjectorLimit.
    const Case cases[] = {
        {"9", "Extra=2", capped, R::OverInjectorLimit},
        {"8", "Extra=2", capped, R::None},
        {"9", "Air=1; Extra=1", capped, R::OverInjectorLimit},
        {"9", "", capped, R::None},
        {"11", "", capped, R::Invalid},
        {"abc", "", capped, R::Invalid},
        {"9", "Extra=2", ProxyVolume{10.0, true}, R::None}, // a fixed volume ignores the extra draw
        {"9", "Extra=oops", capped, R::None},               // unreadable information is its own cell's error
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.injectorInfo);
        const auto check =
            InjectionVolumeRules::CheckVolume(c.text, volumeColumn(), injection(c.injectorInfo), c.proxy);
        EXPECT_EQ(check.refusal, c.refusal);
        // The limit reported is the cap of 10, not the 8 that remains after an extra draw of 2.
        if (c.refusal == R::OverInjectorLimit) {
            EXPECT_DOUBLE_EQ(check.limit, 10.0);
        }
        // Only an Invalid volume comes with a message; for OverInjectorLimit the caller gets the
        // limit and no text.
        EXPECT_EQ(check.message.IsEmpty(), c.refusal != R::Invalid);
    }
}

TEST(InjectionVolumeRulesTest, VolumesFollowTheMethodsLimit)
{
    const std::optional<ProxyVolume> fixed = ProxyVolume{5.0, true}, capped = ProxyVolume{10.0, false};
    // A fixed volume replaces any request, so 20 becomes 5. A cap only lowers: 20 becomes 10,
    // while 2 stays 2.
    EXPECT_DOUBLE_EQ(InjectionVolumeRules::Clamp(20.0, fixed, nullptr), 5.0);
    EXPECT_DOUBLE_EQ(InjectionVolumeRules::Clamp(20.0, capped, nullptr), 10.0);
    EXPECT_DOUBLE_EQ(InjectionVolumeRules::Clamp(2.0, capped, nullptr), 2.0);
    // A copy, because volumeColumn returns a reference to the shared definition and the range set
    // here must not reach other tests.
    FieldDef column = volumeColumn();
    column.SetMin(0.0);
    column.SetMax(50.0);
    EXPECT_DOUBLE_EQ(InjectionVolumeRules::Clamp(80.0, std::nullopt, &column), 50.0);
    EXPECT_DOUBLE_EQ(InjectionVolumeRules::Default(25.0, capped), 10.0);
    EXPECT_DOUBLE_EQ(InjectionVolumeRules::Default(25.0, fixed), 5.0);
    EXPECT_DOUBLE_EQ(InjectionVolumeRules::Default(25.0, std::nullopt), 25.0);
}

TEST(InjectionVolumeRulesTest, InjectorInformationIsReadAndWrittenOneWay)
{
    InjectInfoStruct info;
    CString error, normalised;
    // Leading blanks, lower-case keys and a trailing semicolon are accepted and written back in
    // one form. The extra volume is the sum of both entries, 1.5 + 2 = 3.5.
    EXPECT_TRUE(
        InjectInfoStruct::ParseInjectorInfo(injection(" air=1.5 ;extra=2;"), info, error, normalised));
    EXPECT_DOUBLE_EQ(info.ExtraVolume(), 3.5);
    EXPECT_EQ(normalised, "Air=1.5; Extra=2");
    // The negative amount, the missing value and the text in place of a number are refused, and so
    // is Volume=3 although it is well formed.
    for (const char* bad : {"Volume=3", "Air=-1", "Air", "Depth=x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(InjectInfoStruct::ParseInjectorInfo(injection(bad), info, error, normalised));
        EXPECT_FALSE(error.IsEmpty());
    }
}

TEST(InjectionVolumeRulesTest, AGcTowerInjectsTenthsOfItsSyringeUpToHalfAndAnythingWithItsOptionOff)
{
    GCSyringeInfo syringes;
    syringes.frontSize = GCSyringe10uL;
    syringes.frontOption = true;
    syringes.rearSize = GCSyringe0_5uL;
    syringes.rearOption = true;
    SampleSetLine front = injection();
    front.platePosition = "F:3";
    SampleSetLine rear = injection();
    rear.platePosition = "B:3";
    using SampleSetLineRules::CheckGCInjectionVolume;
    using SampleSetLineRules::ListGCValidVolumes;
    // A tenth of 10 is 1 and half of it is 5, which gives 1 to 5. For the 0.5 syringe the step is
    // 0.05, so its five volumes end at 0.25.
    EXPECT_EQ(ListGCValidVolumes(front, syringes), (std::vector<double>{1, 2, 3, 4, 5}));
    EXPECT_EQ(ListGCValidVolumes(rear, syringes).size(), 5u);
    EXPECT_DOUBLE_EQ(ListGCValidVolumes(rear, syringes).back(), 0.25);

    const struct
    {
        double volume;
        const SampleSetLine& line;
        bool valid;
    } cases[] = {{1.0, front, true},  {5.0, front, true},   {2.5, front, false},
                 {6.0, front, false}, {0.0, front, false},  {0.15, rear, true},
                 {1.0, rear, false},  {4.996, front, true}, {4.99, front, false}};
    // Being in range is not enough: 2.5 lies between two steps and is refused. A small deviation
    // is tolerated, so 4.996 passes as 5 while 4.99 does not. 0.15 is three steps of the rear
    // syringe, whereas 1.0 is beyond its 0.25.
    for (const auto& c : cases)
        EXPECT_EQ(CheckGCInjectionVolume(c.volume, c.line, syringes), c.valid) << c.volume;

    // With the option off, the empty list means no restriction, not that nothing is allowed: 2.5
    // was refused above and is accepted now.
    syringes.frontOption = false;
    EXPECT_TRUE(ListGCValidVolumes(front, syringes).empty());
    EXPECT_TRUE(CheckGCInjectionVolume(2.5, front, syringes)) << "no settings: the method decides";
}

} // namespace
