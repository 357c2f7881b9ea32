// The stored bodies of method sets and processing methods: what the newer format adds comes back as
// stored, and a body written in the first format still reads, with the additions empty.
#include "ModelTestDatabase.h"

#include <QDataStream>
#include <QIODevice>
#include <base/data/SqlCursor.h>
#include <model/data/MethSet.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethPDA.h>

namespace {

// Each test stores a method, reads it back, then overwrites the stored body with one in the first
// format and reads the same id again. WriteBody goes straight to the METHOD table, past the model
// classes, and FirstFormat builds the bytes: the format number 1, then the fields the test writes.
// The id and the rest of the row stay as stored, so a difference in the second read comes from the
// body alone.
class MethodBodyFormatTest : public ModelDbTest
{
protected:
    // Replaces the stored body of version `id` with `body`.
    void WriteBody(quint32 id, const QByteArray& body)
    {
        SqlCursor cursor;
        ASSERT_EQ(cursor.Execute(QStringLiteral("UPDATE METHOD SET BODY = :body WHERE ID = :id"),
                                 {{"body", body}, {"id", ModelDb::Id(id)}}),
                  0);
    }
    // A body as the first format wrote it.
    template <class Write> static QByteArray FirstFormat(Write write)
    {
        // The callback writes its fields right after the number. The stream holds no names or
        // types, so the fields have to be written in the order and with the exact widths the
        // reader expects, hence the explicit quint32 and qint32 casts in the tests.
        QByteArray body;
        QDataStream out(&body, QIODevice::WriteOnly);
        // Pinned so that the bytes do not change with the Qt the test is built with.
        out.setVersion(QDataStream::Qt_6_4);
        out << quint16(1);
        write(out);
        return body;
    }
};

TEST_P(MethodBodyFormatTest, AMethodSetKeepsItsDerivedChannelsAndChannelSetsAndReadsTheFirstFormat)
{
    MethSet set;
    set.SetName("Derived");
    set.lines = {{"UV", "Assay"}};
    set.secondLines = {{"GPC set", "Polymers"}};
    set.expectedMassLines = {{"Caffeine", 195.1}};
    // Three kinds of derived channel are stored: a plain one with a value and width, one computed
    // from a formula, and one whose wavelength changes with time.
    auto channel = std::make_unique<Chan2DDerived>();
    channel->name = "PDA 254";
    channel->firstChannel = "PDA";
    channel->value = 254.0;
    channel->width = 4.0;
    set.derivedChannels.emplace_back(std::move(channel));
    auto formula = std::make_unique<Chan2DDerived>();
    formula->name = "PDA 254/280";
    formula->sourceType = Chan2DDerived::kPdaSource;
    formula->kind = Chan2DDerived::kFormula;
    formula->formula = "254/280";
    formula->generatedDescription = true;
    formula->MakeDescription();
    set.derivedChannels.emplace_back(std::move(formula));
    auto timed = std::make_unique<Chan2DDerived>();
    timed->name = "Timed 1";
    timed->kind = Chan2DDerived::kTimedWavelengths;
    timed->timedWavelengths = {{0.0, 254.0}, {3.5, 280.0}};
    set.derivedChannels.emplace_back(std::move(timed));
    GpcChannelSet gpc;
    gpc.name = "GPC set";
    gpc.concentrationChannel = "RI";
    gpc.viscometerChannel = "Visco";
    gpc.flagB = true;
    gpc.lightScatteringLines = {{"LS 90", 1}};
    // Added as a copy, so gpc remains usable as the expected value below.
    set.gpcChannelSets.push_back(gpc);
    ASSERT_EQ(set.Store("anna"), 0);

    std::unique_ptr<Method> read = Method::FetchPoly(set.GetId());
    auto* back = dynamic_cast<MethSet*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->lines, set.lines);
    EXPECT_EQ(back->secondLines, set.secondLines);
    EXPECT_EQ(back->expectedMassLines, set.expectedMassLines);
    ASSERT_NE(back->derivedChannels.Find("PDA 254"), nullptr);
    EXPECT_EQ(back->derivedChannels.Find("PDA 254")->width, 4.0);
    for (const char* name : {"PDA 254/280", "Timed 1"}) {
        // Asserted first because the next line dereferences the result; a failure names the
        // channel.
        ASSERT_NE(back->derivedChannels.Find(name), nullptr) << name;
        EXPECT_EQ(*back->derivedChannels.Find(name), *set.derivedChannels.Find(name)) << name;
    }
    ASSERT_NE(back->gpcChannelSets.Find("GPC set"), nullptr);
    EXPECT_EQ(*back->gpcChannelSets.Find("GPC set"), gpc);

