/*
 * Serves this process's objects on the session bus and counts the leases that clients hold on
 * them. Bus delivery only queues a call; run later checks the caller and the busy gate, then
 * passes the call to the host's own methods or to a member of an exported object. The object path
 * ties exports, leases and table names together, and withdrawing an adaptor clears what is kept
 * under its path. The lease observer hears a new total whether a lease changes by a call, by a
 * client leaving or by a withdrawal.
 */
#include "AutomationServer.h"

#include "BusNames.h"
#include "DispatchAdaptor.h"
#include "DispatchValues.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <cctype>
#include <framework/core/Exceptions.h>
#include <framework/core/IncomingCallGate.h>
#include <unistd.h>

namespace automation {

namespace {

// The adaptor is not owned. Its destructor withdraws it, which removes this entry before the
// pointer can dangle.
struct Exported
{
    DispatchAdaptor* object = nullptr;
    QHash<QString, int> leases; // client unique name -> leases held
};

// Connect compares the canonical name, while busName is what the bus knows and what must be given
// back on revoking. The path leads to the entry in objects.
struct Registration
{
    std::uint32_t cookie;
    CString name;
    QString busName;
    QString path;
    CString server;
    CString project;
    CString user;
};

QString introspectInterface(const DispatchInterface& iface)
{
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(QString::fromLatin1(iface.dbusName));
    for (const DispatchMember& m : iface.members) {
        // A second member of the same name is reached only by number.
        if (iface.ByName(m.name) != &m) {
            continue;
        }
        xml += QStringLiteral("    <method name=\"%1\">\n").arg(QString::fromLatin1(m.name));
        for (const QString& t : wire::SplitSignature(QString::fromLatin1(m.in))) {
            xml += QStringLiteral("      <arg direction=\"in\" type=\"%1\"/>\n").arg(t);
        }
        for (const QString& t : wire::SplitSignature(QString::fromLatin1(m.out))) {
            xml += QStringLiteral("      <arg direction=\"out\" type=\"%1\"/>\n").arg(t);
        }
        xml += QStringLiteral("    </method>\n");
    }
    return xml + QStringLiteral("  </interface>\n");
}

} // namespace

// Holds the server's state and is itself the virtual object on the bus: registered with SubPath,
// it receives the calls for the host path and for the paths below it.
struct AutomationServer::Impl : QDBusVirtualObject
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bool available = false;
    QObject context; // receives the posted member calls
    QDBusServiceWatcher watcher;
    QMap<QString, Exported> objects;
    std::vector<Registration> registrations;
    QHash<QString, bool> callerAllowed;
    QHash<QString, IncomingCallGate::ProcessId> callerProcess;
    // Starts at 1, so the 0 that RegisterName hands out on failure matches no registration.
    std::uint32_t nextCookie = 1;
    // Counts up and is not wound back on withdrawal, so a client that kept an old path is told the
    // object is gone instead of reaching a newer one.
    quint64 nextObject = 1;

    Factory factory;
    QString instanceName;
    CString program;
    CString server;
    CString user;
    bool startedForAutomation = false;
    std::function<bool(bool)> lockHandler;
    std::function<void()> shutdownHandler;
    std::function<void(int)> leaseObserver;

    Impl()
    {
        RegisterDBusTypes();
        program = CString(QCoreApplication::applicationName());
        // The object is registered only on a live connection. If either step fails, available
        // stays false, exportObject leaves references null and RegisterName answers Failed.
        available = bus.isConnected() &&
                    bus.registerVirtualObject(BusNames::HostPath(), this,
                                              QDBusConnection::VirtualObjectRegisterOption::SubPath);
        if (!available) {
            qWarning("No session bus: automation between programs is off.");
            return;
        }
        bus.interface()->registerService(BusNames::ForApplication(QCoreApplication::applicationPid()),
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
        watcher.setConnection(bus);
        watcher.setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
        // With context as the receiver, the connection ends when context is destroyed, so the
        // captured this is not used after that.
        QObject::connect(&watcher, &QDBusServiceWatcher::serviceUnregistered, &context,
                         [this](const QString& client) { clientLeft(client); });
    }

    // QDBusVirtualObject: runs inside the bus delivery, so it only queues the call.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        // Returning false leaves these standard interfaces to Qt, which calls introspect for the
        // XML.
        if (message.type() != QDBusMessage::MethodCallMessage ||
            message.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") ||
            message.interface() == QLatin1String("org.freedesktop.DBus.Peer")) {
            return false;
        }
        // The message is captured by value because the reference ends with this function.
        // Returning true tells Qt that the call is taken; run sends the answer later, from the
        // event loop.
        QMetaObject::invokeMethod(
            &context, [this, message] { run(message); }, Qt::QueuedConnection);
        return true;
    }

