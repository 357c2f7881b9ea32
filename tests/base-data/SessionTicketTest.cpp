// A session ticket proves its user to another process: only for the user it was drawn for, on the nonce
// it was made on, while it lives; the database keeps only its key's hash.
#include "TestDatabase.h"

#include <base/data/ProjectContext.h>
#include <base/data/SessionTicket.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <base/data/User.h>

namespace {

// Each test gets a fresh database and two ways into it: a bare connection for looking at the
// stored rows, and a context logged on as chem.
class SessionTicketTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        location = testdb::Fresh(GetParam());
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        context = std::make_unique<ProjectContext>(location);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn(CString(), CString("DEMO"), CString("chem"), &password), 0);
        // ForCurrentUser takes no context argument, so the logged-on one has to be made current
        // first.
        ProjectContext::SetCurrent(context.get());
    }
    // The current context is a raw pointer into this fixture; it is cleared before the members are
    // destroyed, or it would dangle.
    void TearDown() override { ProjectContext::SetCurrent(nullptr); }

    int execute(const QString& sql, std::initializer_list<std::pair<const char*, QVariant>> binds = {})
    {
        SqlCursor cursor(false, shared.get());
        const int rc = cursor.Execute(sql, binds);
        // A cursor made with false leaves its transaction open, so the change is committed here; a
        // failed statement returns its own code and commits nothing.
        return rc == 0 ? shared->Commit() : rc;
    }

    SqlDatabaseLocation location;
    std::unique_ptr<SqlConnection> shared;
    std::unique_ptr<ProjectContext> context;
};

TEST_P(SessionTicketTest, AProofHoldsForItsUserItsNonceAndItsLifeOnly)
{
    SessionTicket ticket;
    // The context is logged on as chem, so a ticket for admin is refused, while CHEM passes
    // because the name is matched without regard to case.
    EXPECT_EQ(SessionTicket::ForCurrentUser(CString("admin"), ticket), LOGON_NOT_LOGGED_ON);
    ASSERT_EQ(SessionTicket::ForCurrentUser(CString("CHEM"), ticket), 0);
    SessionTicket again;
    ASSERT_EQ(SessionTicket::ForCurrentUser(CString("chem"), again), 0);
    EXPECT_EQ(again.id, ticket.id) << "one ticket serves every connection of the user";
    SqlCursor stored(false, shared.get());
    ASSERT_EQ(stored.Execute(QStringLiteral("SELECT KEYHASH FROM SESSIONTICKETS WHERE TICKET = :t"),
                             {{"t", ticket.id}}),
              0);
    ASSERT_EQ(stored.Fetch(), 0);
    EXPECT_NE(stored.Text(0), QString::fromLatin1(ticket.key.toHex())) << "the key itself is never stored";

    const QByteArray nonce(32, 'n');
    // Both nonces are 32 bytes long, so the proof made on the wrong one can fail only by its
    // content.
    const QByteArray other(32, 'o');
    struct Case
    {
        const char* what;
        QString id;
        const char* user;
        QByteArray nonce;
        QByteArray proof;
        int expected;
    };
    // Each refused row departs from the first in one respect. The proof over the 8-byte nonce does
    // match that nonce, so its length alone is what gets it refused.
    const Case cases[] = {
        {"its own proof", ticket.id, "chem", nonce, ticket.Proof(nonce), 0},
        {"a proof made on another nonce", ticket.id, "chem", nonce, ticket.Proof(other), LOGON_NO_CREDENTIAL},
        {"claimed for another user", ticket.id, "admin", nonce, ticket.Proof(nonce), LOGON_NO_CREDENTIAL},
        {"an unknown ticket", QStringLiteral("0123"), "chem", nonce, ticket.Proof(nonce),
         LOGON_NO_CREDENTIAL},
        {"a nonce too short to be fresh", ticket.id, "chem", nonce.left(8), ticket.Proof(nonce.left(8)),
         LOGON_NO_CREDENTIAL},
        {"a cut proof", ticket.id, "chem", nonce, ticket.Proof(nonce).left(16), LOGON_NO_CREDENTIAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        User account;
        EXPECT_EQ(SessionTicket::Verify(*shared, c.id, c.nonce, c.proof, CString(c.user), account),
                  c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(account.name, CString("chem"));
        }
    }

    // The last check repeats the arguments that passed in the first row, so the expiry is the one
    // thing that can refuse them.
    ASSERT_EQ(execute(QStringLiteral("UPDATE SESSIONTICKETS SET EXPIRES = 0 WHERE TICKET = :t"),
                      {{"t", ticket.id}}),
              0);
    User account;
    EXPECT_EQ(SessionTicket::Verify(*shared, ticket.id, nonce, ticket.Proof(nonce), CString("chem"), account),
              LOGON_NO_CREDENTIAL)
        << "an expired ticket";
}

INSTANTIATE_TEST_SUITE_P(Backends, SessionTicketTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
