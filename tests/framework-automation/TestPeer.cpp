// The other process of the automation tests.
//   server <name> <db server> <user> <answers>: registers a run-samples test object under <name>; its
//     ReviewData asks a modal question that the scripted hook answers from <answers> ("yes,no,wait").
//   client <name>: connects to <name>, calls IsReady, then releases on "release" and ends at end of input.
//   intruder <name> <service> <path>: drops to the user "nobody", then tries to connect to <name> and
//     to call the object at <service> <path> directly; prints both outcomes.
//   recorder <name> <interface> <server> <project> <user>: registers an object of a sibling program's
//     interface ("Config", "ReportViewer", "ValidationCenter", "ValidationResult", "Compare" or
//     "RunSamples") under <name> and prints each call it receives as one line: the member's name and its
//     arguments (id lists as numbers joined by commas, bytes in hexadecimal).
//   caller <service> <path>: on each "call", asks IsReady of the run-samples object there twice at once:
//     a bare call, sent once, prints "probe refused" when the object answers "retry later" (else "probe
//     answered" or the error's name); the driver's call, sent just before it and retried, prints
//     "call <status>" when it returns.
//   editor <name>: connects to the method editor registered under <name> and, on "drive", asks it for a
//     new instrument method, for one by id and to show itself; prints "edit <answer> byid <answer>
//     shown <status>".
//   holder <name>: registers a run-samples object under <name> whose IsReady prints "asked" and answers
//     only when "answer" is read.
//   /Automation: started by a caller; serves one editor object from its class factory and ends when
//     the caller's lease is gone. With KW_TESTPEER_RECORD naming a sibling interface it serves recording
//     objects of that interface instead, their lines appended to the file KW_TESTPEER_RECORD_FILE.
// Server and client print "ready" once they can be driven and end when their input closes, so they
// never outlive the test.
#include "IdleRunSamples.h"

#include <framework/ui/automation/AutomationObject.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/BusCall.h>
#include <framework/ui/automation/DispatchAdaptor.h>
#include <framework/ui/automation/DispatchValues.h>
#include <framework/ui/automation/IInsEdit.h>
#include <framework/ui/automation/IKestrawn.h>
#include <framework/ui/automation/MethodEditorAutomation.h>
#include <framework/ui/automation/RunSamplesAutomation.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/automation/SinkDrivers.h>

#if KW_PEER_MODAL_HOOK
#include <QApplication>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#endif
#include <QCoreApplication>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QSettings>
#include <QSocketNotifier>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <unistd.h>

using namespace automation;

namespace {

#if !KW_PEER_MODAL_HOOK
constexpr int IDYES = 6;
constexpr int IDNO = 7;
#endif

void say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Reads commands from standard input; the end of input ends the program.
void onInput(QObject* context, std::function<void(const QByteArray&)> command)
{
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [notifier, command] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            notifier->setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        for (const QByteArray& line : QByteArray(buffer, n).split('\n')) {
            if (!line.isEmpty()) {
                command(line);
            }
        }
    });
}

// Offers `object` on the bus under the names given until the test quits the program.
int serve(QCoreApplication& app, AutomationObject& object, const CString& program, const CString& node,
          const CString& project, const CString& user)
{
    std::uint32_t cookie = 0;
    if (RunningObjectTable::Register(program, node, project, user, object, cookie) != Ok) {
        say("register failed");
        return 1;
    }
    onInput(&app, [](const QByteArray&) {});
    say("ready");
    const int rc = app.exec();
    RunningObjectTable::Revoke(cookie);
    return rc;
}

// The answers the scripted user gives, in order; "wait" leaves the question open, as a user who has
// walked away would.
class ScriptedAnswers
{
public:
    explicit ScriptedAnswers(const QString& answers)
    {
        for (const QString& a : answers.split(u',', Qt::SkipEmptyParts)) {
            m_answers.push_back(a);
        }
    }
    QString Next()
    {
        if (m_answers.empty()) {
            return QStringLiteral("no");
        }
        const QString next = m_answers.front();
        m_answers.pop_front();
        return next;
    }

private:
    std::deque<QString> m_answers;
};

using Question = std::function<int(const CString& text)>;