    // The host path describes the host methods and lists a child node for each export. An object
    // path describes its member table and the generic Invoke beside it; an unknown path gives an
    // empty text. The host XML is written by hand, so it must be kept in step with runHost.
    QString introspect(const QString& path) const override
    {
        if (path == BusNames::HostPath()) {
            QString xml =
                QStringLiteral(
                    "  <interface name=\"%1\">\n"
                    "    <method name=\"Connect\"><arg direction=\"in\" type=\"s\"/>"
                    "<arg direction=\"out\" type=\"o\"/></method>\n"
                    "    <method name=\"CreateInstance\"><arg direction=\"out\" type=\"o\"/></method>\n"
                    "    <method name=\"Release\"><arg direction=\"in\" type=\"o\"/></method>\n"
                    "    <method name=\"AppInfo\"><arg direction=\"out\" type=\"s\"/>"
                    "<arg direction=\"out\" type=\"s\"/><arg direction=\"out\" type=\"s\"/>"
                    "<arg direction=\"out\" type=\"b\"/><arg direction=\"out\" type=\"x\"/></method>\n"
                    "    <method name=\"LockApp\"><arg direction=\"in\" type=\"b\"/>"
                    "<arg direction=\"out\" type=\"b\"/></method>\n"
                    "    <method name=\"ShutDown\"/>\n  </interface>\n")
                    .arg(BusNames::HostInterface());
            for (auto it = objects.begin(); it != objects.end(); ++it) {
                // Child nodes are named relative to their parent, so only the part after the last
                // slash is used.
                xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(it.key().section(u'/', -1));
            }
            return xml;
        }
        const auto it = objects.find(path);
        if (it == objects.end()) {
            return {};
        }
        return introspectInterface(it->object->Interface()) +
               QStringLiteral("  <interface name=\"%1\">\n    <method name=\"Invoke\">\n"
                              "      <arg direction=\"in\" type=\"i\"/>\n"
                              "      <arg direction=\"in\" type=\"av\"/>\n"
                              "      <arg direction=\"out\" type=\"av\"/>\n    </method>\n  </interface>\n")
                   .arg(BusNames::DispatchInterface());
    }

    // The bus itself is asked which user owns the connection, once per caller, and the answer is
    // kept. A lookup that fails counts as a refusal.
    bool allowed(const QString& caller)
    {
        const auto known = callerAllowed.constFind(caller);
        if (known != callerAllowed.constEnd()) {
            return *known;
        }
        const QDBusReply<uint> uid = bus.interface()->serviceUid(caller);
        const bool ok = uid.isValid() && uid.value() == ::getuid();
        // Unique names are never reused on a bus, so the answer holds for the connection's lifetime.
        callerAllowed.insert(caller, ok);
        return ok;
    }

    // Answers 0 when the bus cannot tell the process. That answer is kept too, so each caller
    // costs one lookup.
    IncomingCallGate::ProcessId processOf(const QString& caller)
    {
        const auto known = callerProcess.constFind(caller);
        if (known != callerProcess.constEnd()) {
            return *known;
        }
        const QDBusReply<uint> pid = bus.interface()->servicePid(caller);
        return *callerProcess.insert(caller, pid.isValid() ? pid.value() : 0);
    }

    // Calls that run the program's own code wait while a nested loop runs; the table's bookkeeping
    // (Connect, Release, AppInfo) and the requests to lock or end the program are answered at once.
    bool mustWait(const QDBusMessage& call)
    {
        const bool runsCode =
            call.path() != BusNames::HostPath() || call.member() == QLatin1String("CreateInstance");
        // The order keeps the common case cheap: the caller's process is looked up only for a call
        // that runs code while the gate is closed.
        return runsCode && !IncomingCallGate::Open() && IncomingCallGate::Refuses(processOf(call.service()));
    }

