/*
 * Sorts a paste's archived entries into the list to store, keeping their order. Both loops look
 * for an existing name first, then for a standing "all" answer, and ask only when neither settles
 * the entry. The standing answers are members shared by both loops, so a "copy all" given for a
 * method also settles the view filters chosen later, until StartTarget clears it.
 */
#include "MethodNameChoice.h"

#include <resources/copypaste_ids.h>

void MethodNameChoice::copy(methinfo entry, std::vector<methinfo>& out)
{
    if (lockedInTarget && lockedInTarget(entry)) {
        keep(entry, out);
        return;
    }
    // The entry was passed by value, so raising its flag leaves the archived list unchanged for
    // the next target. A type 2 entry flagged 0 goes out flagged 1; a type 3 entry keeps its flag.
    if (isVersioned(entry) && entry.flag == 0)
        entry.flag = 1;
    out.push_back(entry);
}

void MethodNameChoice::keep(const methinfo& entry, std::vector<methinfo>& out)
{
    if (isVersioned(entry) && entry.flag == 0)
        out.push_back(entry);
}

bool MethodNameChoice::Choose(const std::vector<methinfo>& archived, std::vector<methinfo>& out)
{
    out.clear();
    for (const methinfo& entry : archived) {
        if (!exists(entry) || m_replaceAll) {
            copy(entry, out);
            continue;
        }
        if (m_keepAll) {
            keep(entry, out);
            continue;
        }
        switch (ask(entry)) {
        case CopyAll:
            m_replaceAll = true;
            [[fallthrough]];
        case CopyThis:
            copy(entry, out);
            break;
        case SkipThis:
            if (isVersioned(entry) && entry.flag == 0) {
                warn(IDS_COPY_METHOD_KEPT, &entry);
                out.push_back(entry);
            }
            break;
        case SkipAll:
            m_keepAll = true;
            keep(entry, out);
            if (!out.empty())
                warn(IDS_COPY_METHODS_KEPT, nullptr);
            break;
        // Stop and any unknown answer land here; the entries gathered so far are dropped, so no
        // partial choice reaches the caller.
        default:
            out.clear();
            return false;
        }
    }
    return true;
}

bool MethodNameChoice::ChooseViewFilters(const std::vector<viewinfo>& archived, std::vector<viewinfo>& out)
{
    out.clear();
    for (const viewinfo& entry : archived) {
        if (m_replaceAll || !viewFilterExists(entry)) {
            out.push_back(entry);
            continue;
        }
        if (m_keepAll)
            continue;
        switch (askViewFilter(entry)) {
        case CopyAll:
            m_replaceAll = true;
            [[fallthrough]];
        case CopyThis:
            out.push_back(entry);
            break;
        case SkipThis:
            break;
        case SkipAll:
            m_keepAll = true;
            break;
        default:
            out.clear();
            return false;
        }
    }
    return true;
}
