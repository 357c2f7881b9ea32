/*
 * Stores chromatograms in each test database and reads them back through ChromDB, whose FetchPoly
 * gives an object of the kind that was stored. Channel data must return bit for bit, and PDA data
 * is split into blocks of spectra that can be read in part. Other tests spoil the stored rows with
 * plain SQL and expect MODEL_CORRUPT in place of wrong values. The rest follow the identifiers
 * that link sample sets, injections, chromatograms and results, and check what may be changed or
 * removed once stored.
 */
#include "ModelTestDatabase.h"

#include <model/data/Chrom2D.h>
#include <model/data/Chrom3D.h>
#include <model/data/InjectionDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/Result.h>
#include <model/data/SampleSetDB.h>

#include <base/data/SqlCursor.h>

#include <cmath>
#include <cstring>
#include <random>

namespace {

class ChromatogramTest : public ModelDbTest
{
protected:
    // Stores a sample set and an injection in it, and answers the injection's identifier. The
    // set's identifier is left in m_setId, so a test has to call this before it reads that field.
    quint32 MakeInjection()
    {
        SampleSetDB set;
        set.name = "Set";
        EXPECT_EQ(set.Store(), 0);
        InjectionDB injection;
        injection.sampleSetId = set.id;
        EXPECT_EQ(injection.Store(), 0);
        m_setId = set.id;
        return injection.id;
    }
    // Null until MakeInjection has run; each further call replaces it with the newest set.
    quint32 m_setId = GetNULL_IDENT();
};

TEST_P(ChromatogramTest, MillionPointChannelRoundTripsBitExact)
{
    Chrom2D chrom;
    chrom.injId = MakeInjection();
    chrom.sampleSetId = m_setId;
    chrom.channel = "UV 254";
    chrom.units = "mAU";
    chrom.startTime = 0.0;
    chrom.sampleInterval = 1.0 / 600.0;
    chrom.values.resize(1'000'000);
    // The fixed seed gives the same million values on each run, so a failure can be repeated.
    std::mt19937_64 random(17);
    // Random bit patterns cover every exponent, sign and NaN payload a detector could never produce.
    for (double& v : chrom.values) {
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
    }
    ASSERT_EQ(chrom.Store(), 0);

    // Starts at a value other than 0, so the failure message shows whether the fetch set it.
    int status = -1;
    std::unique_ptr<ChromDB> fetched = ChromDB::FetchPoly(chrom.id, &status);
    ASSERT_TRUE(fetched) << status;
    // The cast gives null if the fetch built an object of another kind.
    auto* loaded = dynamic_cast<Chrom2D*>(fetched.get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->channel, CString("UV 254"));
    EXPECT_EQ(loaded->pointCount, 1'000'000);
    EXPECT_EQ(loaded->sampleInterval, 1.0 / 600.0);
    ASSERT_EQ(loaded->values.size(), chrom.values.size());
    // The random patterns include NaNs, which compare unequal to themselves, so the bytes are
    // compared instead.
    EXPECT_EQ(std::memcmp(loaded->values.data(), chrom.values.data(), chrom.values.size() * sizeof(double)),
              0);
}

TEST_P(ChromatogramTest, PdaDataIsStoredInSpectrumBlocksAndReadInParts)
{
    Chrom3D chrom;
    chrom.injId = MakeInjection();
    chrom.channel = "PDA";
    chrom.wavelengthStart = 200.0;
    chrom.wavelengthStep = 1.2;
    chrom.wavelengthCount = 7;
    // Two full blocks and 5 spectra over, which makes the three rows counted below.
    const std::size_t spectra = 2 * Chrom3D::kSpectraPerBlock + 5;
    // The values lie spectrum after spectrum, 7 to each: wavelength w of spectrum s is at s * 7 +
    // w.
    chrom.values.resize(spectra * 7);
    for (std::size_t i = 0; i < chrom.values.size(); ++i)
        chrom.values[i] = std::sin(double(i)) * 1000.0;
    ASSERT_EQ(chrom.Store(), 0);

    SqlCursor cursor;
    ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM CHROMDATA WHERE CHROM_ID = :id"),
                             {{"id", qint64(chrom.id)}}),
              0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(cursor.Int(0), 3);