    void reply(const QDBusMessage& call, const QVariantList& values)
    {
        // A caller may mark its message as wanting no reply; nothing is sent then, neither here
        // nor in fail.
        if (!call.isReplyRequired()) {
            return;
        }
        bus.send(call.createReply(values));
    }

    void fail(const QDBusMessage& call, Status status, const QString& text)
    {
        if (!call.isReplyRequired()) {
            return;
        }
        bus.send(call.createErrorReply(wire::ErrorName(status), text));
    }

    // Runs one queued call from start to answer. The user check comes before the gate, so a caller
    // of another user gets AccessDenied even while the program is busy.
    void run(const QDBusMessage& call)
    {
        if (!allowed(call.service())) {
            fail(call, AccessDenied, QStringLiteral("only the program's own user may call it"));
            return;
        }
        if (mustWait(call)) {
            fail(call, Busy, QStringLiteral("the program is busy; retry later"));
            return;
        }
        // Exceptions must not pass into Qt's event loop, so the kinds caught here become error
        // replies. Only DispatchError brings its own status; the others answer Failed with their
        // text.
        try {
            if (call.path() == BusNames::HostPath()) {
                runHost(call);
            } else {
                runObject(call);
            }
        } catch (const DispatchError& e) {
            fail(call, e.status, e.text.toQString());
        } catch (const CException& e) {
            fail(call, Failed, e.GetErrorMessage().toQString());
        } catch (const std::exception& e) {
            fail(call, Failed, QString::fromUtf8(e.what()));
        }
    }

    void runObject(const QDBusMessage& call)
    {
        const auto it = objects.constFind(call.path());
        if (it == objects.constEnd()) {
            fail(call, ServerGone, QStringLiteral("no such object"));
            return;
        }
        // The pointer is taken out of the map entry before the call, because a member may export
        // or withdraw objects and so change the map while it runs.
        DispatchAdaptor* object = it->object;
        const DispatchInterface& iface = object->Interface();
        const QString ifaceName = call.interface();
        // D-Bus lets a caller leave out the interface. Invoke without one is taken as the generic
        // form, before the member table is looked at.
        const bool invoke = call.member() == QLatin1String("Invoke") &&
                            (ifaceName.isEmpty() || ifaceName == BusNames::DispatchInterface());
        if (invoke) {
            runInvoke(call, *object);
            return;
        }
        // A wrong interface gives a null member, so it is answered like an unknown name.
        const DispatchMember* member = (ifaceName.isEmpty() || ifaceName == QLatin1String(iface.dbusName))
                                           ? iface.ByName(call.member().toStdString())
                                           : nullptr;
        if (!member) {
            fail(call, MemberNotFound, QStringLiteral("no member %1").arg(call.member()));
            return;
        }
        QVariantList args;
        // The signature must match exactly before any value is converted: a member that takes "si"
        // refuses a call with "ss".
        if (call.signature() != QLatin1String(member->in) ||
            !wire::FromWire(call.arguments(), QString::fromLatin1(member->in), args)) {
            fail(call, TypeMismatch, QStringLiteral("%1 takes (%2)").arg(call.member(), member->in));
            return;
        }
        // The reply goes out only after Call returns. If Call throws, run sends the error instead,
        // so the caller gets one answer.
        reply(call, object->Call(*member, args));
    }

