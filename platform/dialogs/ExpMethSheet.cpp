/*
 * Holds the export method being edited and takes it through opening, checking and saving, with its
 * two pages working on that one object. Menu choices arrive as posted commands; New, Open and
 * Close first pass through SaveIfModified, which may save, drop the changes or stop the command.
 * Saving reads the active page, validates the method and then stores it, and the modified flag is
 * cleared after success alone. That flag is also how SaveIfModified learns whether a save it
 * started went through.
 */
#include "ExpMethSheet.h"

#include "DirectoryExists.h"
#include "ExportFileName.h"
#include "MailRecipientList.h"
#include "MethodDlg.h"
#include "SelectFieldDlg.h"

#include <QMenuBar>
#include <array>
#include <base/data/MailHandOff.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/MessageMap.h>
#include <resources/Resources.h>
#include <resources/export_ids.h>
#include <resources/import_ids.h>

namespace {
// Without a current project nobody has the privilege, so the sheet can then show and change a
// method but not save it.
bool MayEditMethods()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(ExpMethSheet::kEditPrivilege);
}

// The name the method is stored under as its author; empty without a current project.
CString CurrentUser()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr ? context->UserName() : CString();
}

// A missing folder of an output that is on: the question, and whether the save goes on.
bool FolderMayBeMissing(const CString& folder, kw::res::StringId question)
{
    return DirectoryExists(folder) ||
           AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == static_cast<int>(IDYES);
}
} // namespace

BEGIN_MESSAGE_MAP(ExpMethSheet, MPropertySheet)
ON_COMMAND(ID_EXPMETH_CLOSE, &ExpMethSheet::OnClose)
ON_COMMAND(ID_EXPMETH_NEW, &ExpMethSheet::OnNew)
ON_COMMAND(ID_EXPMETH_SAVE, &ExpMethSheet::OnSave)
ON_COMMAND(ID_EXPMETH_OPEN, &ExpMethSheet::OnOpen)
ON_COMMAND(ID_EXPMETH_SAVE_AS, &ExpMethSheet::OnSaveAs)
END_MESSAGE_MAP()

ExpMethSheet::ExpMethSheet(const CString& method, CWnd* parent, UINT firstPage)
    : MPropertySheet(IDS_EXPMETH_TITLE, parent, firstPage), m_mayEdit(MayEditMethods())
{
    if (!method.IsEmpty()) {
        // A failed fetch or a method of another type makes the cast give null. The sheet then
        // keeps its default method without a name, as after New. The leading :: picks the global
        // class, because the sheet has a member called Method.
        const std::unique_ptr<::Method> stored = ::Method::FetchPoly(method, ExportMeth::kKind);
        if (const auto* found = dynamic_cast<const ExportMeth*>(stored.get()))
            m_method = *found;
    }
    SetTitleFromMethod();
}

// The order of the calls sets the page numbers: as firstPage, 0 is the field page and 1 the
// raw-data page. The sheet owns both pages as members.
std::intptr_t ExpMethSheet::DoModal()
{
    AddPage(&m_fieldPage);
    AddPage(&m_rawPage);
    return MPropertySheet::DoModal();
}

// Adds the menu bar to the finished sheet window and makes room for it by moving the existing
// controls down.
BOOL ExpMethSheet::CreateDialogWindow(CWnd* pOwner)
{
    if (!MPropertySheet::CreateDialogWindow(pOwner))
        return FALSE;
    m_menu.LoadMenu(IDR_EXPMETH);
    auto* bar = new QMenuBar(GetWidget());
    // The menu handlers keep this guard in place of a bare pointer, so a choice that comes after
    // the sheet is gone does nothing.
    const CWnd::Guard self(this);
    // The command is posted, not run at once, so the menu can finish its own handling before Close
    // ends the dialog.
    const auto choose = [self](UINT id) {
        if (CWnd* sheet = self.get())
            sheet->PostMessage(WM_COMMAND, id, 0);
    };
    for (int i = 0; i < int(m_menu.GetMenuItemCount()); ++i) {
        CMenu* popup = m_menu.GetSubMenu(i);
        QMenu* shown = bar->addMenu(m_menu.GetMenuString(UINT(i), MF_BYPOSITION).toQString());
        // A popup is filled each time it is about to open. UpdateMenu therefore just changes
        // m_menu, and the next opening shows the new grey states.
        QObject::connect(shown, &QMenu::aboutToShow, shown, [popup, shown, choose] {
            popup->FillQMenu(
                shown, [](CMenu*, UINT) {}, choose);
        });
    }
    // Kept for the pages too, which shift themselves by it when they are initialised.
    m_menuBarHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, GetWidget()->width(), m_menuBarHeight);
    // With a bar 20 high, a control at y 10 moves to 30, and the sheet below grows by the same 20,
    // so nothing is cut off at the bottom.
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        const QRect g = child->GetWidget()->geometry();
        child->MoveWindow(g.x(), g.y() + m_menuBarHeight, g.width(), g.height());
    }
    GetWidget()->resize(GetWidget()->width(), GetWidget()->height() + m_menuBarHeight);
    return TRUE;
}

