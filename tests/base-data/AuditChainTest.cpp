/*
 * Checks that changes made to an audit trail behind the program's back are found and named. Each
 * record's hash covers the hash before it, so AuditChain::Verify can name the first record that no
 * longer fits, while a signed head row, and a copy of it kept elsewhere, tell where the trail
 * should end. The fixture writes four records, and most tests then tamper by direct SQL and
 * compare the report with the remembered ids. Tests that try several changes call SetUp() again
 * for each, so every change meets an untouched database. The last test works as the restricted
 * PostgreSQL role and checks what that role may and may not write.
 */
#include "TestDatabase.h"

#include <base/data/AuditChain.h>
#include <base/data/AuditHeadCopy.h>
#include <base/data/AuditorBase.h>
#include <base/data/LabAdministration.h>
#include <base/data/LabDatabase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SessionTicket.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/SysObjSignOff.h>

namespace {

class AuditChainTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    // Called by the framework before a test and again by the tests' own loops, so it must put
    // every member back to its starting state.
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        // Without this a second call would leave eight ids, and ids[2] would belong to the
        // database of the case before.
        ids.clear();
        ASSERT_EQ(SqlConnection::Open(location, "DEMO", project), 0);
        for (const char* text : {"one", "two", "three", "four"}) {
            AuditRecord record;
            record.action = AuditorBase::FileWritten;
            record.user = "chem";
            record.text1 = text;
            // Text beyond ASCII: the server's function hashes it as the program does.
            record.comment = CString(QStringLiteral("5 \u00b5g/mL \u2013 gepr\u00fcft"));
            ASSERT_EQ(AuditorBase::Write(*project, record), 0);
            // Write() returns a status and not the id, so the id is read back. The tests compare
            // with these ids and need not assume that numbering starts at 1.
            ids.push_back(idOf(text));
        }
    }

    // Takes the first match, so the text must occur only once in the trail. The parameter is
    // bound, whereas the statements for change() carry their values in the text.
    quint32 idOf(const char* text)
    {
        SqlCursor cursor(false, project.get());
        EXPECT_EQ(cursor.Execute("SELECT ID FROM AUDITTRAIL WHERE TEXT1 = :t", {{"t", text}}), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return quint32(cursor.Int(0));
    }

    // Runs SQL directly, so neither hashes nor head follow the change, just as when someone edits
    // the tables with another tool. A failed ASSERT ends only this function and not the test.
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
    // Zero stands for no broken record.
    EXPECT_EQ(report.firstBroken, 0u);
    // Starts out false, so the check below passes only if VerifyEnd() really sets it.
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
    // An edit is found at the edited record itself. A deletion is found one later: with two gone,
    // three no longer follows from the record before it, hence index 2. The inserted row copies
    // the hash of four, which cannot fit its own content and place, and is named by its own id,
    // one past the last.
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
        // The framework has already called this once for the test; calling it per case keeps the
        // changes from adding up.
        SetUp();
        change(c.sql);
        AuditChain::Report report;
        ASSERT_EQ(AuditChain::Verify(*project, report), 0);
        // Index 4 equals ids.size() and stands for the forged row, whose id is the last one plus
        // 1; lower indexes are looked up in ids.
        EXPECT_EQ(report.firstBroken, c.brokenAt < ids.size() ? ids[c.brokenAt] : ids.back() + 1);
    }
}

