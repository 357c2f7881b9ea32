/*
 * Takes requests to edit or preview a report method and carries them out later, and keeps the
 * current entry and a count of failures per user. A request is stored in the pending fields and a
 * message is posted to the main window; RunPendingRequest does the work when it is given that
 * message. There is one set of pending fields, so a later request replaces an earlier one. A busy
 * document refuses both new requests and the running of stored ones.
 */
#include "CRptDoc.h"

#include "ReportHints.h"
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/CWnd.h>

IMPLEMENT_DYNCREATE(CRptDoc, MDocument)

CRptDoc::CRptDoc() = default;
CRptDoc::~CRptDoc() = default;

void CRptDoc::OnLogOn()
{
    if (const ProjectContext* context = ProjectContext::Current())
        m_generator.SetUserNameTypeProj(context->UserName(), context->UserName(), 0, context->ProjectName(),
                                        CString());
}

BOOL CRptDoc::CanCloseFinalFrame()
{
    return ProjectContext::Current() == nullptr ? TRUE : MDocument::CanCloseFinalFrame();
}

void CRptDoc::PostToMain(UINT message, WPARAM wParam) const
{
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(message, wParam, 0);
}

void CRptDoc::SendCommandToMain(UINT command) const
{
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_COMMAND, command, 0);
}

void CRptDoc::SetCurrentEntry(int index)
{
    const int count = int(m_entries.size());
    // An index outside the list is ignored and the current entry stays.
    if (count == 0 || index < 0 || index >= count)
        return;
    m_currentEntry = index;
    m_generator.GetIds() = m_entries[size_t(index)];
    m_needsGeneration = true;
}

void CRptDoc::AddFailure(const CString& user)
{
    for (auto& [name, count] : m_failures)
        if (name == user) {
            ++count;
            return;
        }
    // A user's first failure starts the count at 1.
    m_failures.emplace_back(user, 1);
}

int CRptDoc::GetFailureCount(const CString& user) const
{
    for (const auto& [name, count] : m_failures)
        if (name == user)
            return count;
    return 0;
}

void CRptDoc::RemoveFailure(const CString& user)
{
    std::erase_if(m_failures, [&](const auto& failure) { return failure.first == user; });
}

std::int32_t CRptDoc::EditMethod(const CString& name)
{
    if (m_busy)
        return 0;
    m_pendingMethod = name;
    PostToMain(kEditMethodMessage);
    // 1 means the request was accepted, not that the method was opened.
    return 1;
}

std::int32_t CRptDoc::PreviewReport(std::int32_t kind, const Ids& ids, const CString& method)
{
    if (m_busy)
        return 0;
    m_pendingMethod = method;
    m_pendingIds = ids;
    m_pendingKind = kind;
    PostToMain(kPreviewMessage);
    return 1;
}

std::int32_t CRptDoc::NewMethod()
{
    if (m_busy)
        return 0;
    PostToMain(WM_COMMAND, 58112);
    PostToMain(WM_COMMAND, 57600);
    return 1;
}

LRESULT CRptDoc::RunPendingRequest(UINT message)
{
    if (m_busy)
        return kBusy;
    if (message == kEditMethodMessage) {
        // A copy, since a new request may overwrite the pending name while the method is opening.
        const CString name = m_pendingMethod;
        const int opened = OpenMethod(&name);
        if (opened)
            SendCommandToMain(23122); // the layout mode of the report window
        return opened;
    }
    if (message == kPreviewMessage) {
        const Ids ids = m_pendingIds;
        const int kind = m_pendingKind;
        // Cleared before the preview starts; clearing afterwards could wipe a request stored
        // meanwhile.
        m_pendingKind = 0;
        m_pendingIds.clear();
        return PreviewObjectsWithMethod(ids, kind, m_pendingMethod);
    }
    return 0;
}
