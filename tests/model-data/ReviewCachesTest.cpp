// The processing-method and calibration caches the review keeps its methods and calibrations in.
#include "ModelTestDatabase.h"

#include <model/data/CalibCache.h>
#include <model/data/Chrom2D.h>
#include <model/data/ProcMethCache.h>
#include <model/data/ProcMethParams.h>

namespace {

class ReviewCachesTest : public ModelDbTest
{
protected:
    // The caller owns the returned method, so the tests wrap it in a unique_ptr. The store is
    // checked with EXPECT_EQ because the ASSERT macros return without a value and only compile in
    // a void function.
    ProcMeth* StoreMethod(const CString& name)
    {
        auto method = ProcMeth::Make(1);
        method->SetName(name);
        EXPECT_EQ(method->Store("chem"), 0);
        return method.release();
    }
};

TEST_P(ReviewCachesTest, TheMethodCacheFetchesOnceAndOwnsWhatItHolds)
{
    std::unique_ptr<ProcMeth> stored(StoreMethod("Assay"));
    ProcMethCache cache;
    ProcMeth* byName = cache.GetProcMethod("Assay");
    ASSERT_NE(byName, nullptr);
    // Comparing pointers, not contents, shows that lookups by name and by id end at one cached
    // object.
    EXPECT_EQ(cache.GetProcMethod("Assay"), byName);
    EXPECT_EQ(cache.GetProcMethod(stored->GetId()), byName);
    EXPECT_EQ(cache.GetProcMethod("Missing"), nullptr);
    EXPECT_EQ(cache.FindProcMethod("Assay", stored->GetId()), byName);
    // When both name and id are given, both must fit: 12345 is not the method's id, so the right
    // name alone finds nothing. With the third argument true, the name is enough.
    EXPECT_EQ(cache.FindProcMethod("Assay", 12345), nullptr);
    EXPECT_EQ(cache.FindProcMethod("Assay", 12345, true), byName);

    // release() hands the method over to the cache, so the test must not delete it. The cache now
    // holds two methods; dumping the fetched one leaves one, and byName is not used after that.
    auto* fresh = ProcMeth::Make(7).release();
    cache.Add(fresh);
    cache.MoveToFront(fresh);
    EXPECT_EQ(cache[0], fresh);
    cache.Dump(byName);
    EXPECT_EQ(cache.GetSize(), 1);
    cache.DumpCache();
    EXPECT_EQ(cache.GetSize(), 0);
}

TEST_P(ReviewCachesTest, TheCalibrationCacheHoldsTheMethodsCalibrationsAndRemembersDroppedOnes)
{
    std::unique_ptr<ProcMeth> method(StoreMethod("Assay")), other(StoreMethod("Other"));
    Calib calib;
    calib.procMethId = method->GetId();
    calib.procMethName = "Assay";
    calib.systemName = "LC1";
    calib.channel = "UV 254";
    ASSERT_EQ(calib.Store(), 0);
    // The chromatogram carries only a channel, so the lookup goes by the method and "UV 254".
    Chrom2D chrom;
    chrom.channel = "UV 254";

    CalibCache cache;
    Calib* found = cache.GetCalib(method.get(), &chrom);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->id, calib.id);
    EXPECT_EQ(cache.GetCalib(method.get(), &chrom), found);
    EXPECT_EQ(cache.GetCalibById(method.get(), calib.id), found);
    EXPECT_EQ(cache.GetCalibById(other.get(), calib.id), nullptr); // another method's calibration
    chrom.channel = "RI";
    EXPECT_EQ(cache.GetCalib(method.get(), &chrom), nullptr);
    // The method keeps its entry although its last lookup, for channel RI, found nothing. The
    // other method was only asked for a calibration that is not its own, which leaves no entry for
    // it.
    EXPECT_TRUE(cache.Entries().Find(method.get()));
    EXPECT_FALSE(cache.Entries().Find(other.get()));

    // Here the id alone does not suffice: the system and the channel must match the stored
    // calibration too, and either one being wrong gives null.
    EXPECT_EQ(cache.GetSelectedCalibById(method.get(), calib.id, "LC1", "UV 254"), found);
    EXPECT_EQ(cache.GetSelectedCalibById(method.get(), calib.id, "LC2", "UV 254"), nullptr);
    EXPECT_EQ(cache.GetSelectedCalibById(method.get(), calib.id, "LC1", "RI"), nullptr);

    // The dropped calibration is remembered by system, channel and method id, not by pointer, so
    // `found` is not needed, nor used, after this.
    cache.DumpCalib(cache.GetEntry(found));
    EXPECT_EQ(cache.GetSize(), 0);
    EXPECT_TRUE(cache.Old().Contains("LC1", "UV 254", method->GetId()));
}

TEST_P(ReviewCachesTest, TheBrandedAlgorithmsNeedAProjectThatAllowsThem)
{
    std::unique_ptr<ProcMeth> method(StoreMethod("Assay"));
    EXPECT_TRUE(ProcMethCache::CheckProcMethodIntegrationAlgorithm(method.get(), true));
    // Encode writes the parameters into the method itself, and the check reads them from there.
    // That is why overwriting method->parameters below makes the check fail even with true as its
    // second argument, while a null method passes.
    ProcMethParams params;
    params.intAlgorithm = 2;
    params.Encode(*method);
    EXPECT_FALSE(ProcMethCache::CheckProcMethodIntegrationAlgorithm(method.get(), false)); // no project here
    method->parameters = QByteArray("damaged");
    EXPECT_FALSE(ProcMethCache::CheckProcMethodIntegrationAlgorithm(method.get(), true));
    EXPECT_TRUE(ProcMethCache::CheckProcMethodIntegrationAlgorithm(nullptr, true));
}

KW_MODEL_BACKENDS(ReviewCachesTest);

} // namespace
