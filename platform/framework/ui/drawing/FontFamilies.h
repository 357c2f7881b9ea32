// The font families a person may choose for printed text.
#pragma once

#include <QStringList>

// The scalable font families that write the character set (128, Shift-JIS: Japanese; any other: Latin),
// sorted; `leaveOutVertical` leaves out the vertical-writing faces whose names start with "@".
QStringList ScalableFontFamilies(int charSet, bool leaveOutVertical);
