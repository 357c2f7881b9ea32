// The settings an instrument method gives one instrument: the attributes of the root element of its setup's
// parameter XML (<Uv wavelength="254" samplingRate="5"/>), as the catalogue's method schema lays them out.
#pragma once

#include <QString>
#include <framework/core/CString.h>
#include <map>
#include <set>

// False when the text is not well-formed XML or an attribute is not a number; empty text gives no settings.
// With `texts`, an attribute that is not a number (a GPC detector's channel names, say) is named there
// instead of refusing the text: the caller refuses it where it needs a number.
bool ReadSetupParameters(const CString& xml, std::map<QString, double>& out,
                         std::set<QString>* texts = nullptr);
