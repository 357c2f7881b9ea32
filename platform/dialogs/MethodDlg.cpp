/*
 * Runs the user's side of loading and storing a method on top of Method's own database calls. Open
 * turns a name into a loaded method, going through Choose when the name is empty, while Reset
 * decides which stored version stands behind a method already in memory. Save either stores
 * directly or hands over to SaveAs, and both end in store, where the write happens and a failure
 * is reported. The objects hold just a caption, a parent window and the alongside action, so one
 * can serve many calls.
 */
#include "MethodDlg.h"

#include "MethodNameDlg.h"

#include <algorithm>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <resources/Resources.h>
#include <resources/methoddlg_ids.h>
#include <vector>

MethodDlg::MethodDlg(kw::res::StringId titleId, CWnd* parent) : m_titleId(titleId), m_parent(parent) {}

CString MethodDlg::title() const
{
    return m_titleId.value != 0 ? Resources::string(m_titleId) : CString();
}

bool MethodDlg::Choose(int kind, CString& name) const
{
    std::vector<CString> names;
    Method::Names(kind, names);
    if (names.empty()) {
        AfxMessageBox(IDS_METHOD_NONE_STORED, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MethodNameDlg dialog(MethodNameDlg::kOpen, title(), std::move(names), m_parent);
    // The caller's current name is preselected if it is stored; it is overwritten only after OK,
    // so a cancel leaves it as it was.
    dialog.m_name = name;
    if (dialog.DoModal() != IDOK)
        return false;
    name = dialog.m_name;
    return true;
}

std::unique_ptr<Method> MethodDlg::Open(int kind, const CString& name) const
{
    CString chosen = name;
    if (chosen.IsEmpty() && !Choose(kind, chosen))
        return nullptr;
    int status = 0;
    std::unique_ptr<Method> method = Method::FetchPoly(chosen, kind, &status);
    if (method == nullptr)
        AfxMessageBoxFormat(IDS_METHOD_NOT_OPENED, MB_OK | MB_ICONEXCLAMATION, 0, chosen,
                            CString(ModelStatusText(status)));
    return method;
}

std::unique_ptr<Method> MethodDlg::Reset(const Method& method) const
{
    int status = 0;
    std::unique_ptr<Method> stored;
    // The most exact source wins: an id fetches that very version, a name known for this kind
    // fetches by name, and only when neither exists is an empty method made. A failed fetch does
    // not fall through to the next source, so a read error is not hidden behind an empty method.
    if (!ModelDb::IsNull(method.GetId()))
        stored = Method::FetchPoly(method.GetId(), &status);
    else if (!ModelDb::IsNull(Method::IdFromName(method.GetName(), method.Kind())))
        stored = Method::FetchPoly(method.GetName(), method.Kind(), &status);
    else if ((stored = Method::Make(method.Kind())))
        stored->SetName(method.GetName());
    if (stored == nullptr)
        AfxMessageBoxFormat(IDS_METHOD_NOT_OPENED, MB_OK | MB_ICONEXCLAMATION, 0, method.GetName(),
                            CString(ModelStatusText(status)));
    return stored;
}

bool MethodDlg::Save(Method& method) const
{
    if (!IsNameValid(method.GetName()) || ModelDb::IsNull(method.GetId()))
        return SaveAs(method);
    return store(method);
}

bool MethodDlg::SaveAs(Method& method) const
{
    std::vector<CString> names;
    Method::Names(method.Kind(), names);
    // The list is copied here, not moved as in Choose, because it is searched again below for a
    // name in use.
    MethodNameDlg dialog(MethodNameDlg::kSave, title(), names, m_parent);
    dialog.m_name = IsNameValid(method.GetName()) ? method.GetName() : CString();
    if (dialog.DoModal() != IDOK)
        return false;
    const CString former = method.GetName();
    // True only for a method that has an id and keeps its name, which then needs no question. A
    // method "A" with an id confirmed as "A" goes straight to store; one without an id confirmed
    // as "A" while "A" is listed asks first, and then calls ReplaceCurrent.
    const bool sameName = dialog.m_name == former && !ModelDb::IsNull(method.GetId());
    if (!sameName && std::find(names.begin(), names.end(), dialog.m_name) != names.end()) {
        if (AfxMessageBoxFormat(IDS_METHOD_REPLACE, MB_YESNO | MB_ICONQUESTION, 0, dialog.m_name) != IDYES)
            return false;
    }
    method.SetName(dialog.m_name);
    if (!sameName)
        method.ReplaceCurrent();
    if (store(method))
        return true;
    // Restored only after store has shown its message, which therefore names the method as the
    // user tried to save it.
    method.SetName(former);
    return false;
}

bool MethodDlg::SaveModified(const CString& name, bool modified, const SaveAction& save) const
{
    if (!modified)
        return true;
    switch (AfxMessageBoxFormat(IDS_METHOD_SAVE_CHANGES, MB_YESNOCANCEL | MB_ICONQUESTION, 0, name)) {
    case IDYES:
        return save();
    case IDNO:
        return true;
    // Cancel, and any answer other than Yes or No, stops the caller.
    default:
        return false;
    }
}

bool MethodDlg::store(Method& method) const
{
    const ProjectContext* context = ProjectContext::Current();
    // Without a current project the user name is passed empty. Status 0 means stored; other values
    // are turned into text for the message.
    const int status =
        method.Store(context != nullptr ? context->UserName() : CString(), CString(), m_alongside);
    if (status == 0)
        return true;
    AfxMessageBoxFormat(IDS_METHOD_NOT_STORED, MB_OK | MB_ICONEXCLAMATION, 0, method.GetName(),
                        CString(ModelStatusText(status)));
    return false;
}
