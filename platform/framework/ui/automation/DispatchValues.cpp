/*
 * Converts between the program's own values and what QtDBus sends and receives, and between Status
 * and D-Bus error names. Text, Ids, Object and Bytes prepare outgoing arguments; FromWire checks
 * received values against a signature and decodes them, after which the To functions turn them
 * into framework types. RegisterDBusTypes must have run before a list of ids or an object
 * reference is sent, and BusCall::Send sees to that for outgoing calls.
 */
#include "DispatchValues.h"

#include <QDBusMetaType>
#include <QDBusVariant>
#include <QHash>

namespace automation {

// The field order, a string and then an object path, is what gives the type its signature (so);
// the reading operator must follow the same order.
QDBusArgument& operator<<(QDBusArgument& arg, const DBusObjectRef& ref)
{
    arg.beginStructure();
    arg << ref.service << ref.path;
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusObjectRef& ref)
{
    arg.beginStructure();
    arg >> ref.service >> ref.path;
    arg.endStructure();
    return arg;
}

// QtDBus cannot marshal these types until they are registered. The static initialiser does this
// once, even with several threads, so calling the function again costs little.
void RegisterDBusTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusObjectRef>();
        qDBusRegisterMetaType<QList<uint>>();
        return true;
    }();
    (void)registered;
}

