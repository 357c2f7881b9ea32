/*
 * Writes or reads one channel's description in a CArchive, the direction being chosen by the
 * archive itself.
 */
#include "ChannelInfoArchive.h"

#include <framework/core/CArchive.h>

void SerializeChannelInfo(CArchive& ar, ChannelInfo& channel)
{
    if (ar.IsStoring()) {
        // This order and these widths are the stored layout. The loading branch must match them
        // item by item, or every later value in the record is misread.
        ar << channel.name << channel.units << channel.label << channel.low << channel.high
           << int32_t(channel.instType) << int32_t(channel.kind) << int32_t(channel.detectorType)
           << int32_t(channel.detectorChannel) << int32_t(channel.channelId);
        return;
    }
    // Loading goes through int32_t locals so that exactly the 32-bit values written are read,
    // whatever the integer types of the fields.
    int32_t instType = 0, kind = 0, detectorType = 0, detectorChannel = 0, channelId = 0;
    ar >> channel.name >> channel.units >> channel.label >> channel.low >> channel.high >> instType >> kind >>
        detectorType >> detectorChannel >> channelId;
    channel.instType = instType;
    channel.kind = kind;
    channel.detectorType = detectorType;
    channel.detectorChannel = detectorChannel;
    channel.channelId = channelId;
}
