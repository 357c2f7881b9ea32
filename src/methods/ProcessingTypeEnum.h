// The enumeration of processing types (LC, GPC, GPCV, PDA, MS): the texts the status pane shows for the
// processing method in front.
#pragma once

#include <framework/core/CString.h>

namespace ProcessingTypeEnum {

constexpr int kEnumId = 1450;
// Registers the enumeration's texts once and answers its id.
int Id();
// The text of a processing type; empty for -1 (no method) and for a type without a text.
CString Text(int processingType);

} // namespace ProcessingTypeEnum