    // Calls a member by number, with its arguments packed in one array of variants. Arguments and
    // results take the same conversion as a call by name, but the results travel packed as well.
    void runInvoke(const QDBusMessage& call, DispatchAdaptor& object)
    {
        const QVariantList in = call.arguments();
        // Past this test both arguments exist and have the expected types, which the at(0) and
        // at(1) below rely on.
        if (call.signature() != QLatin1String("iav")) {
            fail(call, TypeMismatch, QStringLiteral("Invoke takes (iav)"));
            return;
        }
        const QVariantList packed = qdbus_cast<QVariantList>(in.at(1));
        const DispatchMember* member =
            object.Interface().ByDispid(in.at(0).toInt(), static_cast<int>(packed.size()));
        if (!member) {
            fail(call, MemberNotFound, QStringLiteral("no member %1").arg(in.at(0).toInt()));
            return;
        }
        QVariantList args;
        // The call's own signature says only "av", so the types inside the array are checked here,
        // against the member's signature.
        if (!wire::FromWire(packed, QString::fromLatin1(member->in), args)) {
            fail(call, TypeMismatch, QStringLiteral("%1 takes (%2)").arg(member->name, member->in));
            return;
        }
        QVariantList out;
        for (const QVariant& v : object.Call(*member, args)) {
            // Each result is wrapped as a D-Bus variant so that the list is sent as "av". A member
            // that returns two values thus answers with one array of two, not with two arguments.
            out << QVariant::fromValue(QDBusVariant(v));
        }
        reply(call, {QVariant::fromValue(out)});
    }

    // Each method is matched by name and signature together, so a known name with other arguments
    // ends in MemberNotFound at the bottom.
    void runHost(const QDBusMessage& call)
    {
        const QString member = call.member();
        const QString sig = call.signature();
        const QString client = call.service();
        if (member == QLatin1String("Connect") && sig == QLatin1String("s")) {
            // Registered names are stored in canonical form, so the requested name must be brought
            // to the same form before comparing.
            const CString name = BusNames::CanonicalName(CString(call.arguments().at(0).toString()));
            for (const Registration& r : registrations) {
                if (r.name == name) {
                    // The lease is taken before the reply is sent, so the object is already
                    // counted when the client learns its path.
                    addLease(r.path, client);
                    reply(call, {QVariant::fromValue(QDBusObjectPath(r.path))});
                    return;
                }
            }
            fail(call, NameNotFound, QStringLiteral("nothing is registered under that name"));
        } else if (member == QLatin1String("CreateInstance") && sig.isEmpty()) {
            // A missing factory and a factory that returns null are refused alike.
            DispatchAdaptor* object = factory ? factory() : nullptr;
            if (!object) {
                fail(call, Failed, QStringLiteral("this program makes no objects"));
                return;
            }
            const ObjectRef ref = exportObject(*object);
            addLease(QString::fromStdString(ref.path), client);
            // One process per client: the started program serves the caller that started it.
            if (!instanceName.isEmpty()) {
                // Clearing instanceName makes this happen once; later calls find it empty and skip
                // the step.
                bus.interface()->unregisterService(instanceName);
                instanceName.clear();
            }
            reply(call, {QVariant::fromValue(QDBusObjectPath(QString::fromStdString(ref.path)))});
        } else if (member == QLatin1String("Release") && sig == QLatin1String("o")) {
            // The call is answered the same way when the client holds no lease on that path, since
            // releaseLease then changes nothing.
            releaseLease(qdbus_cast<QDBusObjectPath>(call.arguments().at(0)).path(), client);
            reply(call, {});
        } else if (member == QLatin1String("AppInfo") && sig.isEmpty()) {
            // The order and types must match the "sssbx" that introspect announces: three strings,
            // a bool and the 64-bit process id.
            reply(call, {program.toQString(), server.toQString(), user.toQString(), startedForAutomation,
                         QCoreApplication::applicationPid()});
        } else if (member == QLatin1String("LockApp") && sig == QLatin1String("b")) {
            reply(call, {lockHandler ? lockHandler(call.arguments().at(0).toBool()) : false});
        } else if (member == QLatin1String("ShutDown") && sig.isEmpty()) {
            // The reply goes first, because the handler may end the program before a later one
            // could be sent.
            reply(call, {});
            if (shutdownHandler) {
                shutdownHandler();
            } else {
                QCoreApplication::quit();
            }
        } else {
            fail(call, MemberNotFound, QStringLiteral("no member %1").arg(member));
        }
    }

