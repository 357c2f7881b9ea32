// What every report generator has: who reports, the report method in use, the objects of the current
// entry and the generated pages (one recorded drawing per page, owned here).
#pragma once

#include <base/data/Ids.h>
#include <framework/core/CCriticalSection.h>
#include <framework/ui/drawing/CEnhMetaFile.h>
#include <framework/ui/drawing/Geometry.h>
#include <vector>

class CDC;
class RptMethod;

class RgAssist
{
public:
    RgAssist() = default;
    virtual ~RgAssist();
    RgAssist(const RgAssist&) = delete;
    RgAssist& operator=(const RgAssist&) = delete;

    // The one lock every generation in the process holds: the engine's caches are shared.
    static CCriticalSection& ReportLock();

    // Keeps the ids a report can show of `kind`: stored objects that exist; duplicates go. Answers the
    // number kept. `current` 1 keeps only what is current (not superseded or removed).
    static int CheckIds(Ids& ids, int kind, int current);

    void SetUserNameTypeProj(const CString& user, const CString& fullName, int userType, const CString& project,
                             const CString& serviceNode);
    const CString& GetUserFullName() const { return m_fullName.IsEmpty() ? m_user : m_fullName; }
    const CString& GetProject() const { return m_project; }

    // The method the pages are drawn with; borrowed.
    void SetActiveMethod(const RptMethod* method) { m_method = method; }
    const RptMethod* GetActiveMethod() const { return m_method; }

    void SetKind(int kind) { m_kind = kind; }
    int GetKind() const { return m_kind; }
    Ids& GetIds() { return m_ids; }
    const Ids& GetIds() const { return m_ids; }

    int NumPages() const { return int(m_pages.size()); }
    HENHMETAFILE GetPage(int index) const;
    void ClearMetafiles();
    // Plays page `index` (0-based) into `target` (device units of `dc`); 1 when there is no such page.
    int RenderPage(CDC* dc, int index, const CRect& target) const;
    // Swaps in a new drawing of a page (annotations burnt into it); the old one is deleted.
    void ReplacePage(int index, HENHMETAFILE page);

protected:
    void AddPage(HENHMETAFILE page) { m_pages.push_back(page); }

private:
    std::vector<HENHMETAFILE> m_pages;
    const RptMethod* m_method = nullptr;
    int m_kind = 0;
    Ids m_ids;
    CString m_user;
    CString m_fullName;
    int m_userType = 0;
    CString m_project;
    CString m_serviceNode;
};
