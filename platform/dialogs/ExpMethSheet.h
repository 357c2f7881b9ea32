// Edits one export method: its field part and its raw-data part on two pages, with its own menu (new,
// open, save, save as, close) instead of OK and Cancel. Without privilege 36 methods are only looked at:
// Save and Save As are grey. The pages edit the method the sheet holds and report changes to it.
#pragma once

#include "ExpMethFieldPage.h"
#include "ExpMethRawPage.h"

#include <base/ui/MPropertySheet.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/ExportMeth.h>
#include <resources/ResourceIds.h>

class CEdit;

class ExpMethSheet : public MPropertySheet
{
public:
    static constexpr int kEditPrivilege = 36;

    // Opens `method` when named and stored (read-only without the privilege); else a new method.
    ExpMethSheet(const CString& method, CWnd* parent, UINT firstPage = 0);

    std::intptr_t DoModal() override;

    ExportMeth& Method() { return m_method; }
    bool MayEdit() const { return m_mayEdit; }
    bool IsModified() const { return m_modified; }
    void SetModified() { m_modified = true; }
    CMenu& SheetMenu() { return m_menu; }
    // The height of the menu bar above the tabs, which the pages leave free.
    int MenuBarHeight() const { return m_menuBarHeight; }

    // "Field export: on. Raw data export: off." into `window` (none: nothing), each part read from its
    // page's switches while the page is up, else from the method.
    void SetSummaryText(CWnd* window);
    // Whether `name` is a usable file name; else a warning made of `message` and the name.
    static bool CheckFileName(const CString& name, kw::res::StringId message);
    // Checks every recipient of `list`; the first that fails is named and selected in `edit`. Nothing is
    // checked (and false answered) without a list, a mail program or an edit.
    static bool ValidateMailRecipients(const CString& list, CEdit* edit);
    // Runs the field chooser on the fields a field table offers; on IDOK `name` is the chosen field.
    std::intptr_t ChooseField(CString& name);
    // The checks before a save; false when the save is to stop.
    bool ValidateMethod();

protected:
    // Puts the menu bar above the tabs: dialogs have no menu bar of their own.
    BOOL CreateDialogWindow(CWnd* pOwner) override;
    BOOL OnInitDialog() override;
    // The system menu's close: as the menu's Close.
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void OnClose();
    void OnNew();
    void OnSave();
    void OnSaveAs();
    void OnOpen();
    // Offers to save a modified method; false when the person cancelled.
    bool SaveIfModified();
    void UpdateMenu();
    void SetTitleFromMethod();
    void TakeMethod(const ExportMeth& method);

    bool m_mayEdit;
    ExpMethFieldPage m_fieldPage;
    ExpMethRawPage m_rawPage;
    bool m_modified = false;
    CMenu m_menu;
    int m_menuBarHeight = 0;
    ExportMeth m_method;
};
