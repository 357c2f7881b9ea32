// A channel's description inside a stored record (the live plots keep the channels their traces were
// made from): every field of ChannelInfo in declaration order.
#pragma once

#include <model/data/acquisition/PlotSetting.h>

class CArchive;

void SerializeChannelInfo(CArchive& ar, ChannelInfo& channel);
