/*
 * Converts acquisition records to CBOR and back through one set of Visit templates that serve both
 * directions. The Encode overloads hand a record to a Writer, which collects a map; the Decode
 * overloads wrap the incoming value in a Reader, which looks up the same keys. Both recurse:
 * scalars, vectors and name-number pairs are handled by type, and another type goes to its own
 * Visit. InstSetup travels through SetupMirror, and plain lists get a map around them. The key
 * strings are the wire format, so sender and receiver must agree on them.
 */
#include "AcqCodec.h"

#include <type_traits>

namespace {

// Picks the list branch in Writer and Reader. It matches std::vector itself but not a class
// derived from it, which is why the Visit functions cast such members to their vector base.
template <class T> struct IsVector : std::false_type
{
};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type
{
};

class Writer;
class Reader;

// Records the visitors know how to walk; each lists its fields once.
template <class V> void Visit(V& v, InstStatus& r)
{
    // Changing a key string breaks the exchange with a peer that still uses the old one: the
    // decoder finds nothing under its key and leaves the field as it was, without reporting an
    // error.
    v("type", r.type);
    v("number", r.number);
    v("name", r.name);
    v("values", r.values);
}

template <class V> void Visit(V& v, SolventLine& r)
{
    v("name", r.name);
    v("reservoirs", r.reservoirs);
    v("amounts", r.amounts);
}

// Adds to the status's own map, not to a nested one. The casts present each solvent list as a
// plain std::vector, so that it takes the list branch and not the one for records.
template <class V> void VisitSolvents(V& v, SystemStatus& r)
{
    v("s1", static_cast<std::vector<SolventLine>&>(r.solvents[0]));
    v("s2", static_cast<std::vector<SolventLine>&>(r.solvents[1]));
    v("s3", static_cast<std::vector<SolventLine>&>(r.solvents[2]));
}

// Flattens the nested `def`: its width and decimals sit beside label and value in one map.
template <class V> void Visit(V& v, NamedValue& r)
{
    v("label", r.label);
    v("width", r.def.width);
    v("decimals", r.def.decimals);
    v("value", r.value);
}

// What a pump's flow carries beside its settings: its channels, change setting and readings.
template <class V> void VisitFlowReadings(V& v, OneFlow& r)
{
    // The array is sized by kFixedFlows. Raising that constant without adding a key here leaves a
    // null pointer as key; lowering it below five no longer compiles.
    static constexpr const char* kFixedFlowKeys[OneFlow::kFixedFlows] = {
        "fixedFlow1", "fixedFlow2", "fixedFlow3", "fixedFlow4", "fixedFlow5"};
    v("channel1", r.channelIds[0]);
    v("channel2", r.channelIds[1]);
    v("changeSetting", r.changeSetting);
    for (int i = 0; i < OneFlow::kFixedFlows; ++i)
        v(kFixedFlowKeys[i], r.fixedFlows[i]);
    v("flows", r.flows);
    v("pressures", r.pressures);
    v("fixedPressure", r.fixedPressure);
    v("secondPressure", r.secondPressure);
}

template <class V> void Visit(V& v, SystemStatus& r)
{
    v("runState", r.runState);
    v("waitingForUser", r.waitingForUser);
    v("paused", r.paused);
    v("busyA", r.busyA);
    v("busyB", r.busyB);
    v("user", r.user);
    v("currentLine", r.currentLine);
    v("currentInjection", r.currentInjection);
    v("statusText", r.statusText);
    v("iconFlag", r.iconFlag);
    v("storeCode", r.storeCode);
    v("methodName", r.methodName);
    v("methodSetName", r.methodSetName);
    v("secondMethodSetName", r.secondMethodSetName);
    v("sampleSetName", r.sampleSetName);
    v("sampleSetId", r.sampleSetId);
    v("text1", r.text1);
    v("text2", r.text2);
    v("text3", r.text3);
    v("count", r.count);
    v("value", r.value);
    v("valueA", r.valueA);
    v("valueB", r.valueB);
    v("endFlag", r.endFlag);
    v("runLength", r.runLength);
    v("elapsed", r.elapsed);
    // A fixed array is spread over numbered keys, so no length travels and the decoder cannot
    // change the number of slots; a missing key leaves just its own slot alone.
    v("r1", r.remaining[0]);
    v("r2", r.remaining[1]);
    v("r3", r.remaining[2]);
    VisitSolvents(v, r);
    v("inst", static_cast<std::vector<InstStatus>&>(r.instStatuses));
}

template <class V> void Visit(V& v, SampleSetQueueEntry& r)
{
    v("id", r.id);
    v("user", r.user);
    v("user2", r.user2);
    v("project", r.project);
    v("serviceNode", r.serviceNode);
    v("acquisitionNode", r.acquisitionNode);
    v("printer", r.printer);
    v("defaultsValue", r.defaultsValue);
    v("runValue", r.runValue);
    v("runMode", r.runMode);
    v("suitabilityMode", r.suitabilityMode);
    v("injectionCount", r.injectionCount);
    v("estimatedTime", r.estimatedTime);
    v("methodId", r.methodId);
    v("methodName", r.methodName);
    v("sampleSetName", r.sampleSetName);
    v("lines", r.lines);
    v("continueSetId", r.continueSetId);
    v("resumeLine", r.resumeLine);
    v("resumeInjection", r.resumeInjection);
    v("secondId", r.secondId);
    v("comment", r.comment);
    v("instrumentMethodId", r.instrumentMethodId);
    v("waitForUser", r.waitForUser);
    v("dormant", r.dormant);
    v("methodOptionFlag", r.methodOptionFlag);
    v("instrumentMethodFlag", r.instrumentMethodFlag);
    v("sampleSetId", r.sampleSetId);
    v("instMethNames", r.instMethNames);
    v("instMethIds", r.instMethIds);
    // Nested here, the matches are a bare array under their key; sent on their own through
    // Encode(InstrumentMatches), they are wrapped in an "items" map.
    v("matches", static_cast<std::vector<InstrumentMatch>&>(r.matches));
    v("validationActive", r.validationActive);
    v("validationMethodName", r.validationMethodName);
    v("validationIds", r.validationIds);
}

template <class V> void Visit(V& v, InstConfig& r)
{
    v("type", r.type);
    v("address", r.address);
    v("identifier", r.identifier);
    v("text1", r.text1);
    v("name", r.name);
    v("text2", r.text2);
    v("flags", r.flags);
    v("serviceDate", r.serviceDate);
    v("model", r.model);
    v("modelSubType", r.modelSubType);
    v("description", r.description);
    v("frontInjector", r.frontInjector);
    v("rearInjector", r.rearInjector);
    v("injectorKind", r.injectorKind);
    v("injectorCount", r.injectorCount);
    v("option1", r.option1);
    v("option2", r.option2);
    v("comData", r.comData);
    v("startFlow", r.startFlow);
}

template <class V> void Visit(V& v, NodeConfig& r)
{
    v("name", r.name);
    v("type", r.type);
    v("text", r.text);
    v("instruments", static_cast<std::vector<InstConfig>&>(r.instruments));
    v("busStatus", r.busStatus);
}

template <class V> void Visit(V& v, PortConfig& r)
{
    v("port", r.port);
    v("assignment", r.assignment);
}

template <class V> void Visit(V& v, PortLists& r)
{
    v("first", static_cast<std::vector<PortConfig>&>(r.first));
    v("second", static_cast<std::vector<PortConfig>&>(r.second));
}

template <class V> void Visit(V& v, ChromSysConfig& r)
{
    v("name", r.name);
    v("text2", r.text2);
    v("node", r.node);
    v("instruments", static_cast<std::vector<InstConfig>&>(r.instruments));
    v("id", r.id);
    v("plateNumbering", r.plateNumbering);
    v("nameList", r.nameList);
}

template <class V> void Visit(V& v, ChannelInfo& r)
{
    v("name", r.name);
    v("units", r.units);
    v("label", r.label);
    v("low", r.low);
    v("high", r.high);
    v("instType", r.instType);
    v("kind", r.kind);
    v("detectorType", r.detectorType);
    v("detectorChannel", r.detectorChannel);
    v("channelId", r.channelId);
}

// The record is itself a vector that also carries an identifier. It is therefore written as a map,
// with its elements under "channels"; written as a bare array it would lose the identifier.
template <class V> void Visit(V& v, ChannelInfos& r)
{
    v("identifier", r.identifier);
    v("channels", static_cast<std::vector<ChannelInfo>&>(r));
}

template <class V> void Visit(V& v, PlotSetting& r)
{
    v("instType", r.instType);
    v("channelId", r.channelId);
    v("plotId", r.plotId);
    v("windowStart", r.windowStart);
    v("windowEnd", r.windowEnd);
    v("pixelWidth", r.pixelWidth);
    v("plotType", r.plotType);
    v("value", r.value);
}

template <class V> void Visit(V& v, PlotSettings& r)
{
    v("identifier", r.identifier);
    v("settings", static_cast<std::vector<PlotSetting>&>(r));
}

template <class V> void Visit(V& v, OneFlow& r)
{
    v("pumpType", r.pumpType);
    v("number", r.number);
    v("flowRate", r.flowRate);
    v("c1", r.composition[0]);
    v("c2", r.composition[1]);
    v("c3", r.composition[2]);
    v("c4", r.composition[3]);
    v("low", r.limits[0]);
    v("high", r.limits[1]);
    v("changeTime", r.changeTime);
    v("pressure", r.pressure);
    // Called with the same visitor, so the readings land in the pump's own map and their keys must
    // differ from the ones above.
    VisitFlowReadings(v, r);
}

// Flow derives from a vector, so its pumps are put under a key of their own to make the record a
// map like the others.
template <class V> void Visit(V& v, Flow& r)
{
    v("pumps", static_cast<std::vector<OneFlow>&>(r));
}

template <class V> void Visit(V& v, PlateDef& r)
{
    v("name", r.name);
    v("rows", r.rows);
    v("columns", r.columns);
    v("numbering", r.numbering);
    v("firstNumber", r.firstNumber);
}

template <class V> void Visit(V& v, PlateLayout& r)
{
    v("name", r.name);
    v("plate", r.plate);
    v("own", r.own);
}

template <class V> void Visit(V& v, ChromSysDefault& r)
{
    v("runMode", r.runMode);
    v("suitabilityMode", r.suitabilityMode);
    v("frameValue", r.frameValue);
    v("serviceNode", r.serviceNode);
    v("acquisitionNode", r.acquisitionNode);
    v("printer", r.printer);
    v("entryValue", r.entryValue);
    v("plateLayouts", static_cast<std::vector<PlateLayout>&>(r.plateLayouts));
    v("gcSyringeOption", r.gcSyringeOption);
    v("frontSyringeOption", r.frontSyringeOption);
    v("rearSyringeOption", r.rearSyringeOption);
    v("frontSyringeSize", r.frontSyringeSize);
    v("rearSyringeSize", r.rearSyringeSize);
    v("names", r.names);
}

template <class V> void Visit(V& v, SampleSetLine& r)
{
    v("number", r.number);
    v("function", r.function);
    v("methSetName", r.methSetName);
    v("platePosition", r.platePosition);
    v("runTime", r.runTime);
    v("dataStart", r.dataStart);
    v("injVolume", r.injVolume);
    v("injectorInfo", r.injectorInfo);
    v("injections", r.injections);
    v("runDialogValue", r.runDialogValue);
    v("parameterXml", r.parameterXml);
    v("sampleName", r.sampleName);
    v("sampleType", r.sampleType);
    v("label", r.label);
    v("sampleAmount", r.sampleAmount);
    v("dilution", r.dilution);
    v("componentAmounts", r.componentAmounts);
}

// InstSetup keeps its type and name private; the visitors go through a plain mirror.
struct SetupMirror
{
    int type = 0;
    CString name;
    CString model;
    // The initial values here stand for keys the message lacks, as decodeList starts from a fresh
    // mirror: without "instanceNumber" the setup gets 1, not 0.
    int instanceNumber = 1;
    bool front = false;
    bool rear = false;
    double flow1 = 0.0;
    double flow2 = 0.0;
    int flags = 0;
    std::vector<CString> channels;
    CString parameters;
};

template <class V> void Visit(V& v, SetupMirror& r)
{
    v("type", r.type);
    v("name", r.name);
    v("model", r.model);
    v("instanceNumber", r.instanceNumber);
    v("front", r.front);
    v("rear", r.rear);
    v("flow1", r.flow1);
    v("flow2", r.flow2);
    v("flags", r.flags);
    v("channels", r.channels);
    v("parameters", r.parameters);
}

template <class V> void Visit(V& v, InstrumentMatch& r)
{
    v("instMethName", r.instMethName);
    v("setupIndex", r.setupIndex);
    v("setupTypeName", r.setupTypeName);
    v("instrumentName", r.instrumentName);
    v("number1", r.number1);
    v("number2", r.number2);
}

// Collects one record level into `map`. A nested record gets a Writer of its own, so its keys
// cannot collide with those of the record around it.
class Writer
{
public:
    QCborMap map;

