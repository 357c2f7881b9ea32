// The modification flags of processing methods and their cache.
#include <dialogs/PMModFlagsCache.h>
#include <framework/core/Exceptions.h>
#include <gtest/gtest.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcMethLC.h>

namespace {

// Checks how PMModFlags records changed parts and how PMModFlagsCache finds and drops the flags of
// a method. Flags are tied to their method through m_pProcMeth, and the cache keeps them in the
// order they were added.
TEST(PMModFlags, PartZeroCleansAndPartsOneToFiveMarkAChange)
{
    PMModFlags flags;
    EXPECT_FALSE(flags.Modified());
    for (int part = 1; part <= PMModFlags::kParts; ++part) {
        SCOPED_TRACE(part);
        flags.SetModified(part);
        EXPECT_TRUE(flags.Modified());
        EXPECT_TRUE(flags.PartModified(part));
        flags.SetModified(0);
        EXPECT_FALSE(flags.Modified());
    }
    flags.SetModified(6); // no such part
    EXPECT_FALSE(flags.Modified());
    // Marking a part ends the pending state.
    flags.m_bPending = 1;
    flags.SetModified(3);
    EXPECT_EQ(flags.m_bPending, 0);
    PMModFlags copy = flags;
    EXPECT_TRUE(copy.PartModified(3));
    EXPECT_FALSE(PMModFlags::LockedAndHasPriv()); // no project, nothing locked
}

TEST(PMModFlagsCache, FindsFlagsByMethodOrByIdAndName)
{
    auto a = ProcMeth::Make(1), b = ProcMeth::Make(1);
    a->SetName("Assay");
    b->SetName("Purity");
    PMModFlagsCache cache;
    for (ProcMeth* method : {a.get(), b.get()}) {
        auto* flags = new PMModFlags;
        flags->m_pProcMeth = method;
        // The test hands the flags over here and does not delete them itself.
        cache.AddFlags(flags);
    }
    EXPECT_EQ(cache.GetFlags(b.get())->m_pProcMeth, b.get());
    // With the null id, the name alone decides.
    EXPECT_EQ(cache.GetFlags(GetNULL_IDENT(), "Assay")->m_pProcMeth, a.get());
    EXPECT_EQ(cache.GetFlags(GetNULL_IDENT(), "Other"), nullptr);
    int index = -1;
    EXPECT_TRUE(cache.Find(b.get(), &index));
    EXPECT_EQ(index, 1);
    // The third argument is the index to start from: a's flags are at 0, so a search from 1 misses
    // them, and a negative start throws.
    EXPECT_FALSE(cache.Find(a.get(), &index, 1));
    EXPECT_THROW(cache.Find(a.get(), &index, -1), CInvalidArgException);
    cache.Dump(a.get());
    EXPECT_EQ(cache.GetSize(), 1);
    EXPECT_EQ(cache.GetFlags(a.get()), nullptr);
}

} // namespace
