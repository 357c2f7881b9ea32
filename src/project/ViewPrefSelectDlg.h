// Asks which project tables' layouts (table definition, view filter, rows per page) are to be saved, or
// reset. The caller reads the ticked entries after the dialog ends, whatever button closed it.
#pragma once

#include <base/ui/MDialog.h>
#include <vector>

class FieldDefs;
class ProjectDoc;
class TableControl;
struct NMHDR;

// One table offered: its name as the tab shows it and its view type.
struct ViewSelection
{
    int ticked = 0; // 0 or 1: a table column reads it as a whole word
    CString name;
    int viewType = 0;
};

class ViewPrefSelectDlg : public MDialog
{
public:
    static constexpr int kResetMode = 0;
    static constexpr int kSaveMode = 1;

    ViewPrefSelectDlg(int mode, CWnd* parent, const ProjectDoc* document);

    // The tables offered, unticked: the validation tables first where the project has them or the window
    // is at the family level, the audit trail last for a user who may see it there.
    static std::vector<ViewSelection> Offered(bool validationFirst, bool auditTrail);
    // The two columns, the tick and the name.
    static const FieldDefs& Fields();

    const std::vector<ViewSelection>& GetEntries() const { return m_entries; }
    TableControl* GetTable() const;

    BOOL OnInitDialog() override;

protected:
    void OnSelectAll();
    void OnClearAll();
    // An entry's tick changes: a tick taken off clears select-all, a tick given clears clear-all.
    void OnTableChanging(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void tickAll(int ticked, UINT otherBox);
    void showRows();

    int m_mode;
    const ProjectDoc* m_document;
    std::vector<ViewSelection> m_entries;
};
