// Where the instrument bars find their texts. The bars are shared, but the program that creates them
// numbers its texts itself (Merivane's are not Kestrawn's), so it hands the bars its own table.
#pragma once

#include "ChannelIndex.h"

#include <resources/ResourceIds.h>

struct InstrumentBarTexts
{
    // Menu items of both bars.
    kw::res::StringId enable;
    kw::res::StringId disable;
    kw::res::StringId remove;
    kw::res::StringId add;
    kw::res::StringId instrumentList;
    kw::res::StringId channelList;
    kw::res::StringId channelsSubmenu;
    // The tree bar: caption, its two roots, and the suffixes of enabled and disabled instruments.
    kw::res::StringId treeCaption;
    kw::res::StringId instrumentsRoot;
    kw::res::StringId channelsRoot;
    kw::res::StringId enabledSuffix;
    kw::res::StringId disabledSuffix;
    // The tool bar: caption, the text the status bar shows for its buttons, and the tool tips.
    kw::res::StringId toolbarCaption;
    kw::res::StringId toolbarText;
    kw::res::StringId tipPrefix;
    kw::res::StringId tipEnabled;
    kw::res::StringId tipDisabled;
    // How channel labels are read.
    ChannelLabelWords channelWords;
    // The picture number of an instrument type on the tool bar.
    int (*toolbarPicture)(int type) = nullptr;
};