// A row with a valid chain hash after the last record, dated years back: what someone with the database
// and no program could add.
QString backdatedRow(SqlConnection& connection)
{
    // Columns() supplies the select list that FromCursor() reads, so the two must be used
    // together. Descending order with a limit of one gives the record to chain on to.
    SqlCursor cursor(false, &connection);
    EXPECT_EQ(cursor.Execute(QStringLiteral("SELECT %1 FROM AUDITTRAIL ORDER BY ID DESC LIMIT 1")
                                 .arg(StoredAuditRecord::Columns())),
              0);
    EXPECT_EQ(cursor.Fetch(), 0);
    const StoredAuditRecord last = StoredAuditRecord::FromCursor(cursor);
    // Only action and user are set. The INSERT below writes empty strings to the other text
    // columns, and action, user and date must agree in both places, or the hash would fail for the
    // wrong reason.
    AuditRecord record;
    record.action = AuditorBase::SignOff;
    record.user = "admin";
    const QString dated = QStringLiteral("2020-01-01 00:00:00");
    // The hash is made from the last record's hash, the new id, the date and the content, so the
    // row fits the chain. What remains wrong is its date, which lies before that of its
    // predecessor.
    return QStringLiteral("INSERT INTO AUDITTRAIL (ID, DATED, ACTION, USR, STATION, PROJECT, TEXT1, TEXT2, "
                          "TEXT3, COMMENTS, KEY, HASH) VALUES (%1, '%2', %3, 'admin', '', '', '', '', '', "
                          "'', '', '%4')")
        .arg(last.id + 1)
        .arg(dated)
        .arg(record.action)
        .arg(AuditChain::Hash(last.hash, last.id + 1, dated, record));
}

TEST_P(AuditChainTest, TamperingWithTheTrailsEndIsReported)
{
    using End = AuditChain::Report::End;
    // Two findings are expected separately, since they are independent: a record can be broken
    // while the end holds, and the end can be missing while the remaining records form a sound
    // chain.
    struct Case
    {
        const char* what;
        std::vector<QString> sql;
        bool writeAfter; // the program writes another record after the tampering
        size_t brokenAt; // index into ids of the first bad record; ids.size() for none, +1 for a new one
        End end;
    };
    // The newest id is looked up each time the statement runs, so listing it three times removes
    // three records.
    const QString dropNewest = "DELETE FROM AUDITTRAIL WHERE ID = (SELECT MAX(ID) FROM AUDITTRAIL)";
    // Must equal the number of records SetUp() writes, as it doubles as the index just past the
    // last id.
    const size_t none = 4;
    // Cutting records off the end leaves a valid shorter chain, so only the head can show the
    // loss, even after a further record is written. Blanked hashes are found at the first record,
    // although the end itself holds. In the last case the head is rewritten to fit three records,
    // but its signature is not renewed, which makes it Forged and not merely Missing.
    const Case cases[] = {
        {"a middle record edited",
         {"UPDATE AUDITTRAIL SET TEXT1 = 'TWO' WHERE TEXT1 = 'two'"},
         false,
         1,
         End::Held},
        {"the newest record deleted", {dropNewest}, false, none, End::Missing},
        {"the newest three deleted", {dropNewest, dropNewest, dropNewest}, false, none, End::Missing},
        {"the newest deleted, then a record written", {dropNewest}, true, none, End::Missing},
        {"every hash blanked", {"UPDATE AUDITTRAIL SET HASH = NULL"}, false, 0, End::Held},
        {"the trail emptied", {"DELETE FROM AUDITTRAIL"}, false, none, End::Missing},
        {"a backdated record added", {}, false, 5, End::Held},
        {"the head moved to a shorter trail",
         {dropNewest, "UPDATE AUDITHEAD SET RECORDS = 3, LASTID = LASTID - 1"},
         false,
         none,
         End::Forged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const QString& sql : c.sql)
            change(sql);
        // An empty list marks the backdated case. Its statement needs the last record's id and
        // hash, which exist only after SetUp(), so it cannot stand in the table above.
        if (c.sql.empty())
            change(backdatedRow(*project));
        if (c.writeAfter) {
            AuditRecord record;
            record.action = AuditorBase::FileWritten;
            record.text1 = "after";
            ASSERT_EQ(AuditorBase::Write(*project, record), 0);
        }
        AuditChain::Report report;
        ASSERT_EQ(AuditChain::Verify(*project, report), 0);
        // Translates the index into an id: 4 gives 0 for none, 5 gives the id after the last, and
        // 1 gives ids[1], the record two.
        const quint32 expected = c.brokenAt == none  ? 0
                                 : c.brokenAt > none ? ids.back() + 1
                                                     : ids[c.brokenAt];
        EXPECT_EQ(report.firstBroken, expected);
        EXPECT_EQ(report.end, c.end);
        // The head must go on naming the lost record four, as otherwise the report could not say
        // how far the trail once reached.
        if (c.end == End::Missing)
            EXPECT_EQ(report.head.lastId, ids.back());
        bool intact = true;
        ASSERT_EQ(AuditChain::VerifyEnd(*project, intact), 0);
        // VerifyEnd() looks at the last record and the head and not at the whole chain, so an edit
        // in the middle passes it. The other cases here touch the end in some way and must fail.
        EXPECT_EQ(intact, c.brokenAt == 1) << "the last record and the head agree only after a middle edit";
    }
}

