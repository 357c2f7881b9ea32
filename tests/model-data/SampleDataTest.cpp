/*
 * Stores sample sets, vials and injections in a test database and reads them back by id, by name
 * and along the links between them. The order of the stores matters: Store gives a record its id,
 * and the vial needs the set's id, the injection those of both. Values are read into fresh
 * records, so a match comes from the database and not from memory. The calls checked here return 0
 * on success, and a fetch by a name that is not there returns 1.
 */
#include "ModelTestDatabase.h"

#include <model/data/InjectionDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

namespace {

class SampleDataTest : public ModelDbTest
{
};

// A UTC time in whole seconds, so the comparison after the round trip depends neither on the local
// time zone nor on how fractions are stored.
const QDateTime kWhen = QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30), Qt::UTC);

TEST_P(SampleDataTest, SampleSetVialAndInjectionRoundTrip)
{
    SampleSetDB set;
    set.name = "Stability T0";
    set.type = 2;
    set.methodId = 1234;
    set.methodName = "Stability";
    set.systemName = "LC1";
    set.resumable = true;
    set.resumeLine = 3;
    set.resumeInjection = 2;
    set.acquired = kWhen;
    set.acquiredBy = "anna";
    ASSERT_EQ(set.Store(), 0);
    ASSERT_FALSE(ModelDb::IsNull(set.id));

    VialDB vial;
    vial.sampleSetId = set.id;
    vial.position = "1:A,3";
    vial.sampleName = "Lot 17";
    vial.sampleType = 2;
    vial.label = "L17";
    vial.solvent = "MeOH";
    ASSERT_EQ(vial.Store(), 0);

    InjectionDB injection;
    injection.sampleSetId = set.id;
    injection.vialId = vial.id;
    injection.number = 2;
    injection.volume = 12.5;
    injection.methSetName = "Assay set";
    injection.systemName = "LC1";
    injection.injected = kWhen;
    ASSERT_EQ(injection.Store(), 0);

    SampleSetDB set2;
    ASSERT_EQ(set2.Fetch(set.id), 0);
    EXPECT_EQ(set2.name, set.name);
    EXPECT_EQ(set2.type, 2);
    EXPECT_EQ(set2.methodId, 1234u);
    EXPECT_TRUE(set2.resumable);
    EXPECT_EQ(set2.resumeLine, 3);
    EXPECT_EQ(set2.resumeInjection, 2);
    // followingId was never set, so it must come back as the null id and not as some number.
    EXPECT_TRUE(ModelDb::IsNull(set2.followingId));
    EXPECT_EQ(set2.acquired, kWhen);
    EXPECT_EQ(set2.acquiredBy, CString("anna"));

    VialDB vial2;
    ASSERT_EQ(vial2.Fetch(vial.id), 0);
    EXPECT_EQ(vial2.sampleName, CString("Lot 17"));
    EXPECT_EQ(vial2.position, CString("1:A,3"));
    EXPECT_EQ(vial2.solvent, CString("MeOH"));
    // This takes the injection's id, not the vial's, so the sample type is reached through the
    // link from the injection to its vial.
    EXPECT_EQ(VialDB::GetSampleType(injection.id), 2);

    InjectionDB injection2;
    ASSERT_EQ(injection2.Fetch(injection.id), 0);
    EXPECT_EQ(injection2.vialId, vial.id);
    EXPECT_EQ(injection2.volume, 12.5);
    EXPECT_EQ(injection2.GetAcqMethSet(), CString("Assay set"));
    EXPECT_EQ(injection2.injected, kWhen);
    // Both start at values that differ from the stored 2 and 12.5, so a call that returned 0
    // without filling them would be noticed.
    int number = 0;
    double volume = 0;
    ASSERT_EQ(InjectionDB::GetInjNumVol(injection.id, number, volume), 0);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(volume, 12.5);

    // sample set -> injections, and back.
    Ids ids;
    ASSERT_EQ(SampleSetDB::GetInjIds(set.id, ids), 0);
    // Storing the injection with its sampleSetId was enough to list it in the set; no separate
    // call was made.
    EXPECT_EQ(ids, Ids{injection.id});
    EXPECT_EQ(InjectionDB::GetSampleSetId(injection.id), set.id);
    EXPECT_EQ(InjectionDB::GetVialId(injection.id), vial.id);

    // An injection listed in a second set belongs to both.
    SampleSetDB other;
    other.name = "Reprocess";
    ASSERT_EQ(other.Store(), 0);
    ASSERT_EQ(InjectionDB::AddToSampleSet(injection.id, other.id), 0);
    ASSERT_EQ(InjectionDB::GetSampleSetIds(injection.id, ids), 0);
    // `ids` still held the first set's id from the call above. Exactly two ids now means the list
    // was replaced; appending would have given three.
    EXPECT_EQ(ids, (Ids{set.id, other.id}));
    EXPECT_FALSE(m_connection->InTransaction());
}

TEST_P(SampleDataTest, FetchByNameRemoveAndMethodReassignment)
{
    SampleSetDB set;
    set.name = "Run 1";
    ASSERT_EQ(set.Store(), 0);

    SampleSetDB byName;
    ASSERT_EQ(byName.Fetch(CString("Run 1")), 0);
    EXPECT_EQ(byName.id, set.id);
    EXPECT_EQ(byName.Fetch(CString("No such set")), 1);

    ASSERT_EQ(SampleSetDB::AssignNewMethodId(set.id, 777, "!Drummelin"), 0);
    // The reassignment works on the stored set by id, so a record already in memory must be
    // fetched again to see it.
    ASSERT_EQ(byName.Fetch(set.id), 0);
    EXPECT_EQ(byName.methodId, 777u);
    EXPECT_EQ(byName.methodName, CString("!Drummelin"));

    CString name;
    ASSERT_EQ(SampleSetDB::GetName(set.id, name), 0);
    EXPECT_EQ(name, CString("Run 1"));
    // No type was given to this set, so 1 is what a new record starts with.
    EXPECT_EQ(SampleSetDB::GetType(set.id), 1);

    // Removing marks the set and keeps its row: the name no longer finds it, but its id does.
    ASSERT_EQ(SampleSetDB::Remove(set.id, 0), 0);
    EXPECT_TRUE(SampleSetDB::IsRemoved(set.id));
    EXPECT_EQ(byName.Fetch(CString("Run 1")), 1);
    EXPECT_EQ(byName.Fetch(set.id), 0); // still there for what refers to it
    EXPECT_EQ(SampleSetDB::Remove(0x7FFFFFF0u, 0), MODEL_NOT_FOUND);

    // `set` kept the id from its first Store, which makes this one an update. The count of 1 also
    // shows that Remove did not delete the row.
    set.resumeLine = 9;
    ASSERT_EQ(set.Store(), 0); // an update, not a new set
    EXPECT_EQ(Count("SAMPLESET"), 1);
}

KW_MODEL_BACKENDS(SampleDataTest);

} // namespace
