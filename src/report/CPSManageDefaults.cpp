/*
 * Assembles the defaults sheet from up to three pages, each added only when the user may use it.
 * The unique_ptr members own the pages, and a page not offered stays null, so DefinitionsChanged
 * and callers of the page getters must allow for that. OnDestroy remembers the active index for
 * the next sheet the constructor builds.
 */
#include "CPSManageDefaults.h"

#include "CRptDoc.h"
#include <algorithm>
#include <base/data/ProjectContext.h>
#include <model/data/RptMethod.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/report_ids.h>

IMPLEMENT_DYNAMIC(CPSManageDefaults, MPropertySheet)

namespace {

// Managing the report-method templates.
constexpr int kManageDefsTemplatesRight = 80;
// Managing the shared and project group definitions.
constexpr int kManageDefsGroupsRight = 81;

int manageDefsLastPage = 0;

bool manageDefsUserHas(int right)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(right);
}

// The font the fonts page starts from: the first group's of the first area that has groups.
RptGrp manageDefsFirstFont(const RptMethod& method)
{
    for (int area = 0; area < RptMethod::kAreas; ++area) {
        if (!method.Groups(area).empty())
            return method.Groups(area).front();
    }
    // A method without groups gives the page a default font to start from.
    return RptGrp();
}

} // namespace

CPSManageDefaults::CPSManageDefaults(CWnd* owner, CRptDoc& document, bool withFonts)
    : MPropertySheet(IDS_DEFAULTS_CAPTION, owner, 0)
{
    // Every page acts at once: there is nothing for OK or Apply to do.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    if (withFonts) {
        m_fonts = std::make_unique<CPSFonts>(document, manageDefsFirstFont(document.GetMethod()));
        AddPage(m_fonts.get());
    }
    if (manageDefsUserHas(kManageDefsTemplatesRight)) {
        m_templates = std::make_unique<CPSDefMth>(document);
        AddPage(m_templates.get());
    }
    if (manageDefsUserHas(kManageDefsGroupsRight)) {
        m_groups = std::make_unique<CPSDefGrp>();
        AddPage(m_groups.get());
    }
    const int pages = GetPageCount();
    // The remembered index counts the pages of an earlier sheet, which may have had more: with 2
    // remembered and two pages now, page 0 opens.
    SetActivePage(manageDefsLastPage < pages ? manageDefsLastPage : 0);
}

CPSManageDefaults::~CPSManageDefaults() = default;

bool CPSManageDefaults::HasPagesForUser(bool withFonts)
{
    // These conditions must match the constructor's, or a sheet could open with no page.
    return withFonts || manageDefsUserHas(kManageDefsTemplatesRight) || manageDefsUserHas(kManageDefsGroupsRight);
}

bool CPSManageDefaults::DefinitionsChanged() const
{
    return m_groups && m_groups->Changed();
}

BOOL CPSManageDefaults::OnInitDialog()
{
    const BOOL result = MPropertySheet::OnInitDialog();
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->ShowWindow(SW_HIDE);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->SetWindowText(Resources::string(IDS_DEFAULTS_CLOSE));
    return result;
}

void CPSManageDefaults::OnDestroy()
{
    // Read before the base class handles the destruction. A negative index, for no active page, is
    // stored as 0.
    manageDefsLastPage = std::max(GetActiveIndex(), 0);
    MPropertySheet::OnDestroy();
}