TEST_P(AuditChainTest, ATrailFromBeforeItsHeadWasKeptIsAnchoredWhereItEnds)
{
    // Written by a program that kept no head; verified as it stands, and the next write anchors it.
    for (bool byWrite : {false, true}) {
        SCOPED_TRACE(byWrite ? "anchored by the next record" : "anchored by verifying");
        SetUp();
        // Without the row the trail looks like one written before heads were kept.
        change("DELETE FROM AUDITHEAD");
        if (byWrite) {
            AuditRecord record;
            record.action = AuditorBase::FileWritten;
            ASSERT_EQ(AuditorBase::Write(*project, record), 0);
        }
        AuditChain::Report report;
        ASSERT_EQ(AuditChain::Verify(*project, report), 0);
        EXPECT_EQ(report.firstBroken, 0u);
        // Verify() itself stores a head when it finds none and reports AnchoredNow. After a write
        // the head exists already, so the same call reports Held, with five records instead of
        // four.
        EXPECT_EQ(report.end, byWrite ? AuditChain::Report::End::Held : AuditChain::Report::End::AnchoredNow);
        EXPECT_EQ(report.records, byWrite ? 5 : 4);

        // Proves that the anchor was really stored. If it were not, the shortened trail would
        // simply be anchored again and the deletion would go unnoticed.
        change("DELETE FROM AUDITTRAIL WHERE ID = (SELECT MAX(ID) FROM AUDITTRAIL)");
        ASSERT_EQ(AuditChain::Verify(*project, report), 0);
        EXPECT_EQ(report.end, AuditChain::Report::End::Missing);
    }
}

TEST_P(AuditChainTest, ASignatureChangedOrAddedOutsideTheProgramIsNamed)
{
    // Two changes to the existing signature and one added beside it. None of them touches the
    // audit trail itself.
    const char* tamperings[] = {
        "UPDATE SIGNOFF SET REASON = 'rejected'",
        "UPDATE SIGNOFF SET OBJVERSION = 4",
        "INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE, OBJID, OBJVERSION, CATEGORY, REASON) SELECT ID + 1, "
        "DATED, 'admin', OBJTYPE, OBJID, OBJVERSION, CATEGORY, REASON FROM SIGNOFF",
    };
    for (const char* sql : tamperings) {
        SCOPED_TRACE(sql);
        SetUp();
        {
            // The program's session lives only in this block, so it has ended before the table is
            // changed.
            ProjectContext context(location);
            const Password password(testdb::kChemistPassword);
            ASSERT_EQ(context.LogOn("", "DEMO", "chem", &password), 0);
            // SysObjSignOff is given no context and relies on the current one. It is cleared at
            // the end of the block because the pointer must not outlive the context.
            ProjectContext::SetCurrent(&context);
            SysObjSignOff signOff;
            signOff.SetSignedRecord(testdb::StoreSampleSet(*context.Connection()), 3);
            int failed = 0;
            Password typed(testdb::kChemistPassword);
            EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, typed, "approved", failed, "Result 7"), 0);
            ProjectContext::SetCurrent(nullptr);
        }
        SqlCursor signature(false, project.get());
        ASSERT_EQ(signature.Execute("SELECT ID FROM SIGNOFF"), 0);
        ASSERT_EQ(signature.Fetch(), 0);
        // The fresh database holds just the signature made above, so the single row is the right
        // one.
        const quint32 id = quint32(signature.Int(0));
        AuditChain::Report report;
        ASSERT_EQ(AuditChain::Verify(*project, report), 0);
        // A starting point of zero shows that the signature made by the program is matched by its
        // record in the trail.
        EXPECT_EQ(report.signOffUnnamed, 0u);

        change(sql);
        ASSERT_EQ(AuditChain::Verify(*project, report), 0);
        // The chain of audit records stays sound, as signatures are kept in a table of their own.
        // Only the comparison of that table with the trail finds the change.
        EXPECT_EQ(report.firstBroken, 0u);
        // An added row is reported under its own id, while the genuine signature still matches its
        // record: with id 1 signed, the copy is named as 2. A changed signature is named by its
        // own id.
        EXPECT_EQ(report.signOffUnnamed, QString(sql).startsWith("INSERT") ? id + 1 : id);
    }
}

