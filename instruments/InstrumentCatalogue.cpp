/*
 * Loads the instrument types from JSON resources inside the program and answers look-ups over
 * them. The first call of Instance builds the one catalogue: its constructor goes through the
 * files, and parse turns each one's object into an entry. The list does not change afterwards, so
 * the pointers that the look-ups return stay valid until the program ends. A file that cannot be
 * read or parsed throws, while a missing field just takes a default.
 */
#include "InstrumentCatalogue.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

// The match is case-sensitive, and missing or unknown text counts as a detector: "Pump" with a
// capital gives Detector.
InstrumentKind kindFromText(const QString& text)
{
    if (text == u"pump")
        return InstrumentKind::Pump;
    if (text == u"injector")
        return InstrumentKind::Injector;
    if (text == u"oven")
        return InstrumentKind::Oven;
    if (text == u"simulator")
        return InstrumentKind::Simulator;
    if (text == u"collector")
        return InstrumentKind::Collector;
    return InstrumentKind::Detector;
}

// A value that is not an array gives an empty list; an item that is not a string becomes an empty
// string and keeps its place.
QStringList texts(const QJsonValue& value)
{
    QStringList out;
    for (const QJsonValue& item : value.toArray())
        out << item.toString();
    return out;
}

// Qt's conversions do not fail on an absent key or a wrong type but return a default. A type
// without an "injector" object therefore gets a maximum volume of 0, and CanInject is false for
// it.
InstrumentType parse(const QJsonObject& o)
{
    InstrumentType t;
    t.type = o[u"type"].toInt();
    t.key = o[u"key"].toString();
    t.model = o[u"model"].toString();
    t.kind = kindFromText(o[u"kind"].toString());
    t.description = o[u"description"].toString();
    t.capabilities = texts(o[u"capabilities"]);
    t.proxyFunctions = texts(o[u"proxyFunctions"]);
    t.panelPage = o[u"panelPage"].toString();
    t.methodSchema = o[u"methodSchema"].toString();
    for (const QJsonValue& v : o[u"channels"].toArray()) {
        const QJsonObject c = v.toObject();
        InstrumentChannel ch;
        ch.name = c[u"name"].toString();
        ch.units = c[u"units"].toString();
        // The defaults passed here and below repeat those of InstrumentChannel, since the
        // assignment overwrites the member's own; change both together.
        ch.kind = c[u"kind"].toInt(2);
        ch.samplingRate = c[u"samplingRate"].toDouble(1.0);
        ch.wavelength = c[u"wavelength"].toDouble(-50000.0);
        ch.low = c[u"low"].toDouble();
        ch.high = c[u"high"].toDouble();
        ch.step = c[u"step"].toDouble();
        ch.scale = c[u"scale"].toDouble(1.0);
        ch.detects = c[u"detects"].toString();
        ch.angle = c[u"angle"].toDouble();
        ch.delay = c[u"delay"].toDouble();
        t.channels.push_back(ch);
    }
    const QJsonObject pump = o[u"pump"].toObject();
    // Filled by position, so the order must follow the members of PumpLimits. Absent flow channels
    // read as 0, which means none.
    t.pump = {pump[u"reservoirs"].toInt(),
              pump[u"maxFlow"].toDouble(),
              pump[u"maxPressure"].toDouble(),
              pump[u"backPressurePerFlow"].toDouble(),
              {pump[u"flowChannels"][0].toInt(), pump[u"flowChannels"][1].toInt()}};
    const QJsonObject inj = o[u"injector"].toObject();
    t.injector = {inj[u"minVolume"].toDouble(), inj[u"maxVolume"].toDouble(), inj[u"step"].toDouble()};
    const QJsonObject oven = o[u"oven"].toObject();
    t.oven = {oven[u"minTemperature"].toDouble(), oven[u"maxTemperature"].toDouble()};
    const QJsonObject collector = o[u"collector"].toObject();
    t.collector = {collector[u"rows"].toInt(), collector[u"columns"].toInt()};
    return t;
}

} // namespace

// If the constructor throws, the static stays unmade and the next call tries again.
const InstrumentCatalogue& InstrumentCatalogue::Instance()
{
    static const InstrumentCatalogue catalogue;
    return catalogue;
}

InstrumentCatalogue::InstrumentCatalogue()
{
    // The data files are compiled in; a damaged one is a build fault, not a run-time condition.
    const QDir dir(QStringLiteral(":/instruments/types"));
    // Sorting by name fixes the order of the entries, which decides the look-ups that take the
    // first match.
    for (const QString& name : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw std::logic_error("instrument catalogue: unreadable " + name.toStdString());
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        // Valid JSON whose top level is an array is refused too.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            throw std::logic_error("instrument catalogue: malformed " + name.toStdString());
        m_types.push_back(parse(doc.object()));
    }
}

const InstrumentType* InstrumentCatalogue::Find(int type) const
{
    for (const InstrumentType& t : m_types)
        if (t.type == type)
            return &t;
    return nullptr;
}

const InstrumentType* InstrumentCatalogue::Find(int type, const QString& model) const
{
    const InstrumentType* first = nullptr;
    for (const InstrumentType& t : m_types) {
        if (t.type != type)
            continue;
        if (t.model.compare(model, Qt::CaseInsensitive) == 0)
            return &t;
        if (first == nullptr)
            first = &t;
    }
    // An unmatched model falls back to the type's first entry, except for the proxy type, where
    // another model's entry would describe a different instrument.
    return type == kProxyType ? nullptr : first;
}

// Compares the exact case, unlike Find with a model, and looks across all types.
const InstrumentType* InstrumentCatalogue::FindByModel(const QString& model) const
{
    for (const InstrumentType& t : m_types)
        if (t.model == model)
            return &t;
    return nullptr;
}