#if KW_PEER_MODAL_HOOK
// A real message box, answered by the framework's modal hook.
Question modalQuestion(ScriptedAnswers& answers)
{
    AfxSetModalHook([&answers](CWnd& modal) {
        const QString next = answers.Next();
        if (next == QLatin1String("wait")) {
            QEventLoop().exec(); // until the program is told to end
            return;
        }
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            box->Answer(static_cast<int>(next == QLatin1String("yes") ? IDYES : IDNO));
        }
    });
    return [](const CString& text) { return AfxMessageBox(text, MB_YESNO); };
}
#else
// The window layer is not built: a nested loop stands in for the message box, and the scripted
// answer is given from inside it, once the question is up.
Question modalQuestion(ScriptedAnswers& answers)
{
    return [&answers](const CString&) {
        QEventLoop modal;
        int answer = static_cast<int>(IDNO);
        const QString next = answers.Next();
        if (next != QLatin1String("wait")) {
            QTimer::singleShot(0, &modal, [&] {
                answer = next == QLatin1String("yes") ? IDYES : IDNO;
                modal.quit();
            });
        }
        modal.exec();
        return answer;
    };
}
#endif

class TestRunSamples final : public kwtest::IdleRunSamples
{
public:
    explicit TestRunSamples(Question question) : m_question(std::move(question)) {}

    bool GetVisible() override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    std::int32_t WantProgress(const ObjectRef& progress) override
    {
        m_progress.AttachDispatch(progress);
        m_progress.SetText("Connecting to " + m_system);
        return m_progress.LastStatus() == Ok ? 4242 : -1;
    }
    void SelectSystem(const CString& node, const CString& system) override
    {
        m_node = node;
        m_system = system;
    }
    std::int32_t GetIds(IdList& ids, std::int32_t kind) override
    {
        ids = kind == m_kind ? m_ids : IdList{};
        return static_cast<std::int32_t>(ids.size());
    }
    void ReviewData(std::int16_t kind, const IdList& ids) override
    {
        if (m_question("Replace the data under review?") == static_cast<int>(IDYES)) {
            m_kind = kind;
            m_ids = ids;
        }
    }
    bool IsReady() override { return m_node == "node1" && m_system == "LC1"; }

private:
    Question m_question;
    IProgress m_progress;
    bool m_visible = false;
    CString m_node;
    CString m_system;
    std::int32_t m_kind = 0;
    IdList m_ids;
};

class TestEditor final : public StandaloneEditorAutomation
{
public:
    bool GetVisible() override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    std::int32_t EditMethod(const CString& name) override { return name.IsEmpty() ? 0 : 1; }
    void SelectSystem(const CString&, const CString&) override {}
    std::int32_t EditMethodById(std::int32_t id) override { return id + 1; }
    void FakeModal(bool on) override { m_visible = m_visible || on; }
    bool Initialize(const CString&, const CString&, const CString&, const CString&) override { return true; }
    bool Confirm(const CString&, const CString&) override { return true; }
    bool Lock(bool) override { return true; }
    std::int32_t GetFrameHandle() override { return 0; }

private:
    bool m_visible = false;
};

int runServer(QCoreApplication& app, const QStringList& args)
{
    if (args.size() < 6) {
        return 2;
    }
    AutomationServer::Instance().SetIdentity("TestPeer", CString(args.at(3)), CString(args.at(4)), false);
    // Ends every loop, a question left open included; quitting a GUI program would ask its windows.
    AutomationServer::Instance().SetShutdownHandler([] { QCoreApplication::exit(0); });
    AutomationServer::Instance().SetLockHandler([](bool lock) { return lock; });
    ScriptedAnswers answers(args.at(5));
    TestRunSamples object(modalQuestion(answers));
    return serve(app, object, CString(args.at(2)), CString(args.at(3)), "", CString(args.at(4)));
}

// A sibling program that answers every call as a willing one would and tells the test what it was asked.
class RecordingSibling final : public AutomationObject
{
public:
    explicit RecordingSibling(const DispatchInterface& face) : m_interface(face) {}

protected:
    std::unique_ptr<DispatchAdaptor> MakeAdaptor() override
    {
        struct Adaptor final : DispatchAdaptor
        {
            explicit Adaptor(const DispatchInterface& face) : face(face) {}
            const DispatchInterface& Interface() const override { return face; }
            QVariantList Call(const DispatchMember& member, const QVariantList& args) override
            {
                const QStringList types = wire::SplitSignature(QString::fromLatin1(member.in));
                QString line = QString::fromLatin1(member.name);
                for (int n = 0; n < args.size(); ++n) {
                    QString value = args.at(n).toString();
                    if (types.value(n) == QLatin1String("au")) {
                        QStringList ids;
                        for (std::uint32_t id : wire::ToIds(args.at(n)))
                            ids.append(QString::number(id));
                        value = ids.join(u',');
                    } else if (types.value(n) == QLatin1String("ay")) {
                        value =
                            QString::fromLatin1(QByteArray::fromStdString(wire::ToBytes(args.at(n))).toHex());
                    }
                    line += u' ' + value;
                }
                say(line.toUtf8().constData());
                const QString answer = QString::fromLatin1(member.out);
                if (answer == QLatin1String("i"))
                    return {QVariant(1)};
                if (answer == QLatin1String("b"))
                    return {QVariant(true)};
                return {};
            }
            const DispatchInterface& face;
        };
        return std::make_unique<Adaptor>(m_interface);
    }

private:
    const DispatchInterface& m_interface;
};

