// The base of the report method editor's views: the edit modes, the editor's zoom and margins, undo
// and redo through the document, the groups on the clipboard, and the report-properties sheet. The
// settings live in ReportEditorState and the undo stacks in ReportUndoStacks, shared by every editor
// view of the process.
#pragma once

#include <framework/ui/windows/CScrollView.h>
#include <model/data/RptGrp.h>
#include <vector>

class CRptDoc;
class RptMethod;

class CRptVw : public CScrollView
{
    DECLARE_DYNAMIC(CRptVw)
public:
    CRptVw();
    ~CRptVw() override;

    virtual bool CanCut() const { return CanCopy(); }
    virtual bool CanCopy() const;
    virtual bool CanPaste() const;
    // The selected groups, as copies.
    virtual void GetSelection(std::vector<RptGrp>& groups) const;
    virtual bool DeleteSelection() { return false; }
    // " <what the newest edit was>" for the Undo and Redo commands; false when there is none.
    bool GetUndoText(CString& text) const;
    bool GetRedoText(CString& text) const;

    // The selection as "Report Group List"; false when nothing is selected.
    bool CopyToClipboard();
    // The groups on the clipboard, when they come from this project.
    bool ReadClipboard(std::vector<RptGrp>& groups) const;

    // The report-properties sheet over a copy of the method; OK applies the copy (hint 9).
    void ShowMethodProperties(bool snapPage);
    // The report defaults sheet; the group trees read the stored definitions again when they changed.
    void ShowDefaults();
    // Something new (CRptVwNew.cpp): a report method, from a page template through the wizard or empty,
    // or a group of a chosen definition for the page. `presetType`: the group kind to start on, -1 none.
    void NewItem(int presetType = -1);

    // The user may change the report method: it is not locked, and the project does not protect its
    // methods or the user holds the right to change them.
    bool HasEditRight() const;
    bool MethodProtectedFromUser() const;
    bool IsMethodLocked() const;

    static constexpr const char* kGroupListFormat = "Report Group List";
    // What one view of the editor is zoomed to: 2.0, 1.5, 1.0, 0.75, 0.5 (the frame's zoom box order).
    static constexpr double kZooms[] = {2.0, 1.5, 1.0, 0.75, 0.5};

protected:
    CRptDoc* report() const;
    void SetEditMode(int mode);
    void SetZoom(double zoom);

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnModeCommand(UINT id);
    void OnUpdateModeCommand(CCmdUI* pCmdUI);
    void OnZoomCommand(UINT id);
    void OnUpdateZoomCommand(CCmdUI* pCmdUI);
    void OnMargins();
    void OnUpdateMargins(CCmdUI* pCmdUI);
    void OnUndo();
    void OnUpdateUndo(CCmdUI* pCmdUI);
    void OnRedo();
    void OnUpdateRedo(CCmdUI* pCmdUI);
    void OnCopy();
    void OnUpdateCopy(CCmdUI* pCmdUI);
    void OnCut();
    void OnUpdateCut(CCmdUI* pCmdUI);
    void OnSnapSettings();
    void OnUpdateAlways(CCmdUI* pCmdUI);
    void OnUpdateDefaults(CCmdUI* pCmdUI);
    void OnUpdateNew(CCmdUI* pCmdUI);
    void OnUpdateReportOnly(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // Shift and Ctrl as the editor last saw them.
    bool m_shiftDown = false;
    bool m_ctrlDown = false;
};
