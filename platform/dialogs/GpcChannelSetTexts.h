// The names a GPC channel set built from an instrument method's detectors takes, and those of its
// derived channels, in the user's language.
#pragma once

#include <model/data/GpcChannelSet.h>

GpcChannelSetNames GpcChannelSetTexts();