    EXPECT_EQ(ChromDB::TypeFromId(chrom.id), ChromDB::kPDA);
    auto fetched = ChromDB::FetchPoly(chrom.id);
    auto* loaded = dynamic_cast<Chrom3D*>(fetched.get());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->wavelengthCount, 7);
    EXPECT_EQ(loaded->wavelengthStep, 1.2);
    ASSERT_EQ(loaded->SpectrumCount(), spectra);
    EXPECT_EQ(loaded->values, chrom.values);

    // A range across a block boundary.
    std::vector<double> part;
    // Starts 2 spectra before the end of the first block, so the 4 read are its last two and the
    // first two of the next, 28 values in all.
    const std::size_t first = Chrom3D::kSpectraPerBlock - 2;
    ASSERT_EQ(loaded->LoadSpectra(first, 4, part), 0);
    ASSERT_EQ(part.size(), 4u * 7);
    EXPECT_TRUE(std::equal(part.begin(), part.end(), chrom.values.begin() + std::ptrdiff_t(first * 7)));
    // Two spectra from the last one on would run one past the end. The range is refused, not cut
    // short.
    EXPECT_EQ(loaded->LoadSpectra(spectra - 1, 2, part), MODEL_NOT_FOUND);
}

TEST_P(ChromatogramTest, PdaDataWithAMissingOrForeignBlockIsReportedDamaged)
{
    Chrom3D chrom;
    chrom.injId = MakeInjection();
    chrom.channel = "PDA";
    chrom.wavelengthCount = 3;
    // Exactly three full blocks of 3 wavelengths, so BLOCK_NO 1 is the middle one.
    chrom.values.assign(3 * Chrom3D::kSpectraPerBlock * 3, 1.5);
    ASSERT_EQ(chrom.Store(), 0);
    const auto damage = [&](const QString& sql) {
        SqlCursor cursor(true);
        ASSERT_EQ(cursor.Execute(sql, {{"id", qint64(chrom.id)}}), 0);
    };
    // A block of another width in the middle, then no middle block at all.
    Chrom3D narrow;
    narrow.injId = chrom.injId;
    narrow.channel = "PDA 2";
    narrow.wavelengthCount = 2;
    // One full block: the subselect below then yields a single row, and the foreign block has the
    // right number of spectra but the wrong width.
    narrow.values.assign(2 * Chrom3D::kSpectraPerBlock, 2.5);
    ASSERT_EQ(narrow.Store(), 0);
    damage(QStringLiteral("UPDATE CHROMDATA SET DATA = (SELECT DATA FROM CHROMDATA WHERE CHROM_ID = %1) "
                          "WHERE CHROM_ID = :id AND BLOCK_NO = 1")
               .arg(narrow.id));
    int status = 0;
    EXPECT_FALSE(ChromDB::FetchPoly(chrom.id, &status));
    EXPECT_EQ(status, MODEL_CORRUPT);
    // The first and last blocks stay, so the gap has to be noticed between them and not at the end
    // of the data.
    damage(QStringLiteral("DELETE FROM CHROMDATA WHERE CHROM_ID = :id AND BLOCK_NO = 1"));
    status = 0;
    EXPECT_FALSE(ChromDB::FetchPoly(chrom.id, &status));
    EXPECT_EQ(status, MODEL_CORRUPT);
    std::vector<double> head;
    // A partial read touches the blocks it needs and so does not notice the gap behind them.
    EXPECT_EQ(chrom.LoadSpectra(0, Chrom3D::kSpectraPerBlock, head), 0) << "blocks before the gap still read";
}

TEST_P(ChromatogramTest, ChannelsFollowTheirInjectionAndSampleSet)
{
    const quint32 injection = MakeInjection();
    Ids made;
    for (const char* channel : {"UV 254", "UV 280"}) {
        Chrom2D chrom;
        chrom.injId = injection;
        chrom.sampleSetId = m_setId;
        chrom.channel = channel;
        chrom.values = {1.0, 2.0, 3.0};
        ASSERT_EQ(chrom.Store(), 0);
        made.push_back(chrom.id);
    }
    Ids ids;
    // The chromatograms come back in the order in which they were stored.
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(injection, ids), 0);
    EXPECT_EQ(ids, made);
    EXPECT_EQ(ChromDB::GetInjId(made[0]), injection);
    EXPECT_EQ(ChromDB::GetSampleSetId(made[1]), m_setId);
    // An identifier that no chromatogram has answers the null identifier.
    EXPECT_TRUE(ModelDb::IsNull(ChromDB::GetInjId(0x7FFFFFF0u)));

    EXPECT_EQ(ChromDB::IsLocked(made[0]), 0);
    ASSERT_EQ(ChromDB::Lock(made[0]), 0);
    EXPECT_EQ(ChromDB::IsLocked(made[0]), 1);

    // The data of a stored chromatogram cannot be stored over.
    Chrom2D again;
    ASSERT_EQ(again.Fetch(made[0]), 0);
    // Storing again is refused, while Update still writes the label. The values are then loaded
    // afresh to show that Update left them alone.
    EXPECT_EQ(again.Store(), MODEL_WRONG_KIND);
    again.label = "relabelled";
    ASSERT_EQ(again.Update(), 0);
    ASSERT_EQ(again.LoadData(), 0);
    EXPECT_EQ(again.values, (std::vector<double>{1.0, 2.0, 3.0}));
}