BOOL ExpMethSheet::OnInitDialog()
{
    UpdateMenu();
    // The menu closes and saves; OK, Cancel, Apply and Help would only compete with it.
    HideStandardButtons();
    return MPropertySheet::OnInitDialog();
}

// Save needs the privilege and a name to store under, Save As just the privilege. A new method
// thus starts with Save grey and Save As available to those who may edit. Call it whenever the
// name may have changed.
void ExpMethSheet::UpdateMenu()
{
    const bool maySave = m_mayEdit && !m_method.GetName().IsEmpty();
    m_menu.EnableMenuItem(ID_EXPMETH_SAVE, MF_BYCOMMAND | (maySave ? MF_ENABLED : MF_GRAYED));
    m_menu.EnableMenuItem(ID_EXPMETH_SAVE_AS, MF_BYCOMMAND | (m_mayEdit ? MF_ENABLED : MF_GRAYED));
}

// A method without a name leaves the bare title text.
void ExpMethSheet::SetTitleFromMethod()
{
    SetTitle(Resources::string(IDS_EXPMETH_TITLE) + m_method.GetName());
}

// Replaces the edited method without asking, so callers settle unsaved changes first. The new
// contents go into the existing object, whose field lists the pages' tables point to, and the
// pages are refreshed after that.
void ExpMethSheet::TakeMethod(const ExportMeth& method)
{
    m_method = method;
    SetTitleFromMethod();
    m_modified = false;
    UpdateMenu();
    m_fieldPage.Refresh();
    m_rawPage.Refresh();
}

void ExpMethSheet::SetSummaryText(CWnd* window)
{
    if (window == nullptr)
        return;
    const auto state = [](bool on) {
        return Resources::string(on ? IDS_EXPMETH_PART_ON : IDS_EXPMETH_PART_OFF);
    };
    // A page with a window is asked for its buttons, which may be ahead of the method. A page not
    // opened yet has none, and there the method's own values are right.
    const bool field = m_fieldPage.GetSafeHwnd() ? m_fieldPage.PartSwitchedOn() : m_method.DoFieldExport();
    const bool raw = m_rawPage.GetSafeHwnd() ? m_rawPage.PartSwitchedOn() : m_method.DoRawExport();
    window->SetWindowText(Resources::format(IDS_EXPMETH_SUMMARY, state(field), state(raw)));
}

