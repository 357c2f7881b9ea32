#include "TestDatabase.h"

#include <base/data/AuditChain.h>
#include <base/data/AuditorBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>

namespace {

class AuditChainTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        ids.clear();
        ASSERT_EQ(SqlConnection::Open(location, "DEMO", project), 0);
        for (const char* text : {"one", "two", "three", "four"}) {
            AuditRecord record;
            record.action = AuditorBase::FileWritten;
            record.user = "chem";
            record.text1 = text;
            ASSERT_EQ(AuditorBase::Write(*project, record), 0);
            ids.push_back(idOf(text));
        }
    }

    quint32 idOf(const char* text)
    {
        SqlCursor cursor(false, project.get());
        EXPECT_EQ(cursor.Execute("SELECT ID FROM AUDITTRAIL WHERE TEXT1 = :t", {{"t", text}}), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return quint32(cursor.Int(0));
    }

    void change(const QString& sql)
    {
        SqlCursor cursor(true, project.get());
        ASSERT_EQ(cursor.Execute(sql), 0) << project->LastErrorText().toStdString();
    }

    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> project;
    std::vector<quint32> ids;
};

TEST_P(AuditChainTest, AnUntouchedTrailVerifies)
{
    AuditChain::Report report;
    ASSERT_EQ(AuditChain::Verify(*project, report), 0);
    EXPECT_EQ(report.records, 4);
    EXPECT_EQ(report.firstBroken, 0u);
    bool intact = false;
    ASSERT_EQ(AuditChain::VerifyEnd(*project, intact), 0);
    EXPECT_TRUE(intact);
}

TEST_P(AuditChainTest, TheFirstChangedRemovedOrInsertedRecordIsNamed)
{
    struct Case
    {
        const char* what;
        QString sql;
        size_t brokenAt; // index into ids, or ids.size() for a record added after them
    };
    const Case cases[] = {
        {"changed text", "UPDATE AUDITTRAIL SET TEXT1 = 'THREE' WHERE TEXT1 = 'three'", 2},
        {"changed date", "UPDATE AUDITTRAIL SET DATED = '2020-01-01 00:00:00' WHERE TEXT1 = 'two'", 1},
        {"removed", "DELETE FROM AUDITTRAIL WHERE TEXT1 = 'two'", 2},
        {"inserted",
         "INSERT INTO AUDITTRAIL (ID, DATED, ACTION, TEXT1, HASH) SELECT ID + 1, DATED, ACTION, "
         "'forged', HASH FROM AUDITTRAIL WHERE TEXT1 = 'four'",
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        change(c.sql);
        AuditChain::Report report;
        ASSERT_EQ(AuditChain::Verify(*project, report), 0);
        EXPECT_EQ(report.firstBroken, c.brokenAt < ids.size() ? ids[c.brokenAt] : ids.back() + 1);
    }
}

TEST_P(AuditChainTest, ALogOnSaysWhenTheLastRecordWasChanged)
{
    ProjectContext intact(location);
    const Password password(testdb::kChemistPassword);
    ASSERT_EQ(intact.LogOn("", "DEMO", "chem", &password), 0);
    EXPECT_FALSE(intact.AuditTrailBroken());
    ASSERT_EQ(intact.LogOff(), 0);

    change("UPDATE AUDITTRAIL SET TEXT1 = 'FOUR' WHERE TEXT1 = 'four'");
    ProjectContext broken(location);
    ASSERT_EQ(broken.LogOn("", "DEMO", "chem", &password), 0);
    EXPECT_TRUE(broken.AuditTrailBroken());
}

INSTANTIATE_TEST_SUITE_P(Backends, AuditChainTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