const DispatchInterface* recordedInterface(const QString& face)
{
    if (face == QLatin1String("Config"))
        return &interfaces::Config;
    if (face == QLatin1String("ReportViewer"))
        return &interfaces::ReportViewer;
    if (face == QLatin1String("ValidationCenter"))
        return &interfaces::ValidationCenter;
    if (face == QLatin1String("ValidationResult"))
        return &interfaces::ValidationResult;
    if (face == QLatin1String("Compare"))
        return &interfaces::Compare;
    if (face == QLatin1String("RunSamples"))
        return &interfaces::RunSamples;
    return nullptr;
}

int runRecorder(QCoreApplication& app, const QStringList& args)
{
    if (args.size() < 7) {
        return 2;
    }
    const DispatchInterface* known = recordedInterface(args.at(3));
    if (known == nullptr) {
        return 2;
    }
    AutomationServer::Instance().SetIdentity(CString(args.at(2)), CString(args.at(4)), CString(args.at(6)),
                                             false);
    RecordingSibling object(*known);
    return serve(app, object, CString(args.at(2)), CString(args.at(4)), CString(args.at(5)),
                 CString(args.at(6)));
}

int runCaller(QCoreApplication& app, const QStringList& args)
{
    if (args.size() < 4) {
        return 2;
    }
    const ObjectRef ref{args.at(2).toStdString(), args.at(3).toStdString()};
    IKestrawn other;
    other.AttachDispatch(ref);
    onInput(&app, [&other, &ref](const QByteArray& line) {
        if (line != "call") {
            return;
        }
        // Runs inside the driver's wait, so the bare call leaves after the driver's first try and the
        // object sees them in that order.
        QTimer::singleShot(0, [&ref] {
            QDBusMessage probe = QDBusMessage::createMethodCall(QString::fromStdString(ref.service),
                                                                QString::fromStdString(ref.path), QString(),
                                                                QStringLiteral("IsReady"));
            auto* watcher = new QDBusPendingCallWatcher(BusCall::Outgoing().asyncCall(probe));
            QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher] {
                const QDBusMessage answer = watcher->reply();
                const QString error = answer.errorName();
                say(answer.type() == QDBusMessage::ReplyMessage ? "probe answered"
                    : wire::StatusOfError(error) == Busy        ? "probe refused"
                                                                : ("probe " + error.toStdString()).c_str());
                watcher->deleteLater();
            });
        });
        other.IsReady();
        say(("call " + std::to_string(static_cast<int>(other.LastStatus()))).c_str());
    });
    say("ready");
    return app.exec();
}

// Answers IsReady when told to, so that its caller waits as long as a test needs.
class HeldRunSamples final : public kwtest::IdleRunSamples
{
public:
    void Answer()
    {
        if (m_waiting != nullptr) {
            m_waiting->quit();
        }
    }

    bool IsReady() override
    {
        QEventLoop waiting;
        m_waiting = &waiting;
        say("asked");
        waiting.exec();
        m_waiting = nullptr;
        return true;
    }

private:
    QEventLoop* m_waiting = nullptr;
};

int runHolder(QCoreApplication& app, const QStringList& args)
{
    if (args.size() < 3) {
        return 2;
    }
    HeldRunSamples object;
    std::uint32_t cookie = 0;
    if (RunningObjectTable::Register(CString(args.at(2)), "srv", "", "analyst", object, cookie) != Ok) {
        say("register failed");
        return 1;
    }
    onInput(&app, [&object](const QByteArray& line) {
        if (line == "answer") {
            object.Answer();
        }
    });
    say("ready");
    const int rc = app.exec();
    RunningObjectTable::Revoke(cookie);
    return rc;
}

// Attaches the driver to the object registered under `name`; says so when it cannot.
bool attachByName(DispatchDriver& driver, const QString& name)
{
    DispatchConnection connection;
    if (RunningObjectTable::Connect(CString(name), "", "", "", "", RunningObjectTable::FindOrStart,
                                    connection, nullptr, 0) != Ok) {
        say("connect failed");
        return false;
    }
    driver.AttachDispatch(std::move(connection));
    return true;
}

