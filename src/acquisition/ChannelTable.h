// The table of the channel choices: plain channels only switch their trace on and off; the wavelength
// and mass traces of spectral and mass channels also choose their channel from a drop-down and take a
// value within that channel's range, and only they can be deleted.
#pragma once

#include <views/TableControl.h>

struct ChannelRow;
struct ChannelSelection;

class ChannelTable : public TableControl
{
public:
    static constexpr const char* kClass = "LivePlotChannelTable";
    // Lets the page's template create the table.
    static void Register();

    // The table edits the rows of `selection`; `nameField`, `shownField` and `valueField` are its columns.
    void Attach(ChannelSelection& selection, int nameField, int shownField, int valueField);
    // Shows the selection's rows again (after rows were added or taken away).
    void Refill();

    bool OkToEditCell(int fieldId, int row) override;
    bool OkToDeleteRow(int row) override;
    void LoadOwnerCombo(int fieldId, int row, std::vector<CString>& items) override;
    CString CellEdited(int fieldId, int row, const CString& text) override;
    void CellChangedUpdate(int fieldId, int row) override;

private:
    ChannelRow* rowAt(int row) const;

    ChannelSelection* m_selection = nullptr;
    int m_nameField = 0;
    int m_shownField = 0;
    int m_valueField = 0;
};
