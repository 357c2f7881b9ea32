// What a table asks of the window that holds it. Every answer has a default, so a table view overrides
// only the questions its rows care about. Rows are display rows (after sorting); fields are field ids.
#pragma once

#include <cstdint>
#include <framework/core/CString.h>
#include <framework/ui/drawing/Geometry.h>
#include <vector>

class TableInteractorOwner
{
public:
    virtual ~TableInteractorOwner() = default;

    virtual bool OkToDeleteRow(int /*row*/) { return true; }
    virtual bool OkToEditCell(int /*fieldId*/, int /*row*/) { return true; }
    virtual bool OkToSelectRow(int /*row*/) { return true; }
    // Asked once before a select-all; false leaves the selection as it is.
    virtual bool OkToSelectAllRows() { return true; }
    virtual bool OkToAppendRow() { return true; }
    virtual bool OkToInsertRow(int /*row*/) { return true; }
    // A row heading was dragged onto row `to` (TBS_MOVEROWS); true when the row moved.
    virtual bool RowDragged(int /*row*/, int /*to*/) { return false; }
    // Whether the selected rows can be dragged out of the table with the left button.
    virtual bool DragsRows() const { return false; }
    // The left button went down on a selected row and the pointer moved far enough: a drag begins.
    virtual void BeginLeftDrag() {}
    // The same with the right button: its click, without a drag, opens the context menu as it comes up.
    virtual void BeginRightDrag() {}
    virtual void RowSelected(int /*row*/) {}
    virtual void RowDeselected(int /*row*/) {}
    // Fills the choices of a column made an owner combo with SetOwnerCombo.
    virtual void LoadOwnerCombo(int /*fieldId*/, int /*row*/, std::vector<CString>& /*items*/) {}
    // The edited text before it reaches the record: an empty answer takes it, any other answer is the
    // reason it is refused (the cell keeps its value and the editor stays open).
    virtual CString CellEdited(int /*fieldId*/, int /*row*/, const CString& /*text*/) { return CString(); }
    // After an edit reached the record.
    virtual void CellChangedUpdate(int /*fieldId*/, int /*row*/) {}
    virtual bool IsDataFaulted(int /*row*/, int /*fieldId*/) { return false; }
    // A cell shown marked (lines that already ran, the lines a run has reached).
    virtual bool IsDataHighlighted(int /*row*/, int /*fieldId*/) { return false; }
    // A row's background as 0x00BBGGRR; kDefaultRowColour leaves the grid's own.
    static constexpr std::uint32_t kDefaultRowColour = 0xFF000000;
    virtual std::uint32_t RowColour(int /*row*/) { return kDefaultRowColour; }
    // The typed text before CellEdited judges it, for a column that completes or tidies what is typed.
    virtual void NormaliseCellText(int /*fieldId*/, int /*row*/, CString& /*text*/) {}
    virtual bool CellHasData(int /*fieldId*/, int /*row*/) { return true; }
    virtual void DoubleClick(int /*row*/, int /*fieldId*/) {}
    virtual void OnModified() {}
    virtual void ColHeadClicked(int /*fieldId*/) {}
    virtual void ExecutePopupMenu(CPoint /*screenPoint*/) {}
    virtual void OnPropertiesChanged() {}
    // A refused edit the user made: the default says nothing (the editor staying open shows it).
    virtual void ShowRefusal(const CString& /*reason*/) {}
    // Rows pasted from a table copy: field ids and, per row, the texts in that order. True when taken.
    virtual bool PasteRows(const std::vector<int>& /*fieldIds*/,
                           const std::vector<std::vector<CString>>& /*rows*/)
    {
        return false;
    }
};