bool ExpMethSheet::CheckFileName(const CString& name, kw::res::StringId message)
{
    if (IsExportFileNameClean(name))
        return true;
    AfxMessageBox(Resources::format(message, name), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

// Stops at the first entry that is wrong and selects it in the edit. The result is true when the
// whole list passed; an empty list, no edit or no installed mail gives false without a message.
bool ExpMethSheet::ValidateMailRecipients(const CString& list, CEdit* edit)
{
    if (list.IsEmpty() || edit == nullptr || !IsMailInstalled())
        return false;
    for (const MailRecipient& part : SplitMailRecipients(list)) {
        // 0 means a valid name. Two codes have messages of their own here, and another code is
        // itself the id of the text to show.
        const int code = IsNameValid(part.name);
        if (code == 0)
            continue;
        const kw::res::StringId message = code == kMailNameNotAnAddress ? IDS_EXPMETH_RECIPIENT_NOT_ADDRESS
                                          : code == kMailNameSeveralAddresses ? IDS_EXPMETH_RECIPIENT_SEVERAL
                                                                              : kw::res::StringId(code);
        AfxMessageBox(Resources::format(message, part.name), MB_OK | MB_ICONEXCLAMATION);
        edit->SetFocus();
        // The positions count within the list as passed, so the edit must still hold that same
        // text.
        edit->SetSel(part.start, part.end);
        return false;
    }
    AfxMessageBox(IDS_EXPMETH_RECIPIENTS_VALID, MB_OK | MB_ICONINFORMATION);
    return true;
}

// Decides whether the method can be stored. A refused file name or mixed summaries end the save,
// while a missing folder or a method with nothing switched on is a question that the person may
// answer with Yes. The checks stop at the first refusal, so one message is dealt with at a time.
bool ExpMethSheet::ValidateMethod()
{
    // The typed values of the visible page must reach the method before it is judged. If that read
    // fails, for example because mail has no recipients, there is nothing to check yet.
    CPropertyPage* active = GetActivePage();
    if (active != nullptr && !active->UpdateData(TRUE))
        return false;
    const ExportMeth& m = m_method;
    if (!m.DoReportExport() && !m.DoRawExport() && !m.DoFieldExport() &&
        AfxMessageBox(IDS_EXPMETH_NOTHING_ON, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    if (m.DoReportExport()) {
        const std::array<kw::res::StringId, 3> questions = {IDS_EXPMETH_REPORT1_FOLDER_MISSING,
                                                            IDS_EXPMETH_REPORT2_FOLDER_MISSING,
                                                            IDS_EXPMETH_REPORT3_FOLDER_MISSING};
        // The report outputs share one file name, which is checked once and just when one of them
        // writes a file. A report sent by mail alone skips it.
        const bool anyFile = m.reportToFile[0] || m.reportToFile[1] || m.reportToFile[2];
        if (anyFile && !CheckFileName(m.reportFileName, IDS_EXPMETH_REPORT_FILE_REFUSED))
            return false;
        // The index joins each folder with its own question, so the array above must stay in
        // output order.
        for (int i = 0; i < 3; ++i) {
            if (m.reportToFile[i] && !FolderMayBeMissing(m_method.ReportFolder(i), questions[i]))
                return false;
        }
    }
    if (m.DoRawExport()) {
        if ((m.rawToFile[0] || m.rawToFile[1]) && !CheckFileName(m.rawFileName, IDS_EXPMETH_RAW_FILE_REFUSED))
            return false;
        if (m.rawToFile[0] && !FolderMayBeMissing(m.RawFolder(0), IDS_EXPMETH_RAW1_FOLDER_MISSING))
            return false;
        if (m.rawToFile[1] && !FolderMayBeMissing(m.RawFolder(1), IDS_EXPMETH_RAW2_FOLDER_MISSING))
            return false;
    }
    // The name is checked before the folder, and a refused name skips the folder question.
    if (m.fieldToFile) {
        if (!CheckFileName(m.fieldFileName, IDS_EXPMETH_FIELD_FILE_REFUSED) ||
            !FolderMayBeMissing(m.fieldFolder, IDS_EXPMETH_FIELD_FOLDER_MISSING))
            return false;
    }
    // Unlike a missing folder this cannot be waved through.
    if (!m.DoSummariesMatch()) {
        AfxMessageBox(IDS_EXPMETH_SUMMARIES_MIX, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void ExpMethSheet::OnSave()
{
    // The menu item is grey without the privilege; a shortcut must not get round that.
    if (!m_mayEdit)
        return;
    // A method without a name yet (a new one kept on closing) is saved under the name the person gives.
    if (m_method.GetName().IsEmpty()) {
        // OnSaveAs does its own validation, title and menu update, so nothing remains to be done
        // here.
        OnSaveAs();
        return;
    }
    if (!ValidateMethod())
        return;
    // A status other than 0 is a failure and is shown with the method's name. The modified flag
    // then stays set, so closing will ask again.
    const int status = m_method.Store(CurrentUser());
    if (status != 0) {
        AfxMessageBox(Resources::format(IDS_EXPMETH_NOT_SAVED, m_method.GetName(), status),
                      MB_OK | MB_ICONSTOP);
        return;
    }
    m_modified = false;
    SetTitleFromMethod();
}

void ExpMethSheet::OnSaveAs()
{
    if (!m_mayEdit || !ValidateMethod())
        return;
    // A save that does not go through leaves the flag, title and menu as they were.
    if (!MethodDlg(IDS_EXPORT_METHOD_DIALOG, this).SaveAs(m_method))
        return;
    m_modified = false;
    SetTitleFromMethod();
    // The method may just have received its first name, which makes the Save item available.
    UpdateMenu();
}

void ExpMethSheet::OnOpen()
{
    const std::unique_ptr<::Method> opened =
        MethodDlg(IDS_EXPORT_METHOD_DIALOG, this).Open(ExportMeth::kKind);
    // The cast gives null for an empty result as well as for another type of method, and in both
    // cases the present method stays without a save question.
    const auto* method = dynamic_cast<const ExportMeth*>(opened.get());
    if (method != nullptr && SaveIfModified())
        TakeMethod(*method);
}

// Returns whether the caller may go on and replace or leave the method.
bool ExpMethSheet::SaveIfModified()
{
    // Without the privilege the changes could not be saved, so they are dropped without a
    // question.
    if (!m_modified || !m_mayEdit)
        return true;
    switch (AfxMessageBox(Resources::format(IDS_EXPMETH_SAVE_CHANGES, m_method.GetName()),
                          MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
        return false;
    case IDYES:
        OnSave();
        // OnSave has no result of its own. A failed check, a failed store or an abandoned Save As
        // leaves the flag set, and this answer then keeps the sheet and its edits.
        return !m_modified;
    // The answer No: the caller goes on and the changes are lost.
    default:
        return true;
    }
}

void ExpMethSheet::OnNew()
{
    if (SaveIfModified())
        TakeMethod(ExportMeth());
}

// Ends with IDOK whether or not something was saved, so the result does not tell the caller about
// a change.
void ExpMethSheet::OnClose()
{
    if (SaveIfModified())
        EndDialog(IDOK);
}

// Cancelling, by the Escape key for instance, asks about unsaved changes just as the Close command
// does.
void ExpMethSheet::OnCancel()
{
    OnClose();
}

// The name is written on OK alone, so after a cancel the caller's text is unchanged; the dialog's
// answer is passed on for the caller to test.
std::intptr_t ExpMethSheet::ChooseField(CString& name)
{
    SelectFieldDlg dialog(ExpMethFieldPage::Groups(), this);
    const std::intptr_t answer = dialog.DoModal();
    if (answer == IDOK)
        name = dialog.m_fieldName;
    return answer;
}