TEST_P(AuditChainTest, ALogOnSaysWhenTheLastRecordWasChangedOrRemoved)
{
    for (const char* sql : {"UPDATE AUDITTRAIL SET TEXT1 = 'FOUR' WHERE TEXT1 = 'four'",
                            "DELETE FROM AUDITTRAIL WHERE TEXT1 = 'four'"}) {
        SCOPED_TRACE(sql);
        SetUp();
        // A log-on before the change shows that the flag starts out clear, so that the second
        // log-on can owe it only to the change.
        ProjectContext intact(location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(intact.LogOn("", "DEMO", "chem", &password), 0);
        EXPECT_FALSE(intact.AuditTrailBroken());
        ASSERT_EQ(intact.LogOff(), 0);

        change(sql);
        ProjectContext broken(location);
        // A damaged trail does not bar the user: the log-on still returns 0 and only the flag
        // tells of it.
        ASSERT_EQ(broken.LogOn("", "DEMO", "chem", &password), 0);
        EXPECT_TRUE(broken.AuditTrailBroken());
    }
}

TEST_P(AuditChainTest, ACopyOfTheHeadKeptOutsideTheDatabaseShowsItsHeadRowDeletedOrPutBack)
{
    using End = AuditChain::Report::End;
    const QString dropNewest = "DELETE FROM AUDITTRAIL WHERE ID = (SELECT MAX(ID) FROM AUDITTRAIL)";
    struct Case
    {
        const char* what;
        std::vector<QString> sql;
        End end; // as judged with the copy
    };
    // putBack is a marker and not SQL; it is replaced below by a statement that restores the older
    // head. With the newest record gone as well, that head and the trail agree with each other,
    // and only the copy reveals the loss. With the records kept, nothing is missing, but a head
    // older than the copy counts as Forged.
    const Case cases[] = {
        {"nothing changed", {}, End::Held},
        {"the head row deleted, the records kept", {"DELETE FROM AUDITHEAD"}, End::Held},
        {"the head row and the newest record deleted", {"DELETE FROM AUDITHEAD", dropNewest}, End::Missing},
        {"the head row and the newest three deleted",
         {"DELETE FROM AUDITHEAD", dropNewest, dropNewest, dropNewest},
         End::Missing},
        {"the newest record deleted and an older head row put back", {dropNewest, "putBack"}, End::Missing},
        {"an older head row put back, the records kept", {"putBack"}, End::Forged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // The server adopts the head it first sees; an older head row is one a reader kept aside.
        SqlCursor saved(false, project.get());
        ASSERT_EQ(saved.Execute("SELECT RECORDS, LASTID, LASTHASH, SIGNATURE FROM AUDITHEAD"), 0);
        ASSERT_EQ(saved.Fetch(), 0);
        // The head is saved at four records, before five is written. Its signature is saved too,
        // so the row put back later is one the program really signed and not an invented one.
        const QString olderHead = QString("UPDATE AUDITHEAD SET RECORDS = %1, LASTID = %2, LASTHASH = '%3', "
                                          "SIGNATURE = '%4'")
                                      .arg(saved.Int(0))
                                      .arg(saved.Int(1))
                                      .arg(saved.Text(2), saved.Text(3));
        AuditRecord record;
        record.action = AuditorBase::FileWritten;
        record.text1 = "five";
        ASSERT_EQ(AuditorBase::Write(*project, record), 0);
        ids.push_back(idOf("five"));

        AuditHead copy;
        // Both flags start with the opposite of what is expected, so Follow() has to set them.
        bool behind = true;
        bool moved = false;
        ASSERT_EQ(AuditHeadCopy::Follow(*project, copy, behind, moved), 0);
        EXPECT_TRUE(moved && !behind) << "an empty copy takes the database's head";
        // From here on the copy names the record five, and the cases are judged against that.
        EXPECT_EQ(copy.lastId, ids.back());

        for (const QString& sql : c.sql)
            change(sql == "putBack" ? olderHead : sql);
        AuditChain::Report report;
        // Passing the copy decides the result: with the head row and the newest record both gone,
        // the database alone would look like a trail that never had a head.
        ASSERT_EQ(AuditChain::Verify(*project, report, &copy), 0);
        EXPECT_EQ(report.firstBroken, 0u);
        EXPECT_EQ(report.end, c.end);
        bool intact = false;
        ASSERT_EQ(AuditChain::VerifyEnd(*project, intact, &copy), 0);
        EXPECT_EQ(intact, c.end == End::Held);
        // Follow() runs a second time, after the tampering. Where the database has fallen back, it
        // reports behind and leaves the copy at five; taking over the older head would erase the
        // only trace of the loss.
        ASSERT_EQ(AuditHeadCopy::Follow(*project, copy, behind, moved), 0);
        EXPECT_EQ(behind, c.end != End::Held);
        EXPECT_EQ(copy.lastId, ids.back()) << "a copy is never moved back";
    }
}

TEST_P(AuditChainTest, ALogOnJudgesTheSharedTrailsEndByTheCopyItsSourceGives)
{
    const Password password(testdb::kChemistPassword);
    {
        ProjectContext first(location); // writes to the shared trail and anchors it
        ASSERT_EQ(first.LogOn("", "DEMO", "chem", &password), 0);
    }
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    AuditHead copy;
    bool behind = false;
    bool moved = false;
    // Takes the copy while the shared trail is still whole. The check that follows makes sure it
    // names a record, as the deletion below uses its id.
    ASSERT_EQ(AuditHeadCopy::Follow(*shared, copy, behind, moved), 0);
    ASSERT_NE(copy.lastId, 0u);
    SqlCursor tamper(true, shared.get());
    // The head row and the record it names are both deleted, so that nothing in the shared
    // database points to the loss any more.
    ASSERT_EQ(tamper.Execute("DELETE FROM AUDITHEAD"), 0);
    ASSERT_EQ(tamper.Execute("DELETE FROM AUDITTRAIL WHERE ID = :id", {{"id", qint64(copy.lastId)}}), 0);

    // The order counts. The first round has no copy, notices nothing and leaves the shortened
    // trail with a new head that fits it; the second must find the loss in spite of that head.
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "with the copy" : "by the database alone");
        // The source returns whether it has a copy to offer. It refers to copy and kept by
        // reference, so it may be called only while both exist.
        AuditHeadCopy::SetSource([&](const SqlDatabaseLocation&, AuditHead& out) {
            out = copy;
            return kept;
        });
        ProjectContext context(location);
        ASSERT_EQ(context.LogOn("", "DEMO", "chem", &password), 0);
        EXPECT_EQ(context.AuditTrailBroken(), kept);
        ASSERT_EQ(context.LogOff(),
                  0); // anchors the shortened trail afresh: the copy still names the lost record
    }
    // The source is shared by the whole process. Left in place, it would refer to variables that
    // are gone once this test ends.
    AuditHeadCopy::SetSource({});
}