    template <class T> void operator()(const char* key, T& value)
    {
        map.insert(QLatin1String(key), encode(value));
    }

    // The order of the branches matters: bool is also an integral type, so it must be tested
    // before the integers. Otherwise true would go out as the integer 1, which Reader does not
    // accept for a bool. A type that fits no branch and has no Visit does not compile.
    template <class T> static QCborValue encode(T& value)
    {
        if constexpr (std::is_same_v<T, CString>) {
            return QCborValue(value.toQString());
        } else if constexpr (std::is_same_v<T, bool>) {
            return QCborValue(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            return QCborValue(double(value));
        } else if constexpr (std::is_integral_v<T>) {
            // Widened to 64 bits signed, so a 32-bit unsigned value such as 4294967295 stays
            // positive.
            return QCborValue(qint64(value));
        } else if constexpr (IsVector<T>::value) {
            QCborArray array;
            for (auto& item : value)
                array.append(encode(item));
            return array;
        } else if constexpr (std::is_same_v<T, std::pair<CString, double>>) {
            // A pair travels as a two-element array, the name first and the number second; Reader
            // takes them by position.
            return QCborArray{value.first.toQString(), value.second};
        } else {
            Writer inner;
            Visit(inner, value);
            return inner.map;
        }
    }
};

// The counterpart of Writer for one record level. A value that is not a map becomes an empty one,
// so no key is found and the record stays as it was.
class Reader
{
public:
    explicit Reader(const QCborValue& in) : map(in.toMap()) {}
    QCborMap map;

