// The drop-down lists of the processing-method form's pages: their entries come from one string whose
// lines are the entries' texts, in value order.
#pragma once

#include <resources/ResourceIds.h>

class CComboBox;

void FillChoiceList(CComboBox* list, kw::res::StringId entries);
