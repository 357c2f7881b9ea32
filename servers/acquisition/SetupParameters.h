// The settings an instrument method gives one instrument: the attributes of the root element of its setup's
// parameter XML (<Uv wavelength="254" samplingRate="5"/>), as the catalogue's method schema lays them out.
#pragma once

#include <QString>
#include <framework/core/CString.h>
#include <map>

// False when the text is not well-formed XML or an attribute is not a number; empty text gives no settings.
bool ReadSetupParameters(const CString& xml, std::map<QString, double>& out);
