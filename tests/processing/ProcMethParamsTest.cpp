// The processing method's parameter block: it round-trips whole, and anything else is refused whole.
#include <framework/core/CArchive.h>
#include <gtest/gtest.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>

namespace {

// Sample block for the tests below. A setting added to the parameters needs a value here that
// differs from its default; otherwise a reader that dropped it would still compare equal.
ProcMethParams fullParams()
{
    ProcMethParams p;
    p.intParam.peakWidth = 0.12;
    p.intParam.threshold = 3.5;
    p.intParam.minArea = 0.25;
    p.intParam.minHeight = 1.5;
    p.intParam.valleyToValley = true;
    p.intParam.skim = true;
    p.intParam.skimRatio = 7.0;
    p.intParam.events = {{IntEvent::kInhibitOn, 0.0, 0.0},
                         {IntEvent::kInhibitOff, 0.8, 0.0},
                         {IntEvent::kSetThreshold, 4.0, 12.5},
                         {IntEvent::kForceDrop, 5.25, 0.0}};
    Component caffeine;
    caffeine.name = "Caffeine";
    caffeine.retentionTime = 3.2;
    caffeine.windowAbsolute = 0.1;
    caffeine.windowPercent = 5.0;
    caffeine.choice = Component::kLargest;
    caffeine.internalStandardName = "Theophylline";
    caffeine.channel = "UV2";
    caffeine.curveReferenceName = "Theophylline";
    caffeine.amountField = Component::kConcentration;
    caffeine.quantitation = 1;
    caffeine.freeText = "Stimulant";
    // The second entry leaves its last number unset, so the marker for "no value" has to survive
    // the round trip just as a real number does.
    caffeine.defaultValues = {{"Default", 12.5, 2.0}, {"Spiked", 25.0, FieldDef::kUnsetDouble}};
    caffeine.otherChannel = true;
    Component istd;
    istd.name = "Theophylline";
    istd.retentionTime = 2.7;
    istd.useHeight = true;
    p.components = {caffeine, istd};
    p.amountBasis = ProcMethParams::kConcentrationBasis;
    p.calib.fitType = CalibParams::kQuadratic;
    p.calib.weighting = CalibParams::kInverseX2;
    p.calib.unknownComponent = "Caffeine";
    p.intAlgorithm = 2;
    p.tarnwick = {0.2, 40.0, 0.1, 0.3, 1.0, 9.0};
    p.auxIntParam.threshold = 8.0;
    p.auxTarnwick.windowEnd = 4.0;
    p.smoothMain = {0.25, 2, 15, 1};
    p.smoothSub = {0.0, 1, 5, 0};
    p.smoothLs = {-0.1, 0, 0, 1};
    p.suit.enabled = 1;
    p.suit.choice = 4;
    p.suit.requiredResolution = 1.5;
    p.suit.heightA = 61;
    p.suit.heightB = 13;
    p.suit.firstCount = 5;
    p.suit.checkPeakData = 1;
    p.suit.noiseType = SuitParam::kBaselineNoise;
    p.suit.intervalStart = 0.5;
    p.suit.intervalEnd = 1.5;
    p.noiseAndDrift = {1, 0.25, 1.25, 30.0};
    return p;
}

TEST(ProcMethParams, RoundTripsThroughTheMethodsParameterBlock)
{
    const ProcMethParams written = fullParams();
    ProcMeth method;
    written.Encode(method);
    EXPECT_EQ(method.parameterFormat, ProcMethParams::kParameterFormat);

    ProcMethParams read;
    ASSERT_EQ(ProcMethParams::Decode(method, read), 0);
    EXPECT_EQ(read, written);
}

TEST(ProcMethParams, AMethodWithoutParametersGivesTheDefaults)
{
    ProcMeth method;
    // Starts out filled, so the test passes only if Decode resets the parameters; leaving them
    // untouched would be noticed.
    ProcMethParams read = fullParams();
    ASSERT_EQ(ProcMethParams::Decode(method, read), 0);
    EXPECT_EQ(read, ProcMethParams());
}

TEST(ProcMethParams, RefusesEveryTruncationTrailingBytesNewerSchemasAndOtherFormats)
{
    const ProcMethParams original = fullParams();
    const QByteArray bytes = original.ToBytes();
    // Tries every proper prefix, from no bytes at all to one byte short. Zero bytes are corrupt
    // for FromBytes, whereas Decode gives defaults for a method that never had parameters.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        ProcMethParams out = original;
        EXPECT_EQ(ProcMethParams::FromBytes(bytes.left(length), out), MODEL_CORRUPT) << length;
        EXPECT_EQ(out, original) << "a refused block must leave the parameters alone";
    }

    // One byte too many is refused too: a block must be used up exactly.
    ProcMethParams out;
    EXPECT_EQ(ProcMethParams::FromBytes(bytes + QByteArray(1, '\0'), out), MODEL_CORRUPT);

