// The request to the processing server for the objects selected in a project table: whether to process
// them and with which method, whether to print a report and where, whether to export and with which
// method, and, when processing, the comment and the signature's password. It edits the document's current
// request in place; the caller submits it when the dialog ends with OK.
#pragma once

#include <base/data/Ids.h>
#include <base/data/Password.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/MDialog.h>
#include <resources/Resources.h>

class ProcSrvReq;
class ProjectBaseTableView;
class ProjectDoc;
struct ProcRequests;

class ProcessAndReportDialog : public MDialog
{
public:
    enum Mode
    {
        kProcess = 1,
        kProcessAndReport = 2,
        kExport = 3,
    };

    ProcessAndReportDialog(int mode, kw::res::StringId captionId, ProjectBaseTableView* owner);
    ~ProcessAndReportDialog() override;

    BOOL OnInitDialog() override;

    // The comment typed or chosen (the request carries it when processing is ticked).
    const CString& Comment() const { return m_comment; }
    bool ProcessTicked() const;
    int FailedCount() const { return m_failedCount; }
    // The signature given on OK, stored once for each object the request processes, all in one change of
    // the current project; 0 when none was given (none needed, or processing not ticked).
    int StoreSignature(const Ids& ids);

    // One section's controls: its check, its three radio buttons (first: none chosen, second: method set,
    // third: its own kind of method) and the two method boxes.
    struct Section
    {
        int check;
        int radios[3];
        int setCombo;
        int methodCombo;
    };

protected:
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void OnProcessClicked();
    void OnReportClicked();
    void OnUseResultMethods();
    void OnCalibrationChanged();
    void OnRadio(UINT id);
    void OnProcessSetChanged();
    void OnReportSetChanged();
    void OnCommentChosen();

    void setUpKind();
    void gateByOwner();
    void restore();
    void fillPrinters();
    void showSignature();
    void enableProcessChoices();
    void enableRadioChoice(const Section& section, bool enabled);
    // Stores the controls into the request; false (after its message) when a section lacks its choice
    // or nothing is ticked.
    bool readBack();

    bool checked(int id) const;
    void show(int id, bool visible);
    void enable(int id, bool enabled);

    int m_mode;
    kw::res::StringId m_captionId;
    ProjectBaseTableView* m_owner;
    ProjectDoc* m_document = nullptr;
    ProcRequests* m_requests = nullptr;
    ProcSrvReq* m_request = nullptr;
    int m_kind = 0;
    CString m_comment;
    Password m_credential;
    int m_failedCount = 0;
    SysObjSignOff m_signOff;
};
