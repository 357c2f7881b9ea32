/*
 * Builds a message from the caller's arguments, the thread's origin and the current project
 * context, stores it in the shared schema and then passes it to the listener. Specific is the path
 * that General and Informer take too. The origin belongs to each thread, while the one listener is
 * shared by all threads and guarded by a lock. Fetch reads the stored rows back for those who show
 * them.
 */
#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <mutex>

namespace {

struct Origin
{
    CString application;
    CString project;
};
// A new thread starts with both names empty and has to set its own; what another thread set does
// not reach it.
thread_local Origin t_origin;

} // namespace

void MsgBoard::SetApp(const CString& application)
{
    t_origin.application = application;
}

void MsgBoard::SetProject(const CString& project)
{
    t_origin.project = project;
}

int MsgBoard::General(int severity, unsigned int stringId, std::initializer_list<CString> args)
{
    return Specific(severity, 0, stringId, args);
}

namespace {

std::mutex g_listenerLock;
MsgBoard::Listener g_listener;

// Inserts and commits the message on the shared session. The id stays 0 when there is no session,
// a transaction is open or the insert fails.
int store(MsgBoard::Message& message, ProjectContext* context)
{
    // A logged-on context gives its own shared session; otherwise one is sought at the location of
    // the thread's current connection, so that messages can be stored without a log-on.
    SqlConnection* shared = context && context->IsLoggedOn() ? context->Shared() : nullptr;
    if (!shared && SqlConnection::Current() &&
        SqlConnection::SharedOn(SqlConnection::Current()->Location(), shared) != 0)
        shared = nullptr;
    if (!shared)
        return SQL_ERR_NO_CONNECTION;
    // The message must not join a transaction the caller has open on the same session.
    if (shared->InTransaction())
        return SQL_ERR_TRANSACTION;
    quint32 id = 0;
    int rc = shared->NextId(id);
    SqlCursor cursor(false, shared);
    if (rc == 0)
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO MESSAGES (ID, DATED, SEVERITY, CATEGORY, STRINGID, APPLICATION, "
                           "PROJECT, USR, NODE, TEXT) VALUES (:id, CURRENT_TIMESTAMP, :severity, "
                           ":category, :stringid, :app, :project, :usr, :node, :text)"),
            {{"id", qint64(id)},
             {"severity", message.severity},
             {"category", message.category},
             {"stringid", qint64(message.stringId)},
             {"app", message.application.toQString()},
             {"project", message.project.toQString()},
             {"usr", message.user.toQString()},
             {"node", message.node.toQString()},
             {"text", message.text.toQString()}});
    if (rc == 0) {
        message.id = id;
        return shared->Commit();
    }
    // A transaction left open here would make the next message fail with SQL_ERR_TRANSACTION.
    shared->Rollback();
    return rc;
}

} // namespace

void MsgBoard::SetListener(Listener listener)
{
    const std::lock_guard lock(g_listenerLock);
    g_listener = std::move(listener);
}

int MsgBoard::Specific(int severity, int category, unsigned int stringId, std::initializer_list<CString> args)
{
    ProjectContext* context = ProjectContext::Current();
    QStringList lines;
    for (const CString& arg : args)
        lines << arg.toQString();
    Message message;
    // This is the workstation's clock, for the listener; the row takes the database's
    // CURRENT_TIMESTAMP, so the two can differ.
    message.dated = QDateTime::currentDateTime();
    message.severity = severity;
    message.category = category;
    message.stringId = stringId;
    message.application = t_origin.application;
    // A project set for the thread wins over that of the context.
    message.project = t_origin.project.IsEmpty() && context ? context->ProjectName() : t_origin.project;
    message.user = context ? context->UserName() : CString();
    message.node = Environment::ComputerName();
    message.text = CString(lines.join(u'\n'));
    const int rc = store(message, context);
    // The listener is copied under the lock and called after its release: a listener that calls
    // SetListener or writes a message itself would otherwise lock the mutex twice.
    Listener listener;
    {
        const std::lock_guard lock(g_listenerLock);
        listener = g_listener;
    }
    if (listener)
        listener(message);
    return rc;
}

// Passing the last id received continues from there: 41 gives the rows from 42 on. If reading
// fails midway, `out` keeps the rows read so far.
int MsgBoard::Fetch(SqlConnection& shared, qint64 afterId, std::vector<Message>& out)
{
    out.clear();
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(
        QStringLiteral("SELECT ID, DATED, SEVERITY, CATEGORY, STRINGID, APPLICATION, PROJECT, USR, "
                       "NODE, TEXT FROM MESSAGES WHERE ID > :id ORDER BY ID"),
        {{"id", afterId}});
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        Message m;
        m.id = cursor.Int(0);
        m.dated = cursor.DateTime(1);
        m.severity = int(cursor.Int(2));
        m.category = int(cursor.Int(3));
        m.stringId = unsigned(cursor.Int(4));
        m.application = cursor.Text(5);
        m.project = cursor.Text(6);
        m.user = cursor.Text(7);
        m.node = cursor.Text(8);
        m.text = cursor.Text(9);
        out.push_back(std::move(m));
    }
    return rc == SQL_NO_DATA ? 0 : rc;
}

// The arguments keep their places even when empty: without a system, the second of the three lines
// is blank.
int Informer::User(const CString& user, const CString& system)
{
    // Category 1 holds session announcements; the string id 0 marks a plain "user on system" record.
    return MsgBoard::Specific(MsgBoard::Information, 1, 0, {user, system, Environment::ComputerName()});
}
