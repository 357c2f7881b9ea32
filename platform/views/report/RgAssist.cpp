/*
 * Sorts out which stored objects a report can show and keeps its recorded pages. CheckIds works on
 * an id list and touches no page. The page functions share one list of owned metafile handles:
 * each is deleted when its page is replaced or the list is cleared, so callers of GetPage must not
 * delete it.
 */
#include "RgAssist.h"

#include <framework/ui/drawing/CDC.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Method.h>
#include <model/data/Result.h>

RgAssist::~RgAssist()
{
    ClearMetafiles();
}

CCriticalSection& RgAssist::ReportLock()
{
    static CCriticalSection lock;
    return lock;
}

namespace {

bool exists(quint32 id, int kind, int current)
{
    switch (kind) {
    case DbClassChromatogram:
        return ChromDB::TypeFromId(id) != 0;
    case DbClassResult:
        // With `current` 0 a removed result still counts while it is in the database;
        // chromatograms and injections are not tested for removal at all.
        return Result::FoundInDatabase(id) && (current == 0 || !Result::IsRemoved(id));
    case DbClassMethod:
        return Method::TypeFromID(id) != 0 && (current == 0 || !Method::IsRemoved(id));
    case DbClassInjection: {
        InjectionDB injection;
        return injection.Fetch(id) == 0;
    }
    default:
        return id != GetNULL_IDENT();
    }
}

} // namespace

int RgAssist::CheckIds(Ids& ids, int kind, int current)
{
    ids.RemoveDuplicates();
    std::erase_if(ids, [&](quint32 id) { return !exists(id, kind, current); });
    return int(ids.size());
}

void RgAssist::SetUserNameTypeProj(const CString& user, const CString& fullName, int userType,
                                   const CString& project, const CString& serviceNode)
{
    m_user = user;
    m_fullName = fullName;
    m_userType = userType;
    m_project = project;
    m_serviceNode = serviceNode;
}

HENHMETAFILE RgAssist::GetPage(int index) const
{
    // The range test stands before the cast, as -1 turned into size_t would be a huge index.
    return index >= 0 && index < NumPages() ? m_pages[size_t(index)] : nullptr;
}

void RgAssist::ClearMetafiles()
{
    for (HENHMETAFILE page : m_pages)
        DeleteEnhMetaFile(page);
    m_pages.clear();
}

int RgAssist::RenderPage(CDC* dc, int index, const CRect& target) const
{
    HENHMETAFILE page = GetPage(index);
    if (page == nullptr || dc == nullptr)
        return 1;
    return PlayEnhMetaFile(dc, page, &target) ? 0 : 1;
}

void RgAssist::ReplacePage(int index, HENHMETAFILE page)
{
    if (index < 0 || index >= NumPages()) {
        // The handle is owned from the call on, so one with no page to replace is deleted here
        // rather than leaked.
        DeleteEnhMetaFile(page);
        return;
    }
    DeleteEnhMetaFile(m_pages[size_t(index)]);
    m_pages[size_t(index)] = page;
}