    // A reference that is already set is answered unchanged, which makes a repeated export give
    // the same path. Without a bus nothing is stored and the reference stays null.
    ObjectRef exportObject(DispatchAdaptor& object)
    {
        if (object.m_ref.IsNull() && available) {
            const QString path = BusNames::ObjectPathPrefix() + QString::number(nextObject++);
            objects.insert(path, Exported{&object, {}});
            object.m_ref = ObjectRef{bus.baseService().toStdString(), path.toStdString()};
        }
        return object.m_ref;
    }

    // Adds up counts, not clients: one client with two leases on an object and another with one
    // elsewhere make 3.
    int total() const
    {
        int n = 0;
        for (const Exported& e : objects) {
            for (int count : e.leases) {
                n += count;
            }
        }
        return n;
    }

    void leasesChanged()
    {
        if (leaseObserver) {
            leaseObserver(total());
        }
    }

    void addLease(const QString& path, const QString& client)
    {
        auto it = objects.find(path);
        if (it == objects.end()) {
            return;
        }
        // A client's first lease starts from the 0 that the hash creates; connecting again raises
        // the count, and each needs its own Release.
        ++it->leases[client];
        watcher.addWatchedService(client);
        // The client may have left before the watch began.
        if (!bus.interface()->isServiceRegistered(client).value()) {
            // This drops the lease just added and tells the observer itself, hence the return
            // before the second notice.
            clientLeft(client);
            return;
        }
        leasesChanged();
    }

    void releaseLease(const QString& path, const QString& client)
    {
        auto it = objects.find(path);
        // Without the contains test, a Release from a client that holds nothing would create an
        // entry and count it down to -1.
        if (it == objects.end() || !it->leases.contains(client)) {
            return;
        }
        // An entry that reaches 0 is removed, so an empty hash means that nobody holds a lease, as
        // Withdraw assumes. With two leases the first Release leaves 1 and the second removes the
        // entry.
        if (--it->leases[client] <= 0) {
            it->leases.remove(client);
        }
        leasesChanged();
    }

    // Ends all the client's leases on all objects, whatever their counts, and tells the observer
    // once at most.
    void clientLeft(const QString& client)
    {
        bool changed = false;
        for (Exported& e : objects) {
            // remove stands to the left of the ||, so it runs for each object even after changed
            // has become true.
            changed = e.leases.remove(client) > 0 || changed;
        }
        watcher.removeWatchedService(client);
        if (changed) {
            leasesChanged();
        }
    }
};

AutomationServer& AutomationServer::Instance()
{
    // Never destroyed: objects may withdraw themselves while the program ends, after the bus is gone.
    static AutomationServer* server = new AutomationServer;
    return *server;
}

AutomationServer::AutomationServer() : d(std::make_unique<Impl>()) {}

AutomationServer::~AutomationServer() = default;

bool AutomationServer::IsAvailable() const
{
    return d->available;
}

ObjectRef AutomationServer::Export(DispatchAdaptor& object)
{
    return d->exportObject(object);
}

void AutomationServer::Withdraw(DispatchAdaptor& object)
{
    // A null reference means not exported or already withdrawn, so a second call does nothing.
    if (object.m_ref.IsNull()) {
        return;
    }
    const QString path = QString::fromStdString(object.m_ref.path);
    // The loop runs backwards because RevokeName erases the entry. Erasing index 1 of three moves
    // the last one down to 1, and that one has already been seen.
    for (std::size_t i = d->registrations.size(); i-- > 0;) {
        if (d->registrations[i].path == path) {
            RevokeName(d->registrations[i].cookie);
        }
    }
    // This must be read before the entry is removed. The observer is told last, when its total no
    // longer includes this object.
    const bool hadLeases = !d->objects.value(path).leases.isEmpty();
    d->objects.remove(path);
    // With the reference cleared, a later Export makes a new entry under a new path.
    object.m_ref = ObjectRef{};
    if (hadLeases) {
        d->leasesChanged();
    }
}

