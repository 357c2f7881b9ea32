// Every collection of the framework, for code that uses several.
#pragma once

#include "Arrays.h"
#include "Lists.h"
#include "MObArray.h"
#include "Maps.h"
