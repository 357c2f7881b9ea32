// A typed list of mail recipients, "a; b ;c": the parts between the ";", trimmed, each with the span of
// the text it came from, so the one that fails a check can be selected where the person typed it.
#pragma once

#include <framework/core/CString.h>
#include <vector>

struct MailRecipient
{
    CString name;  // trimmed
    int start = 0; // the part's span in the list: from after the previous ";" up to the next one
    int end = 0;
};

std::vector<MailRecipient> SplitMailRecipients(const CString& list);
