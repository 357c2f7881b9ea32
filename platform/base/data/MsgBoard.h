// The suite's message centre: events worth reporting, kept in the shared schema's MESSAGES table with their
// severity, category, string id and arguments, and the application, project, user and node they came from.
// Writing a message never disturbs the caller's transaction: it goes through the shared-schema session.
#pragma once

#include <QDateTime>
#include <framework/core/CString.h>
#include <functional>
#include <initializer_list>
#include <vector>

class SqlConnection;

class MsgBoard
{
public:
    enum Severity
    {
        Information = 1,
        Warning = 2,
        Error = 3
    };

    struct Message
    {
        qint64 id = 0;
        QDateTime dated;
        int severity = 0;
        int category = 0;
        unsigned int stringId = 0;
        CString application;
        CString project;
        CString user;
        CString node;
        CString text; // the arguments, one per line
    };

    // Where this thread's messages come from.
    static void SetApp(const CString& application);
    static void SetProject(const CString& project);

    static int Specific(int severity, int category, unsigned int stringId,
                        std::initializer_list<CString> args = {});
    static int General(int severity, unsigned int stringId, std::initializer_list<CString> args = {});

    // Who shows each message to the person at this workstation: a program with windows sets one at
    // start-up; without one (servers, tools) messages are only stored. Called on the thread that wrote
    // the message, after storing it, whether or not the row could be stored; it must return at once.
    using Listener = std::function<void(const Message&)>;
    static void SetListener(Listener listener);

    // Messages with an id above `afterId`, oldest first.
    static int Fetch(SqlConnection& shared, qint64 afterId, std::vector<Message>& out);
};

// Announces who works on which system, for the message centre's readers.
class Informer
{
public:
    static int User(const CString& user, const CString& system = CString());
};
