// The records of the acquisition protocol as CBOR maps. Each record lists its fields once (a visit
// function below); the encoder and the decoder walk that list. Decoding is lenient by design: a field
// that is missing or of the wrong type keeps its default, so a damaged message can never make a record
// hold anything but plain values.
#pragma once

#include <QCborArray>
#include <QCborMap>
#include <model/data/InstSetup.h>
#include <model/data/SampleSetLine.h>
#include <model/data/acquisition/ChromSysDefault.h>
#include <model/data/acquisition/Flow.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/InstrumentMatch.h>
#include <model/data/acquisition/PlotSetting.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <model/data/acquisition/SystemStatus.h>

namespace AcqCodec {

QCborMap Encode(const SystemStatus& v);
QCborMap Encode(const SampleSetQueueEntry& v);
QCborMap Encode(const InstConfig& v);
QCborMap Encode(const NodeConfig& v);
QCborMap Encode(const ChromSysConfig& v);
QCborMap Encode(const PortLists& v);
QCborMap Encode(const ChannelInfos& v);
QCborMap Encode(const PlotSettings& v);
QCborMap Encode(const Flow& v);
QCborMap Encode(const OneFlow& v);
QCborMap Encode(const ChromSysDefault& v);
QCborMap Encode(const SampleSetLine& v);
QCborMap Encode(const InstSetups& v);
QCborMap Encode(const InstrumentMatches& v);
QCborMap Encode(const SampleSetQueueEntries& v);

void Decode(const QCborValue& in, SystemStatus& v);
void Decode(const QCborValue& in, SampleSetQueueEntry& v);
void Decode(const QCborValue& in, InstConfig& v);
void Decode(const QCborValue& in, NodeConfig& v);
void Decode(const QCborValue& in, ChromSysConfig& v);
void Decode(const QCborValue& in, PortLists& v);
void Decode(const QCborValue& in, ChannelInfos& v);
void Decode(const QCborValue& in, PlotSettings& v);
void Decode(const QCborValue& in, Flow& v);
void Decode(const QCborValue& in, OneFlow& v);
void Decode(const QCborValue& in, ChromSysDefault& v);
void Decode(const QCborValue& in, SampleSetLine& v);
void Decode(const QCborValue& in, InstSetups& v);
void Decode(const QCborValue& in, InstrumentMatches& v);
void Decode(const QCborValue& in, SampleSetQueueEntries& v);

QCborArray EncodeIds(const std::vector<quint32>& ids);
std::vector<quint32> DecodeIds(const QCborValue& in);
QCborArray EncodeTexts(const std::vector<CString>& texts);
std::vector<CString> DecodeTexts(const QCborValue& in);

// The map key of a request or answer field.
inline QString Key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace AcqCodec
