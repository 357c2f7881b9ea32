/*
 * Splits a semicolon-separated list into trimmed parts with their positions.
 */
#include "MailRecipientList.h"

std::vector<MailRecipient> SplitMailRecipients(const CString& list)
{
    std::vector<MailRecipient> parts;
    int start = 0;
    // "a; b ;c" gives the spans 0-1, 2-5 and 6-7, end excluded. An empty list gives one empty
    // part, and a trailing ";" adds one.
    for (;;) {
        int end = list.Find(';', start);
        const bool last = end < 0;
        if (last)
            end = list.GetLength();
        CString name = list.Mid(start, end - start);
        parts.push_back({name.Trim(), start, end});
        if (last)
            return parts;
        start = end + 1;
    }
}