int runClient(QCoreApplication& app, const QStringList& args)
{
    if (args.size() < 3) {
        return 2;
    }
    IKestrawn other;
    if (!attachByName(other, args.at(2))) {
        return 1;
    }
    other.IsReady();
    onInput(&app, [&other](const QByteArray& line) {
        if (line == "release") {
            other.ReleaseDispatch();
            say("released");
        }
    });
    say(other.LastStatus() == Ok ? "ready" : "call failed");
    return app.exec();
}

int runEditorClient(QCoreApplication& app, const QStringList& args)
{
    if (args.size() < 3) {
        return 2;
    }
    IInsEdit editor;
    if (!attachByName(editor, args.at(2))) {
        return 1;
    }
    onInput(&app, [&editor](const QByteArray& line) {
        if (line != "drive") {
            return;
        }
        const std::int32_t edit = editor.EditMethod("");
        const std::int32_t byId = editor.EditMethodById(7);
        editor.SetVisible(true);
        say(QStringLiteral("edit %1 byid %2 shown %3")
                .arg(edit)
                .arg(byId)
                .arg(editor.LastStatus() == Ok ? QStringLiteral("ok") : QStringLiteral("failed"))
                .toUtf8()
                .constData());
    });
    say("ready");
    return app.exec();
}

int runIntruder(const QStringList& args)
{
    if (args.size() < 5) {
        return 2;
    }
    // The caller's settings are not readable by this user, so the intruder keeps its own, in which the
    // workstation is missing: an unserved name must fail to start, not start the build's workstation.
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QSettings(settings.path() + QStringLiteral("/kestrawn/kestrawn.conf"), QSettings::IniFormat)
        .setValue(QStringLiteral("Automation/Programs/Kestrawn"), QStringLiteral("/nonexistent/kestrawn"));
    DispatchConnection connection;
    const int connected = RunningObjectTable::Connect(
        CString(args.at(2)), "", "", "", "", RunningObjectTable::NewInstance, connection, nullptr, 0);
    IKestrawn other;
    other.AttachDispatch(ObjectRef{args.at(3).toStdString(), args.at(4).toStdString()});
    other.IsReady();
    std::printf("connect %d call %d\n", connected, static_cast<int>(other.LastStatus()));
    std::fflush(stdout);
    return 0;
}

int runFactory(QCoreApplication& app)
{
    AutomationServer& server = AutomationServer::Instance();
    server.SetIdentity("TestEditor", "srv", "analyst", true);
    std::vector<std::unique_ptr<TestEditor>> editors;
    std::vector<std::unique_ptr<RecordingSibling>> recorders;
    const DispatchInterface* recorded = recordedInterface(qEnvironmentVariable("KW_TESTPEER_RECORD"));
    if (recorded != nullptr &&
        std::freopen(qEnvironmentVariable("KW_TESTPEER_RECORD_FILE").toLocal8Bit().constData(), "a",
                     stdout) == nullptr) {
        return 1;
    }
    server.RegisterClassFactory([&editors, &recorders, recorded]() -> DispatchAdaptor* {
        if (recorded != nullptr) {
            recorders.push_back(std::make_unique<RecordingSibling>(*recorded));
            return &recorders.back()->Adaptor();
        }
        editors.push_back(std::make_unique<TestEditor>());
        return &editors.back()->Adaptor();
    });
    // Ends with its last caller, or when none comes.
    server.SetLeaseObserver([](int total) {
        if (total == 0) {
            QCoreApplication::quit();
        }
    });
    QTimer::singleShot(60000, &app, [&editors, &recorders] {
        if (editors.empty() && recorders.empty()) {
            QCoreApplication::quit();
        }
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // Before anything opens the bus: the intruder is another user.
    if (argc > 1 && std::strcmp(argv[1], "intruder") == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        return 3;
    }
#if KW_PEER_MODAL_HOOK
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("server")) {
        return runServer(app, args);
    }
    if (mode == QLatin1String("recorder")) {
        return runRecorder(app, args);
    }
    if (mode == QLatin1String("client")) {
        return runClient(app, args);
    }
    if (mode == QLatin1String("caller")) {
        return runCaller(app, args);
    }
    if (mode == QLatin1String("holder")) {
        return runHolder(app, args);
    }
    if (mode == QLatin1String("editor")) {
        return runEditorClient(app, args);
    }
    if (mode == QLatin1String("intruder")) {
        return runIntruder(args);
    }
    if (mode.compare(QLatin1String("/Automation"), Qt::CaseInsensitive) == 0) {
        return runFactory(app);
    }
    return 2;
}
