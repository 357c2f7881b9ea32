// How dispatch values look on the bus and in the adaptors and drivers. Internal to automation code:
// documents see only the plain C++ types of AutomationTypes.h.
#pragma once

#include "AutomationTypes.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace automation {

// An object argument on the wire: the D-Bus struct (so).
struct DBusObjectRef
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& arg, const DBusObjectRef& ref);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusObjectRef& ref);

// Registers the wire types with QtDBus; safe to call more than once.
void RegisterDBusTypes();

namespace wire {

// "siau(so)" -> {"s", "i", "au", "(so)"}.
QStringList SplitSignature(const QString& signature);

// Turns one received argument (a plain value, a QDBusArgument or a QDBusVariant) into the plain value
// of `type`; false when it has another type.
bool FromWire(const QVariant& received, const QString& type, QVariant& plain);
// Checks and converts a whole argument list against a signature.
bool FromWire(const QVariantList& received, const QString& signature, QVariantList& plain);

QVariant Text(const CString& s);
QVariant Ids(const IdList& ids);
QVariant Object(const ObjectRef& ref);
QVariant Bytes(const std::string& bytes);

// The D-Bus error name that carries a status, and back.
QString ErrorName(Status status);
Status StatusOfError(const QString& errorName);

CString ToText(const QVariant& v);
IdList ToIds(const QVariant& v);
ObjectRef ToObject(const QVariant& v);
std::string ToBytes(const QVariant& v);

} // namespace wire
} // namespace automation

Q_DECLARE_METATYPE(automation::DBusObjectRef)
