// The report defaults: the fonts of every group of the report method, for users who may change it, the
// report-method templates of the shared schema, and the stored group definitions of the shared scope and
// of the project, each for the users who may manage them.
// It only closes: every change on its pages is made at once.
#pragma once

#include "CPSDefGrp.h"
#include "CPSDefMth.h"
#include "CPSFonts.h"
#include <base/ui/MPropertySheet.h>
#include <memory>

class CPSManageDefaults : public MPropertySheet
{
    DECLARE_DYNAMIC(CPSManageDefaults)
public:
    // Opens on the page that was active when the sheet last closed; `withFonts` when the user may change
    // the document's method.
    CPSManageDefaults(CWnd* owner, CRptDoc& document, bool withFonts);
    ~CPSManageDefaults() override;

    // Whether the user may see any page (the sheet is offered only then).
    static bool HasPagesForUser(bool withFonts);
    // Whether stored definitions moved or went (the group trees read them again).
    bool DefinitionsChanged() const;
    CPSDefGrp* GroupsPage() const { return m_groups.get(); }
    CPSFonts* FontsPage() const { return m_fonts.get(); }
    CPSDefMth* TemplatesPage() const { return m_templates.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;

private:
    std::unique_ptr<CPSFonts> m_fonts;
    std::unique_ptr<CPSDefMth> m_templates;
    std::unique_ptr<CPSDefGrp> m_groups;
};