TEST_P(ChromatogramTest, DamagedDataIsReportedNotReturned)
{
    Chrom2D chrom;
    chrom.values = {1.0, 2.0};
    ASSERT_EQ(chrom.Store(), 0);
    SqlCursor cursor(true);
    // The 7 bytes written here are shorter than the 16-byte head of a data blob, so they cannot be
    // decoded.
    ASSERT_EQ(cursor.Execute(QStringLiteral("UPDATE CHROMDATA SET DATA = :d WHERE CHROM_ID = :id"),
                             {{"d", QByteArray("garbage")}, {"id", qint64(chrom.id)}}),
              0);
    int status = 0;
    EXPECT_FALSE(ChromDB::FetchPoly(chrom.id, &status));
    EXPECT_EQ(status, MODEL_CORRUPT);
}

TEST_P(ChromatogramTest, TheTablesFollowSampleSetToInjectionsToChannelsToResults)
{
    SampleSetDB set;
    set.name = "Chain";
    // Each Store gives the identifier the next row refers to, so the objects must be stored in
    // this order.
    ASSERT_EQ(set.Store(), 0);
    InjectionDB injection;
    injection.sampleSetId = set.id;
    injection.systemName = "LC1";
    injection.systemId = 42;
    ASSERT_EQ(injection.Store(), 0);
    Chrom2D uv;
    uv.injId = injection.id;
    uv.sampleSetId = set.id;
    uv.channel = "UV 254";
    uv.values = {0.5};
    ASSERT_EQ(uv.Store(), 0);
    Chrom3D pda;
    pda.injId = injection.id;
    pda.channel = "PDA";
    pda.wavelengthCount = 1;
    pda.values = {1.0};
    ASSERT_EQ(pda.Store(), 0);
    Result result;
    result.chromId = uv.id;
    result.injId = injection.id;
    result.sampleSetId = set.id;
    ASSERT_EQ(result.Store(), 0);

    Ids injections, channels, results;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, injections), 0);
    ASSERT_EQ(injections.size(), 1u);
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(injections[0], channels), 0);
    EXPECT_EQ(channels, (Ids{uv.id, pda.id}));
    ASSERT_EQ(Result::GetChromatogramOfResults(channels[0], results), 0);
    EXPECT_EQ(results, Ids{result.id});

    std::vector<CString> names;
    // The injection has two channels, but the PDA one is not a 2D channel and is left out.
    ASSERT_EQ(ChromDB::GetInjectionOf2dChannelNames(injection.id, names), 0);
    EXPECT_EQ(names, std::vector<CString>{CString("UV 254")});
    CString system;
    quint32 systemId = 0;
    ASSERT_EQ(ChromDB::GetSystem(injection.id, system, systemId), 0);
    EXPECT_EQ(system, CString("LC1"));
    EXPECT_EQ(systemId, 42u);
}

TEST_P(ChromatogramTest, OnlyUnusedTemporaryChromatogramsAreRemoved)
{
    const auto store = [](bool temporary) {
        Chrom2D chrom;
        chrom.temporary = temporary;
        chrom.values = {1.0, 2.0};
        EXPECT_EQ(chrom.Store(), 0);
        return chrom.id;
    };
    // Three cases: a permanent chromatogram, a temporary one nobody uses, and a temporary one that
    // a result is about to name.
    const quint32 kept = store(false), unused = store(true), used = store(true);
    Result result;
    result.chromId = used;
    ASSERT_EQ(result.Store(), 0);
    // The call answers 0 for the two it leaves in place as well, so its status does not tell
    // whether anything was removed.
    for (const quint32 id : {kept, unused, used})
        ASSERT_EQ(ChromDB::RemoveUnusedTempChroms(id), 0);
    EXPECT_TRUE(ChromDB::FetchPoly(kept));
    EXPECT_TRUE(ChromDB::FetchPoly(used));
    EXPECT_FALSE(ChromDB::FetchPoly(unused));
    // One data row for each chromatogram that stays: the values of the removed one must go with
    // it.
    EXPECT_EQ(Count("CHROMDATA"), 2);
}

KW_MODEL_BACKENDS(ChromatogramTest);

} // namespace