Status AutomationServer::RegisterName(const CString& name, DispatchAdaptor& object, const CString& server,
                                      const CString& project, const CString& user, std::uint32_t& cookie)
{
    // The cookie is set first, so each early return below leaves 0 in it.
    cookie = 0;
    if (!d->available) {
        return Failed;
    }
    const std::optional<QString> busName = BusNames::ForTableName(name);
    if (!busName) {
        return NameNotFound;
    }
    // The bus would accept a second claim of a name this process already owns.
    for (const Registration& r : d->registrations) {
        if (r.busName == *busName) {
            return NameTaken;
        }
    }
    // Without queueing the bus answers at once instead of making this process wait for another
    // owner to leave. Any answer but ServiceRegistered, including a failed call, is reported as
    // NameTaken.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed =
        d->bus.interface()->registerService(*busName, QDBusConnectionInterface::DontQueueService,
                                            QDBusConnectionInterface::DontAllowReplacement);
    if (!claimed.isValid() || claimed.value() != QDBusConnectionInterface::ServiceRegistered) {
        return NameTaken;
    }
    // The object is exported only once the name is won, so a refused name leaves no export behind.
    const ObjectRef ref = d->exportObject(object);
    cookie = d->nextCookie++;
    d->registrations.push_back(Registration{cookie, BusNames::CanonicalName(name), *busName,
                                            QString::fromStdString(ref.path), server, project, user});
    return Ok;
}

// Gives back the name only: the object stays exported and its leases stay. An unknown cookie is
// ignored.
void AutomationServer::RevokeName(std::uint32_t cookie)
{
    auto& regs = d->registrations;
    const auto it =
        std::find_if(regs.begin(), regs.end(), [&](const Registration& r) { return r.cookie == cookie; });
    if (it == regs.end()) {
        return;
    }
    // The bus name is read from the entry, so it must be given back before the entry is erased.
    d->bus.interface()->unregisterService(it->busName);
    regs.erase(it);
}

void AutomationServer::RegisterClassFactory(Factory create)
{
    // The factory is stored before the instance name is claimed, because a caller that waits for
    // the name may ask for an object as soon as it appears.
    d->factory = std::move(create);
    const QByteArray token = qgetenv("KW_AUTOMATION_INSTANCE");
    // Programs this one starts must not inherit the caller's token.
    qunsetenv("KW_AUTOMATION_INSTANCE");
    // The token becomes part of a bus name, so one with any other character, such as "ab-1", is
    // refused whole. An empty token passes all_of and needs its own test below. The cast is there
    // because isalnum is undefined for negative char values.
    const bool plain = std::all_of(token.begin(), token.end(),
                                   [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (token.isEmpty() || !plain || !d->available) {
        return;
    }
    d->instanceName = BusNames::ForInstance(QString::fromLatin1(token));
    d->bus.interface()->registerService(d->instanceName, QDBusConnectionInterface::DontQueueService,
                                        QDBusConnectionInterface::DontAllowReplacement);
}

void AutomationServer::SetIdentity(const CString& program, const CString& server, const CString& user,
                                   bool startedForAutomation)
{
    d->program = program;
    d->server = server;
    d->user = user;
    d->startedForAutomation = startedForAutomation;
}

void AutomationServer::SetLockHandler(std::function<bool(bool)> handler)
{
    d->lockHandler = std::move(handler);
}

void AutomationServer::SetShutdownHandler(std::function<void()> handler)
{
    d->shutdownHandler = std::move(handler);
}

int AutomationServer::LeaseCount() const
{
    return d->total();
}

int AutomationServer::LeaseCount(const DispatchAdaptor& object) const
{
    int n = 0;
    // value answers an empty entry for a path that is not in the map, so an object that is not
    // exported counts 0.
    for (int count : d->objects.value(QString::fromStdString(object.m_ref.path)).leases) {
        n += count;
    }
    return n;
}

// Setting the observer does not call it; it first hears a total at the next change.
void AutomationServer::SetLeaseObserver(std::function<void(int)> observer)
{
    d->leaseObserver = std::move(observer);
}

// Withdrawing here, in the base class, covers every kind of adaptor. The derived part is already
// destroyed by then, so Withdraw must keep to the reference and call no virtual member of the
// adaptor.
DispatchAdaptor::~DispatchAdaptor()
{
    // The test also keeps an adaptor that was not exported from creating the server, and with it a
    // bus connection, just to be destroyed.
    if (!m_ref.IsNull()) {
        AutomationServer::Instance().Withdraw(*this);
    }
}

} // namespace automation
