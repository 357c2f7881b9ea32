// Asks how a prepared queue entry runs: the sample set's name, run and suitability modes, run options,
// the instrument method, the printer and a comment, with the signature the project asks for. OK stores
// the edited sample-set method (an unnamed one under the reserved run name) and queues the entry, or
// replaces the running entry while the running set is being edited. IDOK only when the entry was
// queued; a refused signature or store keeps the dialog open.
#pragma once

#include "ProjectRunSettings.h"

#include <base/data/Password.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/MDialog.h>
#include <framework/core/CString.h>

class CDrummelinDoc;
class SampleSetQueueEntry;
class TabSampleTableView;

class RunSampleSetDlg : public MDialog
{
public:
    RunSampleSetDlg(CDrummelinDoc* document, TabSampleTableView* table, SampleSetQueueEntry& entry,
                    CWnd* parent = nullptr);

    bool replaceRunning = false; // set by the caller while the running set is edited
    int FailedSignatures() const { return m_failedSignatures; }

    BOOL OnInitDialog() override;

protected:
    RunSampleSetDlg(UINT templateId, CDrummelinDoc* document, TabSampleTableView* table,
                    SampleSetQueueEntry& entry, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;
    // Return and the OK button both run.
    void OnOK() override;
    // The OK button: the data, then what the dialog's form adds to the entry, then queuing.
    virtual void OnRunOk();
    // The OK steps shared by every form of the dialog: signature, store, options, queue.
    void RunEntry();
    // The forms with two choices lock their radio buttons while queuing.
    virtual void EnableChoices(BOOL) {}
    // Shows the comment and password controls the project asks for with the run mode at that index.
    void UpdateCommentControls(int runModeIndex);
    void ChoosePrinter();
    void OnRunModeChanged();
    void OnDefaultCommentChanged();
    void OnInstMethodChanged();
    DECLARE_MESSAGE_MAP()

protected:
    CDrummelinDoc* m_document;
    TabSampleTableView* m_table;
    SampleSetQueueEntry& m_entry;
    bool m_namePreset = false;
    unsigned int m_queueContext = 0; // the context of a refused append

private:
    void fillCombos();
    bool storeMethod();
    // Queues (or puts in place of the running set) the entry with the signature given for it, if any: the
    // system stores it with the act, naming the method the run follows (or the running set).
    void queueEntry(const SysObjSignOff::Signature* signature);
    void enableButtons(BOOL enable);
    bool methodNeedsPrinter() const;

    ProjectRunSettings m_settings;
    int m_runMode = 0;
    int m_suitabilityMode = 0;
    int m_waitForUser = 0;
    int m_methodOptionFlag = 0;
    int m_instrumentMethodFlag = 0;
    CString m_instrumentMethodName;
    CString m_comment;
    Password m_password;
    int m_failedSignatures = 0;
    bool m_freeCommentShown = false;
    bool m_listCommentShown = false;
    bool m_passwordShown = false;
};
