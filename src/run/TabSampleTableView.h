// The first tab of the run-samples window: the lines of the sample-set method the run command sends to
// the system. On top of the sample table it keeps the run the lines came from (ResumeInfo: lines that
// ran are locked and marked), the injection-volume limits of the lines' instrument methods, the vials of
// two injection towers, sequential vials after lines are added, removed or pasted, and the methods and
// sample sets dropped on it from the project window.
#pragma once

#include <dialogs/CSampleTableView.h>
#include <framework/ui/clipboard/COleDropTarget.h>
#include <functional>
#include <model/data/InjectionVolumeRules.h>
#include <model/data/ResumeInfo.h>
#include <optional>

class CDrummelinDoc;
class ClipBoardIds;
class CMenu;
class CSampleTableRestrictions;
class DrummelinPrefs;
class SampleSetDB;

class TabSampleTableView : public CSampleTableView
{
    DECLARE_DYNCREATE(TabSampleTableView)
public:
    // The method-set limit of a line's injection volume, if its instrument method sets one.
    using ProxyLookup = std::function<std::optional<ProxyVolume>(const CString& methodSetName)>;

    TabSampleTableView();
    ~TabSampleTableView() override;

    CDrummelinDoc* GetDocument() const;

    // --- The run the lines came from ---
    ResumeInfo resumeInfo;
    bool wizardModes = false;
    int wizardRunMode = 0;
    int wizardSuitMode = 0;
    void SetResumeFromSampleSet(const SampleSetDB& set, int resume);
    bool IsLineLocked(int line) const override { return resumeInfo.IsLineLocked(line); }
    // Back to a new method: nothing locked, the wizard's modes forgotten.
    void OnNewMethod() override;
    // The document's title: the system, and the method's name when it has one a user may store under.
    void UpdateTitle() override;
    // The time the lines take, on the frame's time bar.
    void ShowTimeAndSolvent();

    // --- Where limits and settings come from ---
    // Without a lookup of its own the table asks the document, whose instrument proxies answer for the
    // system.
    void SetProxyLookup(ProxyLookup lookup) { m_proxyLookup = std::move(lookup); }
    std::optional<ProxyVolume> GetLineProxyVolume(const SampleSetLine& line) const;
    // The volume a new line starts with.
    double DefaultInjectionVolume(const SampleSetLine& line) const;

    // --- Two towers ---
    bool IsLineShown(int line) const override;
    void RefillRows() override;
    void ColourInjectionPairs();
    // Puts the rear injections that have not run behind front injections; true (and a message when the
    // table was unmodified) when the order changed.
    bool PairRearInjections();
    // Merges the lines of a two-tower method for the other tower; true when lines were added.
    bool AppendSecondTowerMethod(const SampleSetMethod& method);
    // Loads a method; a one-tower method in a two-tower table asks how (MakeSSMDualTowerDlg) when
    // interactive. `choice` >= 0 answers that question without asking (automation and tests).
    void SetSampleSetMethod(const SampleSetMethod* method, bool modified, int value1, int value2,
                            bool interactive) override;
    void LoadMethodWithChoice(SampleSetMethod method, bool modified, int choice);
    // Whether every line of `method` can run here: a named step names one of the system's names, any
    // other line that needs a method set names a stored one. Says which line cannot (21699, 21698).
    bool LinesRunHere(const SampleSetMethod& method) const;
    // The vial a new table starts with.
    CString FirstPlatePosition() const;

    // --- Line-parameter editors (the context menu) ---
    void ExecutePopupMenu(CPoint screenPoint) override;
    // One item for each of the document's editors; false when it has none.
    bool FillHtmlEditorMenu(CMenu& popup) const;
    // Opens the editor of `command` on the line; on OK the line takes the page's XML and the table is
    // modified. False when no editor has that command or there is no line.
    bool RunHtmlEditor(UINT command, SampleSetLine* line);

    // --- Dropping ---
    // Whether the data offers what the table takes (1 copy, 0 nothing).
    DROPEFFECT WillAccept(COleDataObject* data) const;
    // Ids dropped from a project table: one method of this project loads it, one sample set loads that
    // set. False for anything else.
    bool DropIds(const ClipBoardIds& ids);
    bool OnDrop(COleDataObject* data);

    // --- Grid questions ---
    bool OkToEditCell(int fieldId, int row) override;
    bool OkToDeleteRow(int row) override;
    bool CellHasData(int fieldId, int row) override;
    bool IsDataHighlighted(int row, int fieldId) override;
    std::uint32_t RowColour(int row) override;
    void NormaliseCellText(int fieldId, int row, CString& text) override;
    CString CellEdited(int fieldId, int row, const CString& text) override;
    void ClampInjectionVolumes();

protected:
    bool PrepareNewLine(int& index, SampleSetLine& line) override;
    bool OkToMoveRow(int row, int to) override;
    // While the running set is edited its vials stay what the run knows.
    bool OkToDefinePlatesInMethod() override;
    bool OkToClearPlatesInMethod() override;
    bool CanPasteRow(SampleSetLine& line) override;
    void OnRowsModified(int firstLine, int reason, int count) override;
    void LineCellChanged(int fieldId, int row) override;
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    int OnCreate(LPCREATESTRUCT lpcs) override;

    void OnForgetRun();
    void OnUpdateForgetRun(CCmdUI* pCmdUI);
    // While the running set is edited, says first that only the lines still to run take the amounts.
    void OnAmounts();
    DECLARE_MESSAGE_MAP()

private:
    class DropTarget;
    bool dualTowerTable() const;
    int shownTower() const;
    CString volumeEdited(const SampleSetLine& line, const CString& text);
    CString injectorInfoEdited(const CString& text) const;
    CString positionEdited(const CString& text) const;
    void functionEdited(int row, const CString& text);
    void applyRestrictions(const CSampleTableRestrictions& restrictions);
    void applyRunPreferences(const DrummelinPrefs& prefs);
    bool loadDroppedMethod(quint32 id);
    // The line the context menu is for; null for none or the empty row.
    SampleSetLine* PopupLine();

    ProxyLookup m_proxyLookup;
    std::vector<std::uint32_t> m_rowColours;
    std::unique_ptr<DropTarget> m_dropTarget;
};