    // The outer block and the integration block each start with their schema number.
    for (qsizetype at : {qsizetype(0), qsizetype(2)}) {
        // Only the first byte of the number is changed. The highest outer schema described in this
        // file is 8, so 9 stands for a block written by a newer program.
        QByteArray newer = bytes;
        newer[at] = char(9);
        EXPECT_EQ(ProcMethParams::FromBytes(newer, out), MODEL_CORRUPT) << at;
    }

    ProcMeth method;
    original.Encode(method);
    method.parameterFormat = ProcMethParams::kParameterFormat + 1;
    EXPECT_EQ(ProcMethParams::Decode(method, out), MODEL_CORRUPT);
}

// What schema 8 appends: the amount basis, which an older block reads as amounts.
void appendAmountBasis(ProcMethParams& params, CArchive& appended)
{
    // The helpers from here to appendCriteria write what one schema added, reset it to what an
    // older reader yields, and call the helper for the next schema. Starting at schema n therefore
    // measures the whole tail from n to 8. The tests use only the length of these bytes, so a new
    // schema needs its own helper at the end of the chain.
    appended << int32_t(params.amountBasis);
    params.amountBasis = ProcMethParams::kAmountBasis;
}

// What schema 7 appends: each component's amount field, quantitation, free text, other-channel switch and
// default values, which an older block reads as a component's defaults; then what later schemas append.
void clearQuantitation(Component& c)
{
    // Takes the defaults from a newly made component, so they follow the class if it changes them.
    const Component made;
    c.amountField = made.amountField;
    c.quantitation = made.quantitation;
    c.freeText.Empty();
    c.otherChannel = false;
    c.defaultValues.clear();
}

void appendQuantitation(ProcMethParams& params, CArchive& appended)
{
    // Each component is written before it is cleared. Clearing first would drop the text and the
    // default values from the count, and too few bytes would be cut from the block.
    for (Component& c : params.components) {
        appended << int32_t(c.amountField) << int32_t(c.quantitation) << c.freeText << c.otherChannel;
        appended.WriteCount(c.defaultValues.size());
        for (DefaultValue& value : c.defaultValues)
            value.Serialize(appended);
        clearQuantitation(c);
    }
    appendAmountBasis(params, appended);
}

// What schema 6 appends: the curve each component is quantitated with, which an older block reads as its
// own; then what later schemas append.
void appendCurveReferences(ProcMethParams& params, CArchive& appended)
{
    for (Component& c : params.components) {
        appended << c.curveReferenceName;
        c.curveReferenceName.Empty();
    }
    appendQuantitation(params, appended);
}

// What schema 5 appends: the suitability and noise-and-drift blocks, which an older block reads as their
// defaults; then what later schemas append.
void appendSuitability(ProcMethParams& params, CArchive& appended)
{
    params.suit.Serialize(appended);
    params.noiseAndDrift.Serialize(appended);
    params.suit = {};
    params.noiseAndDrift = {};
    appendCurveReferences(params, appended);
}

// What schema 4 appends: each component's criteria and the result's; then what later schemas append.
void appendCriteria(ProcMethParams& params, CArchive& appended)
{
    // The criteria are written but not reset, since fullParams leaves them at their defaults.
    // Setting them there would call for a reset here.
    for (Component& c : params.components)
        c.criteria.Serialize(appended);
    params.resultCriteria.Serialize(appended);
    appendSuitability(params, appended);
}

TEST(ProcMethParams, ABlockOfTheFirstSchemaReadsWithTheNewSettingsAtTheirDefaults)
{
    // Schema 1 ended after the calibration settings; schema 2 appends the algorithm and six blocks.
    ProcMethParams first = fullParams();
    // Strings and lists are cleared before anything is measured, because the block is later made
    // from this same object. Measured with their contents, the tail would come out longer than the
    // one in the block, and the cut would reach into schema 1 settings.
    for (Component& c : first.components) {
        c.channel.Empty();
        c.curveReferenceName.Empty();
        clearQuantitation(c);
    }
    first.intAlgorithm = 0;
    first.tarnwick = {};
    first.auxIntParam = {};
    first.auxTarnwick = {};
    first.smoothMain = first.smoothSub = first.smoothLs = {};
    CArchive appended(CArchive::store);
    // Stands for the integration algorithm, followed by default-made blocks in place of the six
    // that schema 2 added. The same settings were just reset in the expected parameters.
    appended << int32_t(0);
    TarnwickIntParam().Serialize(appended);
    IntParam().Serialize(appended);
    TarnwickIntParam().Serialize(appended);
    for (int set = 0; set < 3; ++set)
        SmoothAndOffsetParams().Serialize(appended);
    for (const Component& c : first.components)
        appended << c.channel;
    appendCriteria(first, appended);
    // Made only now, when all later settings are at their defaults. Cutting the measured tail and
    // putting 1 in the schema number leaves what a schema 1 writer would have produced.
    QByteArray bytes = first.ToBytes();
    bytes.chop(qsizetype(appended.GetFile()->GetLength()));
    bytes[0] = char(1);

    // Starts from filled parameters, so a setting the old block does not hold must be reset by the
    // reader and cannot pass by being left alone.
    ProcMethParams read = fullParams();
    ASSERT_EQ(ProcMethParams::FromBytes(bytes, read), 0);
    EXPECT_EQ(read, first);
}