TEST(AuditHeadCopy, ReadsBackOnlyWhatWasSigned)
{
    // Each field gets a different value, so that two fields swapped in writing or reading would be
    // noticed.
    AuditHead head;
    head.records = 12;
    head.lastId = 40;
    head.lastHash = "ab12";
    head.chainStart = 3;
    head.signOffsFrom = 7;
    QByteArray bytes;
    ASSERT_EQ(AuditHeadCopy::Encode(head, "/lab", bytes), 0);
    AuditHead read;
    QString database;
    ASSERT_TRUE(AuditHeadCopy::Decode(bytes, read, database));
    // The name of the database comes back with the head, so a reader can tell which database a
    // copy belongs to.
    EXPECT_EQ(database, "/lab");
    EXPECT_EQ(read.records, 12);
    EXPECT_EQ(read.lastId, 40u);
    EXPECT_EQ(read.lastHash, "ab12");
    EXPECT_EQ(read.chainStart, 3u);
    EXPECT_EQ(read.signOffsFrom, 7u);

    // Changes of a single letter, with the length kept, one in the hash and one in the database
    // name, so both must be covered by the signature. The texts have to appear literally in the
    // bytes; otherwise nothing would be replaced and Decode() would still succeed.
    for (const auto& [from, to] : {std::pair{"ab12", "ab13"}, std::pair{"/lab", "/lbb"}}) {
        QByteArray changed = bytes;
        changed.replace(from, to);
        EXPECT_FALSE(AuditHeadCopy::Decode(changed, read, database)) << from;
    }
    // Text of a quite different form must be turned down in the same way, by returning false.
    EXPECT_FALSE(AuditHeadCopy::Decode("not a head", read, database));
}

