// Merivane's numbers for the instrument bars' texts and pictures.
#pragma once

#include <methods/editor/InstrumentBarTexts.h>

const InstrumentBarTexts& MerivaneBarTexts();
