// A tree of the summary fields a person may choose from: a node per group of fields (an object kind's
// fields), under it the group's fields. An item of a field can be dragged out: the drag carries the field
// as a one-field list in the format kDragFormat, which ReadDraggedFields reads back. The tree starts the
// drag itself, whoever its parent is. Dialogs put it in
// place of a tree control of their template.
#pragma once

#include <base/data/FieldDefs.h>
#include <base/data/FieldSum.h>
#include <framework/ui/windows/CTreeCtrl.h>
#include <memory>
#include <vector>

class COleDataObject;
class COleDataSource;

class RptFieldTree : public CTreeCtrl
{
    DECLARE_DYNAMIC(RptFieldTree)
public:
    static constexpr const char* kDragFormat = "Rpt Grp Legend List";

    struct Group
    {
        CString name;
        FieldDefs fields;
    };

    RptFieldTree();
    ~RptFieldTree() override;

    // Takes the place of the parent's tree control `id`. FALSE when there is none.
    BOOL SubclassTree(CWnd& parent, int id);
    // Lists the groups, each expanded, with their fields that are not hidden (as the field itself, no
    // summary function); what was listed before goes.
    void InitFields(const std::vector<Group>& groups);
    void FreeFields();

    // The field of `item`; null for a group's node or no item.
    const FieldSum* FieldOfItem(HTREEITEM item) const;
    const FieldSum* GetSelectedField() const { return FieldOfItem(GetSelectedItem()); }
    // The item of the field named `name` in group `group`; null when there is none.
    HTREEITEM FindField(const CString& group, const CString& name) const;

    // The drag data of `fields`, in kDragFormat; the caller owns it.
    static std::unique_ptr<COleDataSource> MakeDragSource(const std::vector<FieldSum>& fields);
    // The fields a drag or paste in kDragFormat carries; false when it carries none or they cannot be
    // read (data of another program is read bounds-checked).
    static bool ReadDraggedFields(const COleDataObject& data, std::vector<FieldSum>& fields);

protected:
    // An item dragged with either button.
    void OnBeginDrag(NMHDR* hdr, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:

    // The listed fields; an item's data is its index here plus one (0: a group's node).
    std::vector<FieldSum> m_fields;
};
