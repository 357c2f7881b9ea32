// The stored versions of one method, with what a user's rights allow on them: lock the method, clear
// the edit mark another user left, restore a version as the new current one, read a version's audit
// trail, compare two versions, and send versions for processing and reporting. The caller refreshes
// its table afterwards.
#pragma once

#include <base/ui/MDialog.h>
#include <functional>
#include <memory>
#include <model/data/MethodSummary.h>
#include <vector>

class Method;
class TableControl;
struct NMHDR;

class AccessMethodDialog : public MDialog
{
public:
    // Sends method versions (by id) for processing and reporting, as the opening table does.
    using Process = std::function<void(const std::vector<quint32>&)>;
    // Whether a processing submission of the opening window is under way.
    using Busy = std::function<bool()>;

    AccessMethodDialog(quint32 methodId, CWnd* parent, Process process, Busy busy = {});
    ~AccessMethodDialog() override;

    BOOL OnInitDialog() override;

    // The versions listed, oldest first, and the row of the version the dialog was opened for.
    const MethodSummaries& Versions() const { return m_versions; }
    int OwnRow() const { return m_ownRow; }
    const Method* GetMethod() const { return m_method.get(); }
    TableControl* GetTable() const;

    void OnLock();
    void OnClearEditMark();
    void OnRestore();
    void OnAuditTrail();
    void OnCompare();
    void OnProcess();
    // Prints the list under the method's name: a run of selected rows alone.
    void OnPrint();
    // Enables the buttons by the rights, the method's lock and edit mark and the selection.
    void UpdateControls();
    // The versions list's context menu at a screen point: processing the selected versions while
    // nothing else is submitted, and the table's own commands.
    void ShowVersionsMenu(CPoint screenPoint);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelectionChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void loadVersions();
    std::vector<int> selectedRows() const;
    void enable(int control, bool enabled);
    void sayFailure(int rc);

    quint32 m_methodId;
    Process m_process;
    Busy m_busy;
    std::unique_ptr<Method> m_method;
    CString m_editHolder;
    CString m_typeText;
    MethodSummaries m_versions;
    int m_ownRow = 0;
};