namespace wire {

namespace {

// Length of the complete type starting at `pos`, or 0 when the signature is malformed.
qsizetype completeTypeLength(const QString& sig, qsizetype pos)
{
    if (pos >= sig.size()) {
        return 0;
    }
    const QChar c = sig.at(pos);
    // An array takes in the one complete type after it: "au" has length 2, and an "a" with nothing
    // behind it is malformed.
    if (c == u'a') {
        const qsizetype inner = completeTypeLength(sig, pos + 1);
        return inner ? inner + 1 : 0;
    }
    // For "(so)" the scan moves from 1 to 3, meets the closing bracket and returns 3 - 0 + 1 = 4.
    // Without a closing bracket the result is 0.
    if (c == u'(') {
        qsizetype at = pos + 1;
        while (at < sig.size() && sig.at(at) != u')') {
            const qsizetype inner = completeTypeLength(sig, at);
            if (!inner) {
                return 0;
            }
            at += inner;
        }
        return at < sig.size() ? at - pos + 1 : 0;
    }
    return 1;
}

QString signatureOf(const QVariant& v)
{
    // QtDBus delivers structures and many arrays undecoded as a QDBusArgument, which knows its own
    // signature; for other values the signature follows from the Qt type.
    if (v.metaType() == QMetaType::fromType<QDBusArgument>()) {
        return v.value<QDBusArgument>().currentSignature();
    }
    return QString::fromLatin1(QDBusMetaType::typeToSignature(v.metaType()));
}

} // namespace

// "iau" gives "i" and "au". A malformed signature gives an empty list, the same as an empty
// signature.
QStringList SplitSignature(const QString& signature)
{
    QStringList types;
    for (qsizetype pos = 0; pos < signature.size();) {
        const qsizetype n = completeTypeLength(signature, pos);
        if (!n) {
            return {};
        }
        types << signature.mid(pos, n);
        pos += n;
    }
    return types;
}

bool FromWire(const QVariant& received, const QString& type, QVariant& plain)
{
    QVariant v = received;
    // Values that travelled through Invoke may still sit in a variant; one layer is taken off so
    // that they pass the same check as direct answers.
    if (v.metaType() == QMetaType::fromType<QDBusVariant>()) {
        v = v.value<QDBusVariant>().variant();
    }
    // The match is exact, without numeric conversion: a short (n) is refused where a long (i) is
    // declared.
    if (signatureOf(v) != type) {
        return false;
    }
    if (v.metaType() != QMetaType::fromType<QDBusArgument>()) {
        plain = v;
        return true;
    }
    const QDBusArgument arg = v.value<QDBusArgument>();
    // These are the structured types that can be decoded here. A member using another one that
    // arrives undecoded, such as a(so), needs a branch of its own, or its values are refused
    // despite a matching signature.
    if (type == QLatin1String("au")) {
        plain = QVariant::fromValue(qdbus_cast<QList<uint>>(arg));
    } else if (type == QLatin1String("(so)")) {
        plain = QVariant::fromValue(qdbus_cast<DBusObjectRef>(arg));
    } else if (type == QLatin1String("ay")) {
        plain = qdbus_cast<QByteArray>(arg);
    } else {
        return false;
    }
    return true;
}

bool FromWire(const QVariantList& received, const QString& signature, QVariantList& plain)
{
    const QStringList types = SplitSignature(signature);
    // Missing and surplus values are both refused; an empty signature accepts only an empty list.
    if (types.size() != received.size()) {
        return false;
    }
    plain.clear();
    for (qsizetype i = 0; i < types.size(); ++i) {
        QVariant value;
        if (!FromWire(received.at(i), types.at(i), value)) {
            return false;
        }
        plain << value;
    }
    return true;
}

QVariant Text(const CString& s)
{
    return s.toQString();
}

// The element type must be uint to match the registered list and the signature "au".
QVariant Ids(const IdList& ids)
{
    return QVariant::fromValue(QList<uint>(ids.begin(), ids.end()));
}

// D-Bus has no empty object path, so the reference must not be null if it is to be sent.
QVariant Object(const ObjectRef& ref)
{
    return QVariant::fromValue(DBusObjectRef{QString::fromStdString(ref.service),
                                             QDBusObjectPath(QString::fromStdString(ref.path))});
}

// The explicit length keeps zero bytes inside the data.
QVariant Bytes(const std::string& bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The statuses with a case of their own come back unchanged through StatusOfError. The rest, such
// as NoReply or NameTaken, reach the caller as Failed.
QString ErrorName(Status status)
{
    switch (status) {
    case AccessDenied:
        return QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
    case MemberNotFound:
        return QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod");
    case TypeMismatch:
        return QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
    case ServerGone:
        return QStringLiteral("org.freedesktop.DBus.Error.UnknownObject");
    case NameNotFound:
        return QStringLiteral("org.kestrawn.Automation.Error.NameNotFound");
    case Busy:
        return QStringLiteral("org.kestrawn.Automation.Error.RetryLater");
    default:
        return QStringLiteral("org.kestrawn.Automation.Error.Failed");
    }
}

// Several names share a status because the bus and the called program word similar failures
// differently: ServiceUnknown and UnknownObject both become ServerGone. RetryLater must stay
// paired with Busy, since that status makes BusCall::Send try again. Unlisted names become Failed.
Status StatusOfError(const QString& name)
{
    static const QHash<QString, Status> known{
        {QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"), AccessDenied},
        {QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), MemberNotFound},
        {QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"), MemberNotFound},
        {QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), TypeMismatch},
        {QStringLiteral("org.freedesktop.DBus.Error.InvalidSignature"), TypeMismatch},
        {QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"), ServerGone},
        {QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"), ServerGone},
        {QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"), ServerGone},
        {QStringLiteral("org.freedesktop.DBus.Error.Disconnected"), ServerGone},
        {QStringLiteral("org.freedesktop.DBus.Error.NoReply"), NoReply},
        {QStringLiteral("org.freedesktop.DBus.Error.Timeout"), NoReply},
        {QStringLiteral("org.freedesktop.DBus.Error.TimedOut"), NoReply},
        {QStringLiteral("org.kestrawn.Automation.Error.NameNotFound"), NameNotFound},
        {QStringLiteral("org.kestrawn.Automation.Error.RetryLater"), Busy},
    };
    return known.value(name, Failed);
}

CString ToText(const QVariant& v)
{
    return CString(v.toString());
}

// Expects a value already decoded by FromWire; a variant of an unrelated type gives an empty list,
// not an error.
IdList ToIds(const QVariant& v)
{
    const QList<uint> list = v.value<QList<uint>>();
    return IdList(list.begin(), list.end());
}

// A value of another type gives a null reference, which the caller can detect with IsNull.
ObjectRef ToObject(const QVariant& v)
{
    const DBusObjectRef ref = v.value<DBusObjectRef>();
    return ObjectRef{ref.service.toStdString(), ref.path.path().toStdString()};
}

// Copies the full length, including zero bytes.
std::string ToBytes(const QVariant& v)
{
    return v.toByteArray().toStdString();
}

} // namespace wire
} // namespace automation
