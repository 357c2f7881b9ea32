// The live-plot records: the channels a system acquires now, and the traces a reader asks for.
#pragma once

#include <framework/core/CString.h>
#include <vector>

struct ChannelInfo
{
    CString name;
    CString units;
    CString label;
    double low = 0.0; // wavelength range of a spectral channel, mass range of a mass channel
    double high = 0.0;
    int instType = 0;
    int kind = 2; // 2 single signal, 3 spectral, 4 mass
    int detectorType = 0;
    int detectorChannel = 0;
    int channelId = 0;
};

// The channel set, with the identifier that changes whenever the set does.
class ChannelInfos : public std::vector<ChannelInfo>
{
public:
    quint32 identifier = 0; // 0: the null identifier
};

struct PlotSetting
{
    enum PlotType
    {
        kChannel = 0,
        kAtWavelength = 1,
        kSpectrum = 2,
        kMassTrace = 3,
        kSpectralTrace = 4
    };

    int instType = 0;
    int channelId = 0;
    int plotId = 0;
    double windowStart = 0.0;
    double windowEnd = 0.0;
    int pixelWidth = 0;
    int plotType = kChannel;
    double value = -50000.0;
};

class PlotSettings : public std::vector<PlotSetting>
{
public:
    quint32 identifier = 0; // of the channel set the settings refer to; 0 for none
};
