// The text that explains an acquisition code to the user: code 4, the codes 2947 to 2957, 2961 and 2962 have
// texts of their own; every other code has none (messages then show the code's number only).
#pragma once

#include <framework/core/CString.h>

CString AcqCodeText(int code);
