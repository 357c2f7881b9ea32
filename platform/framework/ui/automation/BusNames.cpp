/*
 * Composes the names under which programs and objects appear on the bus, and reads table names
 * back from them. Bus names start with Root, which is fixed at its first use, while the object
 * path and the interface names are constant text. ForTableName and TableNameOf are inverse
 * mappings and share tablePrefix and isPlain, so a change to either helper changes both directions
 * together.
 */
#include "BusNames.h"

#include <QString>
#include <QtGlobal>

namespace automation::BusNames {

namespace {

// The bus refuses names longer than this.
constexpr int kMaxBusName = 255;

const char kAliasPrefix[] = "Drummelin:";
const char kCanonicalPrefix[] = "Kestrawn:";

QString tablePrefix()
{
    return Root() + QStringLiteral(".Rot.N");
}

// Explicit ASCII ranges keep the result independent of the locale. The underscore is not plain: it
// is the escape mark and is itself written as _5F, which keeps decoding unambiguous.
bool isPlain(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Takes capital digits only, because ForTableName writes capitals; _3a is refused where _3A is
// read.
int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') {
        return u - '0';
    }
    if (u >= 'A' && u <= 'F') {
        return u - 'A' + 10;
    }
    return -1;
}

} // namespace

QString Root()
{
    static const QString root = [] {
        // Read once per process, so a later change of the variable has no effect; an empty
        // variable counts as unset.
        const QByteArray fromEnv = qgetenv("KW_AUTOMATION_BUS_ROOT");
        return fromEnv.isEmpty() ? QStringLiteral("org.kestrawn") : QString::fromLatin1(fromEnv);
    }();
    return root;
}

CString CanonicalName(const CString& name)
{
    const std::string& s = name.str();
    const std::string_view alias(kAliasPrefix);
    if (s.compare(0, alias.size(), alias) == 0) {
        return CString(std::string(kCanonicalPrefix) + s.substr(alias.size()));
    }
    return name;
}

// Encodes the canonical spelling, so both prefixes lead to one bus name: "Drummelin:LC1" and
// "Kestrawn:LC1" both end in .Rot.NKestrawn_3ALC1.
std::optional<QString> ForTableName(const CString& name)
{
    const CString canonical = CanonicalName(name);
    const std::string& s = canonical.str();
    if (s.empty()) {
        return std::nullopt;
    }
    QString bus = tablePrefix();
    for (unsigned char c : s) {
        if (isPlain(c)) {
            bus += QLatin1Char(static_cast<char>(c));
        } else {
            bus += QStringLiteral("_%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    // The limit covers the whole name with its root, and each escaped byte takes three characters
    // of it.
    if (bus.size() > kMaxBusName) {
        return std::nullopt;
    }
    return bus;
}

std::optional<CString> TableNameOf(const QString& busName)
{
    const QString prefix = tablePrefix();
    if (!busName.startsWith(prefix) || busName.size() == prefix.size()) {
        return std::nullopt;
    }
    std::string out;
    for (qsizetype i = prefix.size(); i < busName.size(); ++i) {
        const QChar c = busName.at(i);
        if (c == QLatin1Char('_')) {
            // Both digits must lie inside the name; a trailing "_" or "_3" is refused.
            if (i + 2 >= busName.size()) {
                return std::nullopt;
            }
            const int hi = hexValue(busName.at(i + 1));
            const int lo = hexValue(busName.at(i + 2));
            const int byte = hi * 16 + lo;
            // An escaped plain byte such as _41 for "A" is refused too, otherwise two bus names
            // would decode to the same table name.
            if (hi < 0 || lo < 0 || isPlain(static_cast<unsigned char>(byte))) {
                return std::nullopt; // not a form this mapping produces
            }
            out += static_cast<char>(byte);
            // Skips the two digits; the loop's own step skips the underscore.
            i += 2;
        } else if (c.unicode() < 128 && isPlain(static_cast<unsigned char>(c.unicode()))) {
            // The test below 128 comes before the narrowing, which would otherwise turn U+0141
            // into "A".
            out += static_cast<char>(c.unicode());
        } else {
            return std::nullopt;
        }
    }
    return CString(std::move(out));
}

// The P before the number keeps the element from starting with a digit, as in .App.P42.
QString ForApplication(long long pid)
{
    return ApplicationPrefix() + QString::number(pid);
}

QString ApplicationPrefix()
{
    return Root() + QStringLiteral(".App.P");
}

// The token is appended without escaping, so it may hold only characters that a bus name allows.
QString ForInstance(const QString& token)
{
    return Root() + QStringLiteral(".Instance.T") + token;
}

QString HostPath()
{
    return QStringLiteral("/org/kestrawn/Automation");
}

QString HostInterface()
{
    return QStringLiteral("org.kestrawn.Automation.Host");
}

QString DispatchInterface()
{
    return QStringLiteral("org.kestrawn.Automation.Dispatch");
}

QString ObjectPathPrefix()
{
    return HostPath() + QStringLiteral("/o");
}

} // namespace automation::BusNames