    // An absent key reads as undefined and is skipped before decode, which matters most for
    // vectors and pairs: decode would overwrite those even without usable input.
    template <class T> void operator()(const char* key, T& value)
    {
        const QCborValue item = map.value(QLatin1String(key));
        if (!item.isUndefined())
            decode(item, value);
    }

    template <class T> static void decode(const QCborValue& in, T& value)
    {
        if constexpr (std::is_same_v<T, CString>) {
            if (in.isString())
                value = CString(in.toString());
        } else if constexpr (std::is_same_v<T, bool>) {
            if (in.isBool())
                value = in.toBool();
        } else if constexpr (std::is_floating_point_v<T>) {
            // Integers are accepted too, so a sender may write 2 for 2.0. The reverse does not
            // hold: an integer field ignores a floating-point value.
            if (in.isDouble() || in.isInteger())
                value = T(in.toDouble());
        } else if constexpr (std::is_integral_v<T>) {
            if (in.isInteger())
                value = T(in.toInteger());
        } else if constexpr (IsVector<T>::value) {
            // A key that is present replaces the list, and a value that is not an array leaves it
            // empty. An element of the wrong type still takes its place as a default one, so
            // positions hold: [1, "x", 3] read into integers gives 1, 0, 3.
            value.clear();
            for (const QCborValue& item : in.toArray()) {
                typename T::value_type element{};
                decode(item, element);
                value.push_back(std::move(element));
            }
        } else if constexpr (std::is_same_v<T, std::pair<CString, double>>) {
            // Reading past the end of a QCborArray yields an undefined value, so a short array
            // gives an empty name or 0.0 for the part it lacks.
            const QCborArray pair = in.toArray();
            value = {CString(pair.at(0).toString()), pair.at(1).toDouble()};
        } else {
            // Fields are merged into the nested record in place; those the message leaves out keep
            // their present values.
            Reader inner(in);
            Visit(inner, value);
        }
    }
};

// Visit takes its record by non-const reference because the same function also serves Reader; the
// cast makes that one signature usable for a const record.
template <class T> QCborMap encodeRecord(const T& value)
{
    Writer writer;
    Visit(writer, const_cast<T&>(value)); // the writer only reads
    return writer.map;
}

// Merges into `value` and does not reset it: a reused record keeps its earlier contents wherever
// the message has no usable field. Pass a fresh one when old values must not show through.
template <class T> void decodeRecord(const QCborValue& in, T& value)
{
    Reader reader(in);
    Visit(reader, value);
}

// Must stay in step with fromMirror and the mirror's Visit: a field left out of one of the three
// is lost on the way.
SetupMirror mirror(const InstSetup& s)
{
    SetupMirror m;
    m.type = s.GetType();
    m.name = s.GetName();
    m.model = s.model;
    m.instanceNumber = s.instanceNumber;
    m.front = s.canInjectFront;
    m.rear = s.canInjectRear;
    m.flow1 = s.flows[0];
    m.flow2 = s.flows[1];
    // With bit 31 set the flags travel as a negative number, 0x80000000 as -2147483648; the cast
    // back to unsigned in fromMirror restores the same bits.
    m.flags = int(s.flags);
    m.channels = s.channels;
    m.parameters = s.parameters;
    return m;
}

// The type goes in through the constructor, so the setup can be built only once the mirror has
// been decoded.
InstSetup fromMirror(const SetupMirror& m)
{
    InstSetup s(m.type);
    s.SetName(m.name);
    s.model = m.model;
    s.instanceNumber = m.instanceNumber;
    s.canInjectFront = m.front;
    s.canInjectRear = m.rear;
    s.flows[0] = m.flow1;
    s.flows[1] = m.flow2;
    s.flags = unsigned(m.flags);
    s.channels = m.channels;
    s.parameters = m.parameters;
    return s;
}

// A list travels as {"items": [...]} so every top-level record is a map.
template <class T> QCborMap encodeList(const std::vector<T>& items)
{
    // An empty list still yields the "items" key with an empty array.
    QCborArray array;
    for (const T& item : items)
        array.append(encodeRecord(item));
    QCborMap map;
    map.insert(QStringLiteral("items"), array);
    return map;
}

// Replaces the list, unlike decodeRecord, which merges. Input without a usable "items" array
// leaves it empty, and an item that is not a map still adds a default element.
template <class T> void decodeList(const QCborValue& in, std::vector<T>& items)
{
    items.clear();
    for (const QCborValue& item : in.toMap().value(QStringLiteral("items")).toArray()) {
        T element{};
        decodeRecord(item, element);
        items.push_back(std::move(element));
    }
}

} // namespace

namespace AcqCodec {

// These overloads pick the form on the wire: a single record is its own map, while
// InstrumentMatches, SampleSetQueueEntries and InstSetups go through encodeList.
QCborMap Encode(const SystemStatus& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const SampleSetQueueEntry& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const InstConfig& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const NodeConfig& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const ChromSysConfig& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const PortLists& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const ChannelInfos& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const PlotSettings& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const Flow& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const OneFlow& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const ChromSysDefault& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const SampleSetLine& v)
{
    return encodeRecord(v);
}
QCborMap Encode(const InstrumentMatches& v)
{
    return encodeList(v);
}
QCborMap Encode(const SampleSetQueueEntries& v)
{
    return encodeList(v);
}

// Copies the setups into mirrors first, since there is a Visit for SetupMirror and none for
// InstSetup.
QCborMap Encode(const InstSetups& v)
{
    std::vector<SetupMirror> mirrors;
    for (const InstSetup& s : v)
        mirrors.push_back(mirror(s));
    return encodeList(mirrors);
}

void Decode(const QCborValue& in, SystemStatus& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, SampleSetQueueEntry& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, InstConfig& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, NodeConfig& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, ChromSysConfig& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, PortLists& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, ChannelInfos& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, PlotSettings& v)
{
    decodeRecord(in, v);
}
// Decoded as a record, so a message without "pumps" leaves the present pumps in place, while the
// list overloads below would empty theirs.
void Decode(const QCborValue& in, Flow& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, OneFlow& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, ChromSysDefault& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, SampleSetLine& v)
{
    decodeRecord(in, v);
}
void Decode(const QCborValue& in, InstrumentMatches& v)
{
    decodeList(in, v);
}
void Decode(const QCborValue& in, SampleSetQueueEntries& v)
{
    decodeList(in, v);
}

// Rebuilds the setups from decoded mirrors and replaces the former contents of `v`, even when the
// message holds no items.
void Decode(const QCborValue& in, InstSetups& v)
{
    std::vector<SetupMirror> mirrors;
    decodeList(in, mirrors);
    v.clear();
    for (const SetupMirror& m : mirrors)
        v.push_back(fromMirror(m));
}

// The ids are unsigned, so they are widened to 64 bits: 3000000000 would turn negative as a 32-bit
// int.
QCborArray EncodeIds(const std::vector<quint32>& ids)
{
    QCborArray array;
    for (quint32 id : ids)
        array.append(qint64(id));
    return array;
}

// Drops items that are not integers, so the result can be shorter than the array: [7, "x", 9]
// gives 7 and 9. Do not match it by position with another list.
std::vector<quint32> DecodeIds(const QCborValue& in)
{
    std::vector<quint32> out;
    for (const QCborValue& item : in.toArray())
        if (item.isInteger())
            out.push_back(quint32(item.toInteger()));
    return out;
}

QCborArray EncodeTexts(const std::vector<CString>& texts)
{
    QCborArray array;
    for (const CString& t : texts)
        array.append(t.toQString());
    return array;
}

// Keeps one entry per item, with an empty text for an item that is not a string: ["a", 5, "b"]
// gives "a", "" and "b". Positions therefore survive, unlike in DecodeIds.
std::vector<CString> DecodeTexts(const QCborValue& in)
{
    std::vector<CString> out;
    for (const QCborValue& item : in.toArray())
        out.push_back(CString(item.toString()));
    return out;
}

} // namespace AcqCodec
