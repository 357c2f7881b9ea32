/*
 * Lets the user edit one processing request in place: what is processed, reported and exported,
 * with which methods and printer. OnInitDialog takes the request from the owner table's document,
 * sets the controls for the kind of object and the commands the owner allows, and then puts back
 * earlier choices. The handlers keep the controls consistent with each other. OnOK has readBack
 * copy the controls into the request and, when processing is ticked, asks for a sign-off if one is
 * needed. The signature is stored only when StoreSignature is called afterwards with the ids.
 */
#include "ProcessAndReportDialog.h"

#include "ProjectDoc.h"
#include "tables/ProjectBaseTableView.h"

#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/ui/DefaultStrings.h>
#include <base/ui/SecretText.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ExportMeth.h>
#include <model/data/Method.h>
#include <model/data/ModelDb.h>
#include <model/data/ProcSrvReq.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <resources/procserver_ids.h>

namespace {

using Section = ProcessAndReportDialog::Section;

// The order of the three radios is a contract: index 0 needs no method name, 1 uses the set box
// and 2 the method box. procRadioOfSource, procSourceOfRadio and the handlers all work with these
// indexes.
constexpr Section kProcessSection{IDC_PR_PROCESS,
                                  {IDC_PR_PROCESS_OWN, IDC_PR_PROCESS_SET, IDC_PR_PROCESS_METHOD},
                                  IDC_PR_PROCESS_SET_NAME,
                                  IDC_PR_PROCESS_METHOD_NAME};
constexpr Section kReportSection{IDC_PR_REPORT,
                                 {IDC_PR_REPORT_OWN, IDC_PR_REPORT_SET, IDC_PR_REPORT_METHOD},
                                 IDC_PR_REPORT_SET_NAME,
                                 IDC_PR_REPORT_METHOD_NAME};
constexpr Section kExportSection{IDC_PR_EXPORT,
                                 {IDC_PR_EXPORT_OWN, IDC_PR_EXPORT_SET, IDC_PR_EXPORT_METHOD},
                                 IDC_PR_EXPORT_SET_NAME,
                                 IDC_PR_EXPORT_METHOD_NAME};

// Method kinds of the boxes besides method sets.
constexpr int kReportMethodKind = 3;
// The signature's object type and the default comments' category.
constexpr int kProcessSignOffType = 2;
constexpr int kProcessCommentCategory = 33;

// The radio button of a method source, and back: the second button is the method set, the third the
// section's own kind of method.
int procRadioOfSource(int source)
{
    return source == ProcSrvReq::kMethodSet ? 1 : source == ProcSrvReq::kMethod ? 2 : 0;
}

int procSourceOfRadio(int radio)
{
    return radio == 1 ? ProcSrvReq::kMethodSet : radio == 2 ? ProcSrvReq::kMethod : ProcSrvReq::kNoneChosen;
}

} // namespace

