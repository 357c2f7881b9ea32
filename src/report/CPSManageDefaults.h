// The report defaults: the stored group definitions of the shared scope and of the project, for users
// who may manage them. It only closes: every change on its pages is made at once.
#pragma once

#include "CPSDefGrp.h"
#include <base/ui/MPropertySheet.h>
#include <memory>

class CPSManageDefaults : public MPropertySheet
{
    DECLARE_DYNAMIC(CPSManageDefaults)
public:
    // Opens on the page that was active when the sheet last closed.
    explicit CPSManageDefaults(CWnd* owner);
    ~CPSManageDefaults() override;

    // Whether the user may see any page (the sheet is offered only then).
    static bool HasPagesForUser();
    // Whether stored definitions moved or went (the group trees read them again).
    bool DefinitionsChanged() const;
    CPSDefGrp* GroupsPage() const { return m_groups.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;

private:
    std::unique_ptr<CPSDefGrp> m_groups;
};
