// What the review navigator reads from the project without joining back: each listing of an injection in
// a sample set carries its vial, number and acquisition line (written by the injection's store, copied
// when it is listed in another set, and filled in by the migration for listings stored before it), a
// stored derived channel names its source channel, and a fraction keeps its channel and bounds.
#include "ModelTestDatabase.h"

#include <base/data/Migrations.h>
#include <base/data/SqlCursor.h>
#include <model/data/Chrom2D.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/FractionDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>

namespace {

class NavigatorColumnsTest : public ModelDbTest
{
protected:
    // Stores a sample set with nothing but a name and returns the id that Store gave it. A failed
    // store is reported, but the calling test goes on.
    quint32 Set(const char* name)
    {
        SampleSetDB set;
        set.name = name;
        EXPECT_EQ(set.Store(), 0);
        return set.id;
    }
    struct Listing
    {
        // In vial and number, -1 stands for NULL, so that a column nobody filled is told apart
        // from a stored 0.
        qint64 vial, number, line;
        bool operator==(const Listing&) const = default;
    };
    // Expects the listing to exist, since Fetch must return 0. The acquisition line is read
    // without a NULL check, unlike the other two columns.
    Listing ListingOf(quint32 injection, quint32 set)
    {
        SqlCursor cursor;
        EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT VIAL_ID, INJ_NUM, ACQ_LINE FROM INJ2SSET "
                                                "WHERE INJ_ID = :inj AND SSET_ID = :set"),
                                 {{"inj", qlonglong(injection)}, {"set", qlonglong(set)}}),
                  0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return {cursor.IsNull(0) ? -1 : cursor.Int(0), cursor.IsNull(1) ? -1 : cursor.Int(1), cursor.Int(2)};
    }
    // Returns void because the ASSERT macros need it. A failure leaves only this method, not the
    // test that called it.
    void Exec(const QString& sql)
    {
        SqlCursor cursor;
        ASSERT_EQ(cursor.Execute(sql), 0) << sql.toStdString();
        ASSERT_EQ(SqlCommit(), 0);
    }
};

TEST_P(NavigatorColumnsTest, AnInjectionsListingsCarryItsVialNumberAndLine)
{
    const quint32 set = Set("Acquired"), other = Set("Reordered");
    VialDB vial;
    vial.sampleSetId = set;
    ASSERT_EQ(vial.Store(), 0);
    InjectionDB injection;
    injection.sampleSetId = set;
    injection.vialId = vial.id;
    injection.number = 3;
    injection.acqLine = 7;
    ASSERT_EQ(injection.Store(), 0);
    EXPECT_EQ(ListingOf(injection.id, set), (Listing{vial.id, 3, 7}));

    // The last argument is the line within the other set. Vial and number 3 are copied from the
    // stored injection, but the line there is 2, not the 7 of its own set.
    ASSERT_EQ(InjectionDB::AddToSampleSet(injection.id, other, 2), 0);
    EXPECT_EQ(ListingOf(injection.id, other), (Listing{vial.id, 3, 2}));

    injection.number = 4;
    ASSERT_EQ(injection.Store(), 0);
    EXPECT_EQ(ListingOf(injection.id, set), (Listing{vial.id, 4, 7})) << "an update follows into its own set";
}

TEST_P(NavigatorColumnsTest, AStoredDerivedChannelNamesItsSource)
{
    Chrom2D source;
    source.channel = "UV";
    source.values.assign(10, 1.0);
    ASSERT_EQ(source.Store(), 0);
    Chrom2DDerived derived;
    derived.id = source.id; // a derived channel goes by its source's id until it is stored
    derived.channel = "UV smoothed";
    derived.values.assign(10, 1.0);
    // Storing gives the derived channel an id of its own. The id it carried until then must end up
    // in origChanId, or the link to the source would be lost.
    ASSERT_EQ(derived.StoreToDisk(), 0);
    EXPECT_NE(derived.id, source.id);
    ChromDB stored;
    ASSERT_EQ(stored.Fetch(derived.id), 0);
    EXPECT_EQ(stored.origChanId, source.id);
    ASSERT_EQ(stored.Fetch(source.id), 0);
    EXPECT_TRUE(ModelDb::IsNull(stored.origChanId)) << "an acquired channel has no source";
}

TEST_P(NavigatorColumnsTest, AFractionKeepsItsChannelAndBounds)
{
    InjectionDB injection;
    ASSERT_EQ(injection.Store(), 0);
    // Filled with the higher bounds first, 500 to 620 before 100 to 180, so that a fetch returning
    // them in the order of storing would fail the checks below.
    std::vector<FractionDB> fractions(2);
    fractions[0].firstIndex = 500;
    fractions[0].lastIndex = 620;
    fractions[1].firstIndex = 100;
    fractions[1].lastIndex = 180;
    for (FractionDB& f : fractions)
        f.chromId = 4242;
    ASSERT_EQ(FractionDB::StoreOfInjection(injection.id, fractions), 0);
    std::vector<FractionDB> back;
    ASSERT_EQ(FractionDB::FetchOfChrom(4242, back), 0);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(std::pair(back[0].firstIndex, back[0].lastIndex), std::pair(100, 180)) << "in the order of bounds";
    EXPECT_EQ(std::pair(back[1].firstIndex, back[1].lastIndex), std::pair(500, 620));
}

TEST_P(NavigatorColumnsTest, TheMigrationFillsListingsStoredBeforeIt)
{
    const quint32 set = Set("Older");
    InjectionDB injection;
    injection.sampleSetId = set;
    // No vial is stored under this id. The migration has to copy the plain number from the
    // injection, and the acquisition line is left unset, which is why 0 is expected for it below.
    injection.vialId = 77;
    injection.number = 2;
    ASSERT_EQ(injection.Store(), 0);
    // As an older program left them.
    Exec(QStringLiteral("UPDATE INJ2SSET SET VIAL_ID = NULL, INJ_NUM = NULL"));
    // Neither update has a WHERE clause, so the listings and sets that came with the demonstration
    // data are emptied as well, and the migration fills them along with this one.
    Exec(QStringLiteral("UPDATE SAMPLESET SET CURRENT_SSET_ID = NULL"));

    const QString text = QString::fromUtf8(
        Migrations::Text(Migrations::SchemaKind::Project, QStringLiteral("0500-model-data-review-navigator.sql")));
    ASSERT_FALSE(text.isEmpty());
    // Only the UPDATE statements are run again, because the columns they fill already exist in
    // this database. The plain split holds as long as no semicolon stands inside a literal or
    // comment of the script, and a piece that begins with a comment is passed over.
    for (const QString& statement : text.split(';'))
        if (statement.trimmed().startsWith(QStringLiteral("UPDATE")))
            Exec(statement.trimmed());
    EXPECT_EQ(ListingOf(injection.id, set), (Listing{77, 2, 0}));
    SqlCursor cursor;
    ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT CURRENT_SSET_ID FROM SAMPLESET WHERE ID = :id"),
                             {{"id", qlonglong(set)}}),
              0);
    ASSERT_EQ(cursor.Fetch(), 0);
    EXPECT_EQ(quint32(cursor.Int(0)), set) << "a set is its own current set";
}

// Without this line the TEST_P cases above would have no back end to run on.
KW_MODEL_BACKENDS(NavigatorColumnsTest);

} // namespace