    // Writes the instrument method's name, a second string, and a count of 1 followed by the three
    // strings of that one line. The count has to match the lines that follow, or the reader would
    // run past the end or stop short.
    WriteBody(set.GetId(), FirstFormat([](QDataStream& out) {
                  out << QStringLiteral("Assay instruments") << QStringLiteral("Assay") << quint32(1)
                      << QStringLiteral("UV") << QStringLiteral("Assay") << QStringLiteral("");
              }));
    // Assigning to read destroys the method read before, so back is dangling until the cast on the
    // next line sets it again.
    read = Method::FetchPoly(set.GetId());
    back = dynamic_cast<MethSet*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->instMethName, CString("Assay instruments"));
    EXPECT_EQ(back->lines, (std::vector<MethSetLine>{{"UV", "Assay"}}));
    // The same id returned all of these filled a moment ago. Finding them empty shows that the
    // fetch read the new body and did not reuse earlier contents.
    EXPECT_TRUE(back->secondLines.empty());
    EXPECT_TRUE(back->expectedMassLines.empty());
    EXPECT_TRUE(back->derivedChannels.empty());
    EXPECT_TRUE(back->gpcChannelSets.empty());
}

TEST_P(MethodBodyFormatTest, AProcessingMethodKeepsItsPatternRegionsAndReadsTheFirstFormat)
{
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    method->SetName("Pattern");
    PatMatchRegion region;
    region.name = "Region 1";
    region.time = 2.5;
    method->patternRegions = {region};
    ASSERT_EQ(method->Store("anna"), 0);
    std::unique_ptr<Method> read = Method::FetchPoly(method->GetId());
    auto* back = dynamic_cast<ProcMeth*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->patternRegions, method->patternRegions);

    WriteBody(method->GetId(), FirstFormat([](QDataStream& out) {
                  // The processing type comes first and is checked below; the engine parameters
                  // come last, as an empty byte array.
                  out << qint32(1) << quint32(GetNULL_IDENT()) << quint32(0) << qint32(0) << QByteArray();
              }));
    read = Method::FetchPoly(method->GetId());
    back = dynamic_cast<ProcMeth*>(read.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->processingType, 1);
    EXPECT_TRUE(back->patternRegions.empty());
}

// Both classes share one table, so the two methods are stored side by side and each has to come
// back as its own class with its own settings.
TEST_P(MethodBodyFormatTest, WizardSettingsOfPdaAndGpcMethodsAreKeptAndOlderBodiesReadWithDefaults)
{
    auto pda = std::make_unique<ProcMethPDA>();
    pda->processingType = ProcMeth::kPdaType;
    pda->SetName("Spectra");
    pda->msLibraries = {"MS Lib"};
    pda->spectral.purity = 0;
    pda->spectral.libraries = {"UV Lib", "Other"};
    pda->spectral.rangeStart = 1.25;
    pda->spectral.rangeEnd = 7.5;
    ASSERT_EQ(pda->Store("anna"), 0);
    auto gpc = std::make_unique<ProcMethGPC>();
    gpc->processingType = ProcMeth::kGpcType;
    gpc->SetName("Polymer");
    gpc->calibrationOption = 2;
    gpc->calibrationValue = 0.8;
    gpc->windowStart = 3.0;
    gpc->windowEnd = 9.0;
    gpc->broadComponents = {{"Broad Peak", 6.0, 1.5, 13}};
    ASSERT_EQ(gpc->Store("anna"), 0);

    std::unique_ptr<Method> read = Method::FetchPoly(pda->GetId());
    auto* pdaBack = dynamic_cast<ProcMethPDA*>(read.get());
    ASSERT_NE(pdaBack, nullptr);
    EXPECT_EQ(pdaBack->spectral, pda->spectral);
    EXPECT_EQ(pdaBack->msLibraries, pda->msLibraries);
    // Replaces the PDA method, so pdaBack must not be used again until it is reassigned further
    // down.
    read = Method::FetchPoly(gpc->GetId());
    auto* gpcBack = dynamic_cast<ProcMethGPC*>(read.get());
    ASSERT_NE(gpcBack, nullptr);
    EXPECT_EQ(gpcBack->calibrationOption, 2);
    EXPECT_EQ(gpcBack->calibrationValue, 0.8);
    EXPECT_EQ(gpcBack->windowStart, 3.0);
    EXPECT_EQ(gpcBack->windowEnd, 9.0);
    EXPECT_EQ(gpcBack->broadComponents, gpc->broadComponents);

    // A PDA method stored before it had spectral settings.
    WriteBody(pda->GetId(), FirstFormat([](QDataStream& out) {
                  out << qint32(ProcMeth::kPdaType) << quint32(GetNULL_IDENT()) << quint32(0) << qint32(0)
                      << QByteArray();
              }));
    read = Method::FetchPoly(pda->GetId());
    pdaBack = dynamic_cast<ProcMethPDA*>(read.get());
    ASSERT_NE(pdaBack, nullptr);
    // Missing settings have to equal a default-constructed PdaSpectralParams, which need not be
    // all zeros; a changed default therefore also changes how such older bodies read.
    EXPECT_EQ(pdaBack->spectral, PdaSpectralParams());
    EXPECT_TRUE(pdaBack->msLibraries.empty());
}

} // namespace

// Stands outside the unnamed namespace, whose names are still visible in the rest of this file.
KW_MODEL_BACKENDS(MethodBodyFormatTest);