// Each radio has a range of one id, because ON_CONTROL_RANGE passes the id to the handler. This
// way one OnRadio serves all nine buttons without requiring their ids to be consecutive.
BEGIN_MESSAGE_MAP(ProcessAndReportDialog, MDialog)
ON_BN_CLICKED(IDC_PR_PROCESS, &ProcessAndReportDialog::OnProcessClicked)
ON_BN_CLICKED(IDC_PR_REPORT, &ProcessAndReportDialog::OnReportClicked)
ON_BN_CLICKED(IDC_PR_USE_RESULT_METHODS, &ProcessAndReportDialog::OnUseResultMethods)
ON_CBN_SELCHANGE(IDC_PR_CALIBRATION, &ProcessAndReportDialog::OnCalibrationChanged)
ON_CBN_SELCHANGE(IDC_PR_PROCESS_SET_NAME, &ProcessAndReportDialog::OnProcessSetChanged)
ON_CBN_SELCHANGE(IDC_PR_REPORT_SET_NAME, &ProcessAndReportDialog::OnReportSetChanged)
ON_CBN_SELCHANGE(IDC_PR_COMMENT_CHOICE, &ProcessAndReportDialog::OnCommentChosen)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_PROCESS_OWN, IDC_PR_PROCESS_OWN, &ProcessAndReportDialog::OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_PROCESS_SET, IDC_PR_PROCESS_SET, &ProcessAndReportDialog::OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_PROCESS_METHOD, IDC_PR_PROCESS_METHOD, &ProcessAndReportDialog::OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_REPORT_OWN, IDC_PR_REPORT_OWN, &ProcessAndReportDialog::OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_REPORT_SET, IDC_PR_REPORT_SET, &ProcessAndReportDialog::OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_REPORT_METHOD, IDC_PR_REPORT_METHOD, &ProcessAndReportDialog::OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_EXPORT_OWN, IDC_PR_EXPORT_OWN, &ProcessAndReportDialog::OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_EXPORT_SET, IDC_PR_EXPORT_SET, &ProcessAndReportDialog::OnRadio)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PR_EXPORT_METHOD, IDC_PR_EXPORT_METHOD, &ProcessAndReportDialog::OnRadio)
END_MESSAGE_MAP()

ProcessAndReportDialog::ProcessAndReportDialog(int mode, kw::res::StringId captionId,
                                               ProjectBaseTableView* owner)
    : MDialog(IDD_PROCESS_AND_REPORT, owner), m_mode(mode), m_captionId(captionId), m_owner(owner)
{
}

ProcessAndReportDialog::~ProcessAndReportDialog() = default;

bool ProcessAndReportDialog::checked(int id) const
{
    return IsDlgButtonChecked(id) == BST_CHECKED;
}

void ProcessAndReportDialog::show(int id, bool visible)
{
    if (CWnd* control = GetDlgItem(id))
        control->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

void ProcessAndReportDialog::enable(int id, bool enabled)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enabled ? TRUE : FALSE);
}

bool ProcessAndReportDialog::ProcessTicked() const
{
    return checked(IDC_PR_PROCESS);
}

