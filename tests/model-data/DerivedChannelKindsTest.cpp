// Channels of 3D data beyond one wavelength: formulas as their grammar reads them, whole ranges, timed
// wavelengths and formula traces computed on data of known spectra, and the method set keeping them.
#include <cmath>
#include <gtest/gtest.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/MethSet.h>
#include <model/data/ModelStatus.h>

namespace {

// One formula and what reading it must give. The text is a bare pointer, so a string built at run
// time has to outlive the table that points into it; a refused formula carries no expected terms.
struct FormulaCase
{
    const char* text;
    bool valid;
    std::vector<ChannelFormula> terms;
};

TEST(DerivedChannelFormulaTest, TheGrammarReadsTermsFactorsAndBandsAndRefusesEverythingElse)
{
    // 3 digits and 253 blanks make 256 characters. Blanks around a term are accepted elsewhere in
    // the table, so length is the one thing that can refuse this text. The check after the loop
    // accepts 253 characters, which puts the limit between the two.
    const std::string tooLong = "254" + std::string(253, ' ');
    std::string seventeen = "1";
    // Builds 1+2+...+17, a sum of plain wavelengths like those accepted below, so that its
    // seventeen terms are the only ground for refusing it.
    for (int i = 2; i <= 17; ++i)
        seventeen += "+" + std::to_string(i);
    const std::vector<FormulaCase> cases = {
        {"254", true, {{'+', 1.0, 254.0, 254.0}}},
        {" 300:320 ", true, {{'+', 1.0, 300.0, 320.0}}},
        {"254/280", true, {{'+', 1.0, 254.0, 254.0}, {'/', 1.0, 280.0, 280.0}}},
        {"254 - 0.5*360:370 + 400",
         true,
         {{'+', 1.0, 254.0, 254.0}, {'-', 0.5, 360.0, 370.0}, {'+', 1.0, 400.0, 400.0}}},
        {"", false, {}},
        {"254+", false, {}},
        {"-254", false, {}},          // a sign is an operator, never part of a number
        {"300:320:340", false, {}},   // a band inside a band
        {"320:300", false, {}},       // a band runs upwards
        {"2*3*254", false, {}},       // one factor to a term
        {"254*280:290*2", false, {}}, // no product of two signals
        {"(254)", false, {}},
        {"1e3", false, {}},
        {"inf", false, {}},
        {"254;280", false, {}}, // lists are split before a formula is read
        {tooLong.c_str(), false, {}},
        {seventeen.c_str(), false, {}},
    };
    for (const FormulaCase& c : cases) {
        std::vector<ChannelFormula> terms;
        EXPECT_EQ(Chan2DDerived::ParseFormula(c.text, terms), c.valid) << c.text;
        // The sizes must agree before the loop indexes both lists. For a refused text this also
        // demands an empty list: "254+" must not leave the 254 it had already read.
        ASSERT_EQ(terms.size(), c.terms.size()) << c.text;
        for (std::size_t i = 0; i < terms.size(); ++i) {
            EXPECT_EQ(terms[i].op, c.terms[i].op) << c.text;
            EXPECT_EQ(terms[i].factor, c.terms[i].factor) << c.text;
            EXPECT_EQ(terms[i].start, c.terms[i].start) << c.text;
            EXPECT_EQ(terms[i].end, c.terms[i].end) << c.text;
        }
    }
    std::vector<ChannelFormula> terms;
    EXPECT_TRUE(Chan2DDerived::ParseFormula(CString(std::string(250, ' ') + "254"), terms)); // 253 long
}

TEST(DerivedChannelFormulaTest, DivisionComesBeforeSumsAndAZeroDivisorLeavesThePointUnset)
{
    std::vector<ChannelFormula> terms;
    ASSERT_TRUE(Chan2DDerived::ParseFormula("1 - 2/3 + 0.5*4", terms));
    // Evaluate takes one signal value per term, in term order; the wavelengths 1 to 4 play no part
    // in it. With 10, 6, 3 and 8 the division gives 2 and the factor turns 8 into 4, so the point
    // is 10 - 2 + 4 = 12.
    EXPECT_DOUBLE_EQ(channelformula::Evaluate(terms, {10.0, 6.0, 3.0, 8.0}), 10.0 - 6.0 / 3.0 + 4.0);
    // Only the divisor differs from the line above. The whole point becomes NaN, although the
    // first and last terms could still be summed.
    EXPECT_TRUE(std::isnan(channelformula::Evaluate(terms, {10.0, 6.0, 0.0, 8.0})));
}

// Data of known spectra: 200-298 nm every 2 nm, 20 spectra every 0.5 min from 1.0 min; the absorbance at
// wavelength w of spectrum s is s + w / 1000, and zero at 298 nm.
Chrom3DPDA knownSpectra()
{
    Chrom3DPDA pda;
    pda.channel = "PDA";
    pda.startTime = 1.0;
    pda.sampleInterval = 0.5;
    pda.wavelengthStart = 200.0;
    pda.wavelengthStep = 2.0;
    pda.wavelengthCount = 50;
    // Values lie spectrum after spectrum, with the wavelength index running fastest, so the loops
    // cannot be swapped. Index 49 is 200 + 2 * 49 = 298 nm, the zero that a later division needs.
    for (int s = 0; s < 20; ++s)
        for (int w = 0; w < 50; ++w)
            pda.values.push_back(w == 49 ? 0.0 : s + (200.0 + 2.0 * w) / 1000.0);
    return pda;
}

Chan2DDerived ofKind(int kind)
{
    Chan2DDerived c;
    c.sourceType = Chan2DDerived::kPdaSource;
    c.kind = kind;
    return c;
}

TEST(DerivedChannelTraceTest, EachKindIsComputedFromTheSpectra)
{
    const Chrom3DPDA pda = knownSpectra();
    std::vector<double> trace;

    // For a whole range, value holds the lower end and rangeEnd the upper one. From 210 to 230 nm
    // there are 11 points lying evenly about 220 nm, so spectrum 3 averages 3 + 0.220.
    Chan2DDerived range = ofKind(Chan2DDerived::kWholeRange);
    range.value = 210.0;
    range.rangeEnd = 230.0;
    ASSERT_EQ(Chrom2DDerived::ComputeTrace(pda, range, trace), 0);
    EXPECT_NEAR(trace[3], 3.220, 1e-12); // the band's mean

    Chan2DDerived formula = ofKind(Chan2DDerived::kFormula);
    // Puts a factor, a band and a quotient into one formula. At spectrum 3 it gives 6.500 - 3.220
    // + 0.9846, about 4.2646; the band counts as its mean here too.
    formula.formula = "2*250 - 210:230 + 200/250";
    ASSERT_EQ(Chrom2DDerived::ComputeTrace(pda, formula, trace), 0);
    ASSERT_EQ(trace.size(), 20u);
    EXPECT_NEAR(trace[3], 2 * 3.250 - 3.220 + 3.200 / 3.250, 1e-12);
    // The absorbance at 298 nm is zero in each spectrum. The computation still reports success,
    // and the undefined points show up as NaN in the trace.
    formula.formula = "250/298";
    ASSERT_EQ(Chrom2DDerived::ComputeTrace(pda, formula, trace), 0);
    EXPECT_TRUE(std::isnan(trace[0]));

    Chan2DDerived timed = ofKind(Chan2DDerived::kTimedWavelengths);
    // Each pair is a start time in minutes and the wavelength read from then on. Spectrum i lies
    // at 1.0 + 0.5 * i minutes, so index 4 falls exactly on the second step and index 10 on the
    // third.
    timed.timedWavelengths = {{0.0, 220.0}, {3.0, 260.0}, {6.0, 200.0}};
    ASSERT_EQ(Chrom2DDerived::ComputeTrace(pda, timed, trace), 0);
    EXPECT_NEAR(trace[0], 0.220, 1e-12);   // 1.0 min
    EXPECT_NEAR(trace[3], 3.220, 1e-12);   // 2.5 min
    EXPECT_NEAR(trace[4], 4.260, 1e-12);   // 3.0 min: the second step starts
    EXPECT_NEAR(trace[10], 10.200, 1e-12); // 6.0 min
}

TEST(DerivedChannelTraceTest, ATermOutsideTheAxisFailsTheRangeTestAndComputesNothing)
{
    const Chrom3DPDA pda = knownSpectra();
    Chan2DDerived formula = ofKind(Chan2DDerived::kFormula);
    // 254 nm is on the axis, but the band starts below its first wavelength, 200 nm. One such term
    // is enough to fail the whole formula.
    formula.formula = "254-190:210";
    // The result reads the other way round from a truth value: 1 means the channel does not fit
    // the data, 0 that it does.
    EXPECT_EQ(Chrom2DDerived::TestForValidRange(&pda, formula), 1);
    std::vector<double> trace;
    EXPECT_EQ(Chrom2DDerived::ComputeTrace(pda, formula, trace), MODEL_NOT_FOUND);
    EXPECT_TRUE(trace.empty());
    // A band may start exactly on the first wavelength, so the lower limit is inclusive.
    formula.formula = "254-200:210";
    EXPECT_EQ(Chrom2DDerived::TestForValidRange(&pda, formula), 0);
    EXPECT_EQ(Chrom2DDerived::TestForValidRange(nullptr, formula), 1);
    Chan2DDerived timed = ofKind(Chan2DDerived::kTimedWavelengths);
    // The first step is on the axis and the second lies beyond 298 nm. A single step outside fails
    // the channel, whatever its start time.
    timed.timedWavelengths = {{0.0, 220.0}, {3.0, 310.0}};
    EXPECT_EQ(Chrom2DDerived::TestForValidRange(&pda, timed), 1);
}

TEST(DerivedChannelSetTest, TheMethodSetAddsUpdatesNamesAndRemovesItsChannels)
{
    MethSet set;
    set.defaultProcMethName = "Assay";
    Chan2DDerived single = ofKind(Chan2DDerived::kSingle);
    single.value = 254.0;
    // The name is chosen against the channels already in the set, so this has to come before the
    // channel is added.
    single.CreateUniqueChannelName(set.derivedChannels);
    EXPECT_EQ(single.name, CString("PDA 254 nm"));
    // The flag asks for a method set line that pairs the channel with the default processing
    // method. The set keeps a copy of its own and returns a pointer to it. That pointer is read
    // again after a second channel is added, so it must survive the list growing.
    Chan2DDerived* own = set.UpdateDerivedChans(single, true, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &single);
    EXPECT_EQ(set.lines, (std::vector<MethSetLine>{{"PDA 254 nm", "Assay"}}));

    Chan2DDerived again = ofKind(Chan2DDerived::kSingle);
    again.value = 254.0;
    again.CreateUniqueChannelName(set.derivedChannels);
    EXPECT_EQ(again.name, CString("PDA 254 nm (2)"));
    set.UpdateDerivedChans(again, false, nullptr);
    EXPECT_EQ(set.derivedChannels.size(), 2u);
    EXPECT_EQ(set.lines.size(), 1u); // without the flag no line is added

    // The name still says 254 nm, and that name is what finds the channel to update; the new
    // wavelength neither renames it nor adds a third one.
    again.value = 256.0; // an update by name keeps one channel
    EXPECT_EQ(set.UpdateDerivedChans(again, false, nullptr)->value, 256.0);
    const CString oldName = "PDA 254 nm";
    Chan2DDerived renamed = *own;
    renamed.name = "Caffeine trace";
    // The new name is not in the set yet, so the old name is passed to find the channel. Its line
    // follows the rename and keeps its processing method.
    set.UpdateDerivedChans(renamed, false, &oldName);
    EXPECT_EQ(set.lines, (std::vector<MethSetLine>{{"Caffeine trace", "Assay"}}));

    std::unique_ptr<Chan2DDerived> maxPlot = set.MakeMaxPlotDerivedChannel();
    EXPECT_EQ(maxPlot->value, 0.0);
    EXPECT_EQ(maxPlot->name, CString("PDA Max Plot"));
    EXPECT_EQ(set.derivedChannels.size(), 2u); // the caller owns it until it hands it to the set

    // Deleting a channel takes its line along, so no line is left naming a channel that is gone. A
    // second try finds nothing and returns false.
    EXPECT_TRUE(set.DeleteDerivedChan("Caffeine trace"));
    EXPECT_TRUE(set.lines.empty());
    EXPECT_FALSE(set.DeleteDerivedChan("Caffeine trace"));
}

TEST(DerivedChannelSetTest, TheTotalIonCurrentSpansTheWholeMassAxis)
{
    Chrom3DMS ms;
    ms.channel = "MS Scan";
    // The mass axis uses the same start, step and count fields as the wavelength axis. Eleven
    // points from 100 in steps of 1 end at 110, which is the range end expected below.
    ms.wavelengthStart = 100.0;
    ms.wavelengthStep = 1.0;
    ms.wavelengthCount = 11;
    ms.values.assign(3 * 11, 1.0);
    MethSet set;
    std::unique_ptr<Chan2DDerived> tic = set.MakeTicPlotDerivedChannel(ms, "MS Scan");
    EXPECT_EQ(tic->kind, Chan2DDerived::kWholeRange);
    EXPECT_EQ(tic->value, 100.0);
    EXPECT_EQ(tic->rangeEnd, 110.0);
    EXPECT_EQ(tic->name, CString("MS Scan TIC"));
    std::vector<double> trace;
    ASSERT_EQ(Chrom2DDerived::ComputeTrace(ms, *tic, trace), 0);
    // Mass data is summed over the range, not averaged as the absorbance band is: eleven ones give
    // 11, where a mean would give 1. The 33 values make three spectra and so three points.
    EXPECT_EQ(trace, (std::vector<double>{11.0, 11.0, 11.0}));
    tic->generatedDescription = true;
    tic->MakeDescription();
    EXPECT_EQ(tic->description, CString("Total ion current 100-110"));
    EXPECT_EQ(set.MakeTicPlotDerivedChannel(ms, "")->name, CString("MS TIC"));
}

} // namespace