TEST(RuntimeRole, TheProgramsRoleWritesRecordsSignaturesTicketsAndAccountsOnlyThroughTheServer)
{
    KW_REQUIRE_BACKEND(testdb::Backend::PostgreSQL);
    const SqlDatabaseLocation location = testdb::Fresh(testdb::Backend::PostgreSQL);
    std::unique_ptr<SqlConnection> owner;
    // This connection has the rights of the tables' owner. It is needed to set up the role, to
    // check the trails afterwards and to remove the role again.
    ASSERT_EQ(SqlConnection::Open(location, QString(), owner), 0);
    const QString role = LabDatabase::RuntimeRole(location);
    ASSERT_EQ(LabDatabase::SetUpRuntimeRole(*owner, "RuntimeSecret12345"), 0);
    // The same database reached as the restricted role; the password must be the one given to the
    // set-up above.
    SqlDatabaseLocation runtime = location;
    runtime.user = role;
    runtime.servicePassword = "RuntimeSecret12345";

    // The program works as its role: log-ons, failed ones, signatures.
    {
        const Password wrong("wrong");
        ProjectContext refused(runtime);
        // The answer must be about the password and not a database error. The role may not update
        // FAILEDLOGONS itself, as the list below shows, so a failed log-on has to be handled
        // without that right.
        EXPECT_EQ(refused.LogOn("", "DEMO", "chem", &wrong), LOGON_WRONG_PASSWORD);
        ProjectContext context(runtime);
        // The set-up marked the users from before for a new password.
        const Password password(testdb::kChemistPassword);
        const Password chosen("ChemPass3");
        ASSERT_EQ(context.LogOnChoosing("", "DEMO", "chem", password, chosen), 0);
        ProjectContext::SetCurrent(&context);
        SysObjSignOff signOff;
        signOff.SetSignedRecord(testdb::StoreSampleSet(*context.Connection()), 3);
        int failed = 0;
        // Signing needs the password chosen at the log-on, since the earlier one has been
        // replaced.
        Password typed(chosen);
        EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, typed, "approved", failed, "Result 7"), 0);
        SessionTicket ticket;
        EXPECT_EQ(SessionTicket::ForCurrentUser("chem", ticket), 0);
        EXPECT_EQ(LabAdministration::ChangeOwnPassword(context, chosen, Password("ChemPass2")), 0);
        ProjectContext::SetCurrent(nullptr);
    }
    std::unique_ptr<SqlConnection> program;
    ASSERT_EQ(SqlConnection::Open(runtime, "DEMO", program), 0);
    // A new signature names its report method in the transaction that wrote it; a signed report's image
    // is added.
    {
        SysObjSignOff::Signature signature;
        signature.user = "chem";
        signature.objectType = 4;
        quint32 id = 0;
        // Signature, audit record, report method and image belong to one transaction. Once it is
        // committed, the attempts below to name a method must fail.
        ASSERT_EQ(program->Begin(), 0);
        signature.recordId = testdb::StoreSampleSet(*program);
        ASSERT_EQ(SysObjSignOff::InsertSignature(*program, signature, id), 0);
        AuditRecord record;
        record.action = AuditorBase::SignOff;
        record.user = "chem";
        // Ties the audit record to the signature's id. Without it the signature would later count
        // as unnamed in the report.
        ASSERT_EQ(SysObjSignOff::WriteSignatureAudit(*program, id, record), 0);
        SqlCursor name(false, program.get());
        EXPECT_EQ(
            name.Execute("SELECT SIGNOFF_NAME_REPORT_METHOD(CAST(:id AS BIGINT), 5)", {{"id", qint64(id)}}),
            0);
        SqlCursor image(false, program.get());
        // Adding an image is allowed, while changing or deleting one is among the refused
        // statements below.
        EXPECT_EQ(image.Execute("INSERT INTO RPTIMAGE (SIGNOFF_ID, IMAGE_OF, DATED) VALUES (:id, :id, "
                                "CURRENT_TIMESTAMP)",
                                {{"id", qint64(id)}}),
                  0);
        ASSERT_EQ(program->Commit(), 0);
    }
    // The handler is taken out while statements are meant to fail, and is put back after the loop.
    SqlSetErrorHandler(nullptr);
    // Plain names mean the tables of the project DEMO, and those with CORLINTH in front the shared
    // ones. The transaction above must be closed by now: in PostgreSQL an error inside a
    // transaction makes the following statements fail too, and the loop would then prove nothing.
    // Naming a report method is tried for the newest signature, which has one, and for the oldest,
    // which has none.
    for (const char* sql :
         {"UPDATE AUDITTRAIL SET TEXT1 = 'x'",
          "DELETE FROM AUDITTRAIL",
          "TRUNCATE AUDITTRAIL",
          "UPDATE SIGNOFF SET REASON = 'x'",
          "DELETE FROM SIGNOFF",
          "UPDATE CORLINTH.AUDITTRAIL SET TEXT1 = 'x'",
          "UPDATE CORLINTH.USERS SET USERTYPE_ID = 1 WHERE NAME = 'chem'",
          "DELETE FROM CORLINTH.USERPROJECTS",
          "UPDATE CORLINTH.SYSPOLICIES SET VALUE = '0'",
          "INSERT INTO CORLINTH.USERTYPEPRIVS (USERTYPE_ID, PRIV) VALUES (1, 0)",
          "INSERT INTO AUDITTRAIL (ID, DATED, ACTION, USR) VALUES (1, '2001-01-01', 154, 'admin')",
          "INSERT INTO CORLINTH.AUDITTRAIL (ID, DATED, ACTION, USR) VALUES (1, '2001-01-01', 154, 'admin')",
          "INSERT INTO SIGNOFF (ID, DATED, USR, OBJTYPE) VALUES (1, '2001-01-01', 'admin', 2)",
          "INSERT INTO CORLINTH.SIGNOFF (ID, DATED, USR, OBJTYPE) VALUES (1, '2001-01-01', 'admin', 2)",
          "UPDATE CORLINTH.USERS SET PWHASH = 'x' WHERE NAME = 'admin'",
          "UPDATE CORLINTH.USERS SET FAILEDLOGONS = 0 WHERE NAME = 'chem'",
          "UPDATE CORLINTH.USERS SET DISABLED = 1 WHERE NAME = 'admin'",
          "INSERT INTO CORLINTH.SESSIONTICKETS (TICKET, USER_ID, KEYHASH, EXPIRES) VALUES ('t', 1, 'h', 0)",
          "DELETE FROM CORLINTH.SESSIONTICKETS",
          "SELECT CORLINTH.USER_SET_PASSWORD('admin', 'not a hash')",
          "UPDATE SIGNOFF SET REPORTMETH_ID = 1",
          "SELECT SIGNOFF_NAME_REPORT_METHOD((SELECT MAX(ID) FROM SIGNOFF), 6)",
          "SELECT SIGNOFF_NAME_REPORT_METHOD((SELECT MIN(ID) FROM SIGNOFF), 6)",
          "UPDATE RPTIMAGE SET IMAGE = NULL",
          "DELETE FROM RPTIMAGE"}) {
        SqlCursor cursor(true, program.get());
        // An error of whatever kind passes here, so a statement added to the list should be one
        // that would work with the owner's rights.
        EXPECT_NE(cursor.Execute(sql), 0) << sql;
    }
    SqlResetErrorHandler();
    // An account closes only at the limit of failures, whoever asks.
    SqlCursor close(true, program.get());
    // The role may call this function, but admin has not reached the limit of failures. The call
    // therefore succeeds and returns NULL instead of closing the account.
    ASSERT_EQ(close.Execute("SELECT CORLINTH.USER_CLOSE_LOCKED('admin')"), 0);
    ASSERT_EQ(close.Fetch(), 0);
    EXPECT_TRUE(close.IsNull(0));
    program.reset();

    // What the program wrote through the server's functions is chained, the signature included.
    std::unique_ptr<SqlConnection> ownerProject;
    ASSERT_EQ(SqlConnection::Open(location, "DEMO", ownerProject), 0);
    AuditChain::Report report;
    // The shared trail and the project's trail are separate chains, each with a head of its own,
    // so both are verified.
    for (SqlConnection* trail : {owner.get(), ownerProject.get()}) {
        ASSERT_EQ(AuditChain::Verify(*trail, report), 0);
        EXPECT_EQ(report.firstBroken, 0u);
        EXPECT_EQ(report.end, AuditChain::Report::End::Held);
        EXPECT_EQ(report.signOffUnnamed, 0u);
    }
    SqlCursor signatures(false, ownerProject.get());
    ASSERT_EQ(signatures.Execute("SELECT COUNT(*), COUNT(REPORTMETH_ID) FROM SIGNOFF WHERE USR = 'chem'"), 0);
    ASSERT_EQ(signatures.Fetch(), 0);
    EXPECT_EQ(signatures.Int(0), 2);
    // COUNT of a column leaves out NULLs: of the two signatures by chem only the one named in the
    // transaction has a report method. It also shows that the refused updates left no mark on the
    // other.
    EXPECT_EQ(signatures.Int(1), 1);
    // No function with the owner's rights reads a table the caller made in its temporary schema first.
    SqlCursor functions(false, owner.get());
    // Looks at the functions that run with their owner's rights and counts those whose search_path
    // does not end in pg_temp. PostgreSQL searches the temporary schema first for tables unless
    // the path names it elsewhere. A function without settings yields no rows from unnest and is
    // counted as well.
    ASSERT_EQ(functions.Execute("SELECT COUNT(*), COUNT(*) FILTER (WHERE NOT EXISTS (SELECT 1 FROM "
                                "unnest(p.proconfig) c WHERE c LIKE 'search_path=%pg_temp')) FROM pg_proc p "
                                "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE p.prosecdef AND "
                                "n.nspname IN ('corlinth', 'demo')"),
              0);
    ASSERT_EQ(functions.Fetch(), 0);
    // Guards against an empty match, for which the zero below would mean nothing. The schema names
    // are in small letters because PostgreSQL folds unquoted names that way.
    EXPECT_GT(functions.Int(0), 0);
    EXPECT_EQ(functions.Int(1), 0);
    // A change made with the owner's rights is found at its record.
    SqlCursor last(false, owner.get());
    // The earliest log-on is chosen so that the report must name exactly this record and not
    // merely the end of the trail.
    ASSERT_EQ(last.Execute("SELECT MIN(ID) FROM AUDITTRAIL WHERE ACTION = :a", {{"a", AuditorBase::LogOn}}),
              0);
    ASSERT_EQ(last.Fetch(), 0);
    const quint32 logOn = quint32(last.Int(0));
    SqlCursor edit(true, owner.get());
    // The owner can edit the row, as no right stops it, but the stored hash no longer fits the
    // content.
    ASSERT_EQ(
        edit.Execute("UPDATE AUDITTRAIL SET TEXT2 = 'elsewhere' WHERE ID = :id", {{"id", qint64(logOn)}}), 0);
    ASSERT_EQ(AuditChain::Verify(*owner, report), 0);
    EXPECT_EQ(report.firstBroken, logOn);
    // Roles belong to the whole PostgreSQL server and would outlast this database. DROP ROLE fails
    // while the role still holds rights or objects, so these are dropped first.
    EXPECT_EQ(owner->ExecScript(QStringLiteral("DROP OWNED BY %1; DROP ROLE %1").arg(role)), 0);
}

// Runs each of the fixture's tests once per back end and puts the back end's name into the test's
// name. GoogleTest accepts only letters, digits and underscores there, so testdb::Name() has to
// keep to them.
INSTANTIATE_TEST_SUITE_P(Backends, AuditChainTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