namespace {

CComboBox* procCombo(const CWnd& dialog, int id)
{
    return dynamic_cast<CComboBox*>(dialog.GetDlgItem(id));
}

void procFillMethods(const CWnd& dialog, int id, int kind)
{
    CComboBox* combo = procCombo(dialog, id);
    if (combo == nullptr)
        return;
    combo->ResetContent();
    std::vector<CString> names;
    Method::Names(kind, names);
    for (const CString& name : names)
        combo->AddString(name);
}

void procCheckRadio(CWnd& dialog, const Section& section, int chosen)
{
    // CheckDlgButton changes only the button it is given, so the other two are cleared explicitly.
    for (int i = 0; i < 3; ++i)
        dialog.CheckDlgButton(section.radios[i], i == chosen ? BST_CHECKED : BST_UNCHECKED);
}

int procCheckedRadio(const CWnd& dialog, const Section& section)
{
    for (int i = 0; i < 3; ++i)
        if (dialog.IsDlgButtonChecked(section.radios[i]) == BST_CHECKED)
            return i;
    return 0;
}

void procSelectOrFirst(CComboBox* combo, const CString& name)
{
    if (combo == nullptr)
        return;
    // The search covers the whole list. A name that is no longer offered falls back to entry 0; in
    // an empty list that selection fails and the box stays without one, which readBack detects.
    const int at = combo->FindStringExact(-1, name);
    combo->SetCurSel(at >= 0 ? at : 0);
}

CString procSelectedText(const CComboBox* combo)
{
    CString text;
    if (combo != nullptr && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

} // namespace

BOOL ProcessAndReportDialog::OnInitDialog()
{
    // Each pointer depends on the one before it, so a missing owner, a document of another class
    // or no current request all end in m_request being null.
    m_document = m_owner != nullptr ? dynamic_cast<ProjectDoc*>(m_owner->GetDocument()) : nullptr;
    m_requests = m_document != nullptr ? &m_document->procRequests : nullptr;
    m_request = m_requests != nullptr ? m_requests->current : nullptr;
    m_kind = m_document != nullptr ? m_document->currentViewType : 0;
    if (m_kind == 20)
        m_kind = 5; // peaks are submitted as their results
    MDialog::OnInitDialog();
    // The code below and the handlers use m_request and m_requests without further tests, so the
    // dialog ends before they are reached.
    if (m_request == nullptr) {
        EndDialog(IDCANCEL);
        return TRUE;
    }

    const Section* sections[] = {&kProcessSection, &kReportSection, &kExportSection};
    const int ticked = m_mode == kProcess ? 0 : m_mode == kProcessAndReport ? 1 : 2;
    CheckDlgButton(sections[ticked]->check, BST_CHECKED);
    (ticked == 0 ? m_request->process : ticked == 1 ? m_request->report : m_request->exportSection).on = true;
    if (m_requests->type2Involved) {
        CheckDlgButton(IDC_PR_EXPORT, BST_UNCHECKED);
        m_request->exportSection.on = false;
    }

    if (CComboBox* calibration = procCombo(*this, IDC_PR_CALIBRATION)) {
        calibration->ResetContent();
        for (kw::res::StringId id :
             {IDS_PR_CALIBRATE_BY_SAMPLE_TYPE, IDS_PR_INTEGRATE_ONLY, IDS_PR_QUANTITATE_ONLY})
            calibration->AddString(Resources::string(id));
    }
    for (const Section* section : sections)
        procFillMethods(*this, section->setCombo, Method::kMethodSet);
    procFillMethods(*this, IDC_PR_PROCESS_METHOD_NAME, Method::kProcessingMethod);
    procFillMethods(*this, IDC_PR_REPORT_METHOD_NAME, kReportMethodKind);
    procFillMethods(*this, IDC_PR_EXPORT_METHOD_NAME, ExportMeth::kKind);
    for (const Section* section : sections) {
        enable(section->setCombo, false);
        enable(section->methodCombo, false);
        procCheckRadio(*this, *section, 0);
    }

    // The order matters: setUpKind reads the process tick and may open radios, gateByOwner then
    // closes the sections the owner forbids, and showSignature has to see the tick that is left.
    // restore comes later so that earlier choices win over the defaults.
    setUpKind();
    gateByOwner();
    fillPrinters();
    if (CComboBox* comments = procCombo(*this, IDC_PR_COMMENT_CHOICE)) {
        DefaultStrings::FillCombo(*comments, kProcessCommentCategory, false);
        comments->SetCurSel(0);
    }
    showSignature();
    if (m_requests->submittedOnce)
        restore();
    fillPrinters();
    CString project;
    if (const ProjectContext* context = ProjectContext::Current())
        project = context->ProjectName();
    SetWindowText(Resources::format(m_captionId, project));
    return TRUE;
}

void ProcessAndReportDialog::setUpKind()
{
    const bool processing = checked(IDC_PR_PROCESS);
    switch (m_kind) {
    case 5:
    case 13:
    case 2:
    case 11:
    case 12: {
        const bool resultsKind = m_kind == 5 || m_kind == 13;
        for (int id : {IDC_PR_CLEAR_CALIBRATION, IDC_PR_USE_RESULT_METHODS}) {
            CheckDlgButton(id, BST_UNCHECKED);
            enable(id, processing);
        }
        show(IDC_PR_USE_RESULT_METHODS, resultsKind);
        // The request outlives the dialog and may hold 0 from a submission of results. restore
        // would then tick the button hidden just above, so the value is set to 1 for these kinds.
        if (!resultsKind)
            m_request->newProcessing = 1;
        if (CComboBox* calibration = procCombo(*this, IDC_PR_CALIBRATION))
            calibration->SetCurSel(0);
        enable(IDC_PR_CALIBRATION, processing);
        show(IDC_PR_CALIBRATION, true);
        show(IDC_PR_CALIBRATION_LABEL, true);
        break;
    }
    case 3:
    case 7:
    case 9:
    case 33:
    case 34:
    case 37:
    case 38: {
        // readBack also reads hidden controls, so hiding them is not enough and each gets a
        // starting state, such as calibration entry 0, which reads back as choice 1.
        CheckDlgButton(IDC_PR_CLEAR_CALIBRATION, BST_UNCHECKED);
        CheckDlgButton(IDC_PR_USE_RESULT_METHODS, BST_UNCHECKED);
        show(IDC_PR_USE_RESULT_METHODS, false);
        if (CComboBox* calibration = procCombo(*this, IDC_PR_CALIBRATION))
            calibration->SetCurSel(0);
        show(IDC_PR_CALIBRATION, false);
        show(IDC_PR_CALIBRATION_LABEL, false);
        for (int id : kReportSection.radios)
            enable(id, false);
        if (m_kind == 37 || m_kind == 38) {
            // Validation objects take a report method and an export method of their own.
            enable(IDC_PR_REPORT_METHOD, true);
            procCheckRadio(*this, kReportSection, 2);
            enable(IDC_PR_REPORT_METHOD_NAME, true);
            procCheckRadio(*this, kExportSection, 2);
            enable(IDC_PR_EXPORT_OWN, false);
            enable(IDC_PR_EXPORT_SET, false);
            enable(IDC_PR_EXPORT_METHOD_NAME, true);
        }
        break;
    }
    default:
        break;
    }
}

// Applies the owner table's command states: an answer of 2 closes the section, other answers leave
// it as it is. A closed section is also unticked, so readBack stores it as off even if the opening
// mode had ticked it.
void ProcessAndReportDialog::gateByOwner()
{
    if (m_owner == nullptr)
        return;
    const auto closeSection = [this](const Section& section) {
        CheckDlgButton(section.check, BST_UNCHECKED);
        enable(section.check, false);
        for (int id : section.radios)
            enable(id, false);
    };
    if (m_owner->ProcessCommandState(true) == 2)
        closeSection(kProcessSection);
    if (m_owner->ProcessAndReportCommandState(true) == 2)
        closeSection(kReportSection);
    if (m_owner->SelectionActionCommandState(true) == 2 || m_requests->type2Involved)
        closeSection(kExportSection);
}

void ProcessAndReportDialog::fillPrinters()
{
    CComboBox* printers = procCombo(*this, IDC_PR_PRINTER);
    if (printers == nullptr)
        return;
    printers->ResetContent();
    for (const CString& name : m_requests->printers)
        printers->AddString(name);
    procSelectOrFirst(printers, m_requests->lastPrinter);
    enable(IDC_PR_PRINTER, true);
}

// Shows the comment and password controls that the project's settings call for. All of them depend
// on the process tick, so the method has to run again whenever that tick changes.
void ProcessAndReportDialog::showSignature()
{
    const bool processing = checked(IDC_PR_PROCESS);
    const ProjectContext* context = ProjectContext::Current();
    const ProjectBase* project = context != nullptr ? context->GetProject() : nullptr;
    const int commentMode = project != nullptr ? project->commentMode : 0;
    const CComboBox* comments = procCombo(*this, IDC_PR_COMMENT_CHOICE);
    // Mode 2 with preset comments to choose from offers only the choice; any other mode but 0 both.
    const bool choiceOnly = commentMode == 2 && comments != nullptr && comments->GetCount() > 1;
    // With four comments in the list, mode 2 shows only the choice; with one it shows the text box
    // too. Mode 0 shows neither, and without a project the mode counts as 0.
    const bool choice = processing && commentMode != 0;
    const bool text = choice && !choiceOnly;
    show(IDC_PR_COMMENT_CHOICE, choice);
    show(IDC_PR_COMMENT_CHOICE_LABEL, choice);
    show(IDC_PR_COMMENT, text);
    show(IDC_PR_COMMENT_LABEL, text);
    const bool credential = processing && project != nullptr && project->signOffPassword;
    show(IDC_PR_PASSWORD, credential);
    show(IDC_PR_PASSWORD_LABEL, credential);
    show(IDC_PR_PASSWORD_NOTE, credential);
}

// Puts the stored sources, method names and calibration settings back into the controls. It does
// not touch the section ticks, and it needs the boxes already filled, since names are found by
// searching them.
void ProcessAndReportDialog::restore()
{
    const struct
    {
        const Section* section;
        const ProcSrvReq::Section* stored;
    } sections[] = {{&kProcessSection, &m_request->process},
                    {&kReportSection, &m_request->report},
                    {&kExportSection, &m_request->exportSection}};
    for (const auto& [section, stored] : sections) {
        if (!stored->on || (section == &kReportSection && (m_kind == 3 || m_kind == 7)))
            continue;
        const int radio = procRadioOfSource(stored->source);
        procCheckRadio(*this, *section, radio);
        if (radio == 0)
            continue;
        const int box = radio == 1 ? section->setCombo : section->methodCombo;
        procSelectOrFirst(procCombo(*this, box), stored->method);
        enable(box, true);
    }
    if (m_request->process.on) {
        if (m_request->newProcessing == 0)
            CheckDlgButton(IDC_PR_USE_RESULT_METHODS, BST_CHECKED);
        CheckDlgButton(IDC_PR_CLEAR_CALIBRATION, BST_UNCHECKED);
        // The stored choice counts from 1 and the list from 0, so choice 3 selects entry 2.
        if (CComboBox* calibration = procCombo(*this, IDC_PR_CALIBRATION))
            calibration->SetCurSel(m_request->calibrationChoice - 1);
        if (m_request->calibrationChoice == 2)
            enable(IDC_PR_CLEAR_CALIBRATION, false);
        // Has to follow the loop above, which may just have enabled one of these boxes.
        if (m_request->newProcessing == 0) {
            for (int id : kProcessSection.radios)
                enable(id, false);
            enable(kProcessSection.setCombo, false);
            enable(kProcessSection.methodCombo, false);
        }
    }
    procSelectOrFirst(procCombo(*this, IDC_PR_PRINTER), m_request->printer);
}

// Opens at most one of the two boxes, the one belonging to the checked radio. Radio 0 or a false
// argument closes both.
void ProcessAndReportDialog::enableRadioChoice(const Section& section, bool enabled)
{
    const int radio = procCheckedRadio(*this, section);
    enable(section.setCombo, enabled && radio == 1);
    enable(section.methodCombo, enabled && radio == 2);
}

// Closing the process radios leaves the checked one in place, so opening them again also reopens
// the box that belongs to it.
void ProcessAndReportDialog::enableProcessChoices()
{
    const bool open = checked(IDC_PR_PROCESS) && !checked(IDC_PR_USE_RESULT_METHODS);
    for (int id : kProcessSection.radios)
        enable(id, open);
    enableRadioChoice(kProcessSection, open);
}

// A type-2 selection makes processing compulsory: the tick is put back before the message. The
// rest then reads the tick afresh, so refused and accepted clicks run through the same steps.
void ProcessAndReportDialog::OnProcessClicked()
{
    if (!checked(IDC_PR_PROCESS) && m_requests->type2Selected) {
        CheckDlgButton(IDC_PR_PROCESS, BST_CHECKED);
        AfxMessageBox(IDS_PR_PROCESS_REQUIRED, MB_OK | MB_ICONINFORMATION);
    }
    const bool processing = checked(IDC_PR_PROCESS);
    enableProcessChoices();
    enable(IDC_PR_USE_RESULT_METHODS, processing);
    enable(IDC_PR_CALIBRATION, processing);
    const CComboBox* calibration = procCombo(*this, IDC_PR_CALIBRATION);
    // Entry 1, integrate only, keeps this closed even when processing is switched back on.
    enable(IDC_PR_CLEAR_CALIBRATION,
           processing && !(calibration != nullptr && calibration->GetCurSel() == 1));
    showSignature();
}

// Ticking this drops a set or method chosen before, because the radio goes back to 0. Clearing the
// tick opens the radios again but does not bring that choice back.
void ProcessAndReportDialog::OnUseResultMethods()
{
    if (checked(IDC_PR_USE_RESULT_METHODS)) {
        procCheckRadio(*this, kProcessSection, 0);
        MessageBox(Resources::string(IDS_PR_USE_RESULT_METHODS_WARNING),
                   Resources::string(IDS_PR_USE_RESULT_METHODS_CAPTION), MB_OK | MB_ICONEXCLAMATION);
    }
    enableProcessChoices();
}

void ProcessAndReportDialog::OnCalibrationChanged()
{
    const CComboBox* calibration = procCombo(*this, IDC_PR_CALIBRATION);
    const bool integrateOnly = calibration != nullptr && calibration->GetCurSel() == 1;
    // Disabling alone would leave an old tick for readBack to store, so it is removed first.
    if (integrateOnly)
        CheckDlgButton(IDC_PR_CLEAR_CALIBRATION, BST_UNCHECKED);
    enable(IDC_PR_CLEAR_CALIBRATION, !integrateOnly && checked(IDC_PR_PROCESS));
    enableProcessChoices();
}

// Works out both the section and the position from the id. For IDC_PR_REPORT_SET it finds the
// report section with i = 1, opens the report set box and closes the report method box; the other
// sections are untouched.
void ProcessAndReportDialog::OnRadio(UINT id)
{
    for (const Section* section : {&kProcessSection, &kReportSection, &kExportSection})
        for (int i = 0; i < 3; ++i)
            if (section->radios[i] == int(id)) {
                procCheckRadio(*this, *section, i);
                enable(section->setCombo, i == 1);
                enable(section->methodCombo, i == 2);
            }
}

// Carries the chosen method set on to reporting and exporting by list position, which relies on
// OnInitDialog having filled the three boxes from the same names. SetCurSel sends no change
// notice, so OnReportSetChanged does not run and the export box is set here as well.
void ProcessAndReportDialog::OnProcessSetChanged()
{
    const CComboBox* processSets = procCombo(*this, IDC_PR_PROCESS_SET_NAME);
    const int at = processSets != nullptr ? processSets->GetCurSel() : -1;
    for (int id : {IDC_PR_REPORT_SET_NAME, IDC_PR_EXPORT_SET_NAME})
        if (CComboBox* other = procCombo(*this, id))
            other->SetCurSel(at);
}

void ProcessAndReportDialog::OnReportSetChanged()
{
    const CComboBox* reportSets = procCombo(*this, IDC_PR_REPORT_SET_NAME);
    if (CComboBox* exportSets = procCombo(*this, IDC_PR_EXPORT_SET_NAME))
        exportSets->SetCurSel(reportSets != nullptr ? reportSets->GetCurSel() : -1);
}

void ProcessAndReportDialog::OnReportClicked()
{
    CComboBox* printers = procCombo(*this, IDC_PR_PRINTER);
    if (printers != nullptr)
        printers->ResetContent();
    if (checked(IDC_PR_REPORT))
        fillPrinters();
    readBack();
}

void ProcessAndReportDialog::OnCommentChosen()
{
    // OnOK reads the comment from the text box even when showSignature has hidden it, so a chosen
    // comment has to be copied there.
    SetDlgItemText(IDC_PR_COMMENT, procSelectedText(procCombo(*this, IDC_PR_COMMENT_CHOICE)));
}

// Copies the controls into the request and answers false, after a message, when something needed
// is missing. It writes as it goes: if the report section fails, the process section has already
// been stored.
bool ProcessAndReportDialog::readBack()
{
    const struct
    {
        const Section* section;
        ProcSrvReq::Section* stored;
    } sections[] = {{&kProcessSection, &m_request->process},
                    {&kReportSection, &m_request->report},
                    {&kExportSection, &m_request->exportSection}};
    for (const auto& [section, stored] : sections) {
        stored->on = checked(section->check);
        if (!stored->on)
            continue;
        const int radio = procCheckedRadio(*this, *section);
        stored->source = procSourceOfRadio(radio);
        stored->method.Empty();
        if (radio != 0) {
            const CComboBox* box = procCombo(*this, radio == 1 ? section->setCombo : section->methodCombo);
            if (box == nullptr || box->GetCurSel() < 0) {
                AfxMessageBox(IDS_PR_METHOD_MISSING, MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
            stored->method = procSelectedText(box);
        }
        if (section == &kProcessSection) {
            // The tick means the opposite of the stored value: ticked gives 0, clear gives 1.
            // These fields are written only while processing is on; otherwise they keep their
            // earlier values.
            m_request->newProcessing = checked(IDC_PR_USE_RESULT_METHODS) ? 0 : 1;
            m_request->clearCalibration = checked(IDC_PR_CLEAR_CALIBRATION);
            // Entry 2 is stored as 3; no selection is stored as 1.
            const CComboBox* calibration = procCombo(*this, IDC_PR_CALIBRATION);
            m_request->calibrationChoice =
                calibration != nullptr && calibration->GetCurSel() >= 0 ? calibration->GetCurSel() + 1 : 1;
        }
        if (section == &kReportSection) {
            const CComboBox* printers = procCombo(*this, IDC_PR_PRINTER);
            m_request->printer = procSelectedText(printers);
            // A report needs a printer whatever radio is chosen.
            if (printers == nullptr || printers->GetCurSel() < 0) {
                AfxMessageBox(IDS_PR_METHOD_MISSING, MB_OK | MB_ICONEXCLAMATION);
                return false;
            }
        }
    }
    // m_kind already has 20 replaced by 5, so peaks are stored under the class of results.
    m_request->objectKind = ViewFilterTypeToDbClass(m_kind);
    m_request->reserved = 0;
    m_requests->lastPrinter = procSelectedText(procCombo(*this, IDC_PR_PRINTER));
    if (!m_request->process.on && !m_request->report.on && !m_request->exportSection.on) {
        AfxMessageBox(IDS_PR_NOTHING_TO_DO, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void ProcessAndReportDialog::OnOK()
{
    if (!readBack())
        return;
    GetDlgItemText(IDC_PR_COMMENT, m_comment);
    if (!checked(IDC_PR_PROCESS)) {
        EndDialog(IDOK);
        return;
    }
    // The password goes from its box into the credential, which the check wipes whatever it answers.
    TakePasswordFromEdit(GetDlgItem(IDC_PR_PASSWORD), m_credential);
    const int answer = m_signOff.PromptForSignoffIfNeeded(kProcessSignOffType, m_credential, m_comment,
                                                          m_failedCount, CString());
    m_credential.Clear();
    // Only Proceed closes the dialog. After a wrong password, or any other answer, it stays open
    // with the request already filled in.
    if (answer == SysObjSignOff::Proceed) {
        EndDialog(IDOK);
        return;
    }
    // The check keeps the count of failed attempts in the database and gives it back here.
    if (answer == SysObjSignOff::WrongPassword)
        AfxMessageBox(Resources::string(IDS_SIGNOFF_WRONG_PASSWORD), MB_OK | MB_ICONEXCLAMATION);
}

// Attaches the sign-off gathered by OnOK to the given ids inside one transaction. Without a
// pending sign-off it answers 0 and opens no transaction.
int ProcessAndReportDialog::StoreSignature(const Ids& ids)
{
    if (!m_signOff.IsPending())
        return 0;
    ModelDb::Transaction transaction;
    // The first nonzero code, from the start or from one id, stops further storing and is what End
    // receives. With no ids, End gets the start status.
    int rc = transaction.Status();
    for (const IDENT id : ids)
        if (rc == 0)
            rc = m_signOff.StoreSigned(*transaction.Connection(), id, 0);
    return transaction.End(rc);
}
