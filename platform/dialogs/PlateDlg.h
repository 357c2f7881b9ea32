// The plates placed in an autosampler: the list of places and the plate definition each holds. A plate
// is added by its place and the name of a plate definition of the project; OK hands back the new list.
#pragma once

#include <base/ui/MDialog.h>
#include <model/data/PlateLayouts.h>

class CListBox;

class PlateDlg : public MDialog
{
public:
    // `required`: the autosampler works only with plates, so OK needs at least one.
    PlateDlg(const PlateLayouts& layouts, bool required, CWnd* parent = nullptr);

    const PlateLayouts& GetLayouts() const { return m_layouts; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAdd();
    void OnRemove();
    DECLARE_MESSAGE_MAP()

private:
    CListBox* list();
    void fillList();

    PlateLayouts m_layouts;
    bool m_required;
};