TEST(ProcMethParams, ABlockOfTheSecondSchemaReadsWithEveryComponentOnTheMethodsChannel)
{
    // Schema 3 appends the components' channels.
    ProcMethParams second = fullParams();
    CArchive appended(CArchive::store);
    for (Component& c : second.components) {
        // Written with its text and then emptied, so the length matches the full block below while
        // the expected parameters match the old reader's view.
        appended << c.channel;
        c.channel.Empty();
    }
    appendCriteria(second, appended);
    // Built from a new sample because the other copy has lost its later settings. The full values,
    // including the length of each string, have to be those just measured.
    QByteArray bytes = fullParams().ToBytes();
    bytes.chop(qsizetype(appended.GetFile()->GetLength()));
    bytes[0] = char(2);

    ProcMethParams read = fullParams();
    ASSERT_EQ(ProcMethParams::FromBytes(bytes, read), 0);
    EXPECT_EQ(read, second);
}

TEST(ProcMethParams, ABlockOfTheFourthSchemaReadsWithoutSuitability)
{
    ProcMethParams fourth = fullParams();
    CArchive appended(CArchive::store);
    // Begins the chain at schema 5, so the criteria of schema 4 stay in the block and only
    // suitability and what followed is cut.
    appendSuitability(fourth, appended);
    QByteArray bytes = fullParams().ToBytes();
    bytes.chop(qsizetype(appended.GetFile()->GetLength()));
    bytes[0] = char(4);

    ProcMethParams read = fullParams();
    ASSERT_EQ(ProcMethParams::FromBytes(bytes, read), 0);
    EXPECT_EQ(read, fourth);
    // The sample has suitability switched on, so this also shows that the default block asks for
    // no noise measurement.
    EXPECT_FALSE(read.suit.NeedsNoiseAndDrift());
}

TEST(ProcMethParams, ABlockOfTheFifthSchemaReadsWithEveryComponentOnItsOwnCurve)
{
    ProcMethParams fifth = fullParams();
    CArchive appended(CArchive::store);
    appendCurveReferences(fifth, appended);
    QByteArray bytes = fullParams().ToBytes();
    bytes.chop(qsizetype(appended.GetFile()->GetLength()));
    bytes[0] = char(5);

    ProcMethParams read = fullParams();
    ASSERT_EQ(ProcMethParams::FromBytes(bytes, read), 0);
    EXPECT_EQ(read, fifth);
    EXPECT_TRUE(read.components[0].curveReferenceName.IsEmpty());
}

TEST(ProcMethParams, ABlockOfTheSixthSchemaReadsWithEveryComponentQuantitatedAsANewOneIs)
{
    ProcMethParams sixth = fullParams();
    CArchive appended(CArchive::store);
    appendQuantitation(sixth, appended);
    QByteArray bytes = fullParams().ToBytes();
    bytes.chop(qsizetype(appended.GetFile()->GetLength()));
    bytes[0] = char(6);

    ProcMethParams read = fullParams();
    ASSERT_EQ(ProcMethParams::FromBytes(bytes, read), 0);
    EXPECT_EQ(read, sixth);
    // The sample sets another quantitation, so this value can come only from the component's
    // defaults.
    EXPECT_EQ(read.components[0].quantitation, Component::kDefaultQuantitation);
    EXPECT_TRUE(read.components[0].defaultValues.empty());
    EXPECT_EQ(read.components[0].curveReferenceName, CString("Theophylline")) << "schema 6 kept";
}

TEST(ProcMethParams, ABlockOfTheSeventhSchemaReadsItsDefaultValuesAsAmounts)
{
    ProcMethParams seventh = fullParams();
    CArchive appended(CArchive::store);
    // The last link of the chain: the tail is a single 32-bit number, and the default values
    // themselves remain in the block with only their meaning changed from concentrations to
    // amounts.
    appendAmountBasis(seventh, appended);
    QByteArray bytes = fullParams().ToBytes();
    bytes.chop(qsizetype(appended.GetFile()->GetLength()));
    bytes[0] = char(7);

    ProcMethParams read = fullParams();
    ASSERT_EQ(ProcMethParams::FromBytes(bytes, read), 0);
    EXPECT_EQ(read, seventh);
    EXPECT_EQ(read.amountBasis, ProcMethParams::kAmountBasis);
}

TEST(ProcMethParams, EachBlockSerialisesOnItsOwn)
{
    IntParam written = fullParams().intParam;
    CArchive store(CArchive::store);
    written.Serialize(store);
    CArchive load(store.GetFile()->ToByteArray());
    IntParam read;
    read.Serialize(load);
    EXPECT_EQ(read, written);
    // A block must read exactly what it wrote. Inside the full parameter block others follow it,
    // and a byte left over or taken too many would shift all of them.
    EXPECT_EQ(load.BytesLeft(), 0u);
}

} // namespace
