/*
 * Lets an outside caller drive the editor's document. Session calls go straight to the MDocument
 * base, while requests to edit a method are sent to the views as hints, so the views do the actual
 * opening. A system chosen here is stored in the document, where a view can use it for a new
 * method.
 */
#include "InstrumentEditorAutomation.h"

#include "InstrumentEditorDoc.h"
#include "InstrumentEditorHints.h"

#include <dialogs/SelectSystemDlg.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/acquisition/InstConfig.h>

bool InstrumentEditorAutomation::Initialize(const CString& user, const CString& project, const CString& node,
                                            const CString& system)
{
    // The qualified name calls MDocument's own version, even if the document's class overrides it.
    return m_doc.MDocument::Initialize(user, project, node, system);
}

bool InstrumentEditorAutomation::Confirm(const CString& user, const CString& project)
{
    return m_doc.MDocument::Confirm(user, project);
}

bool InstrumentEditorAutomation::Lock(bool lock)
{
    return m_doc.MDocument::Lock(lock);
}

std::int32_t InstrumentEditorAutomation::GetFrameHandle()
{
    return m_doc.MDocument::GetFrameHandle();
}

bool InstrumentEditorAutomation::GetVisible()
{
    const CFrameWnd* frame = m_doc.GetFirstFrame();
    return frame != nullptr && frame->IsWindowVisible();
}

void InstrumentEditorAutomation::SetVisible(bool visible)
{
    CFrameWnd* frame = m_doc.GetFirstFrame();
    if (frame == nullptr)
        return;
    // The document's frame and the main window are restored or minimised together; without a frame
    // neither is touched.
    for (CWnd* window : {static_cast<CWnd*>(frame), AfxGetMainWnd()}) {
        if (window == nullptr)
            continue;
        window->ShowWindow(visible ? SW_RESTORE : SW_MINIMIZE);
        if (visible)
            window->SetForegroundWindow();
    }
}

std::int32_t InstrumentEditorAutomation::EditMethod(const CString& name)
{
    // An empty name asks for a new method. The result is 1 either way and does not tell whether a
    // view opened anything.
    if (name.IsEmpty())
        m_doc.UpdateAllViews(nullptr, instrumenthint::kNewMethod, nullptr);
    else
        m_doc.UpdateAllViews(nullptr, instrumenthint::kEditMethod, name);
    return 1;
}

void InstrumentEditorAutomation::SelectSystem(const CString& system, const CString& node)
{
    SelectSystemDlg connection(&m_doc, nullptr);
    // Only a non-zero result hands the configuration over; after a failed connection the document
    // keeps the one it had.
    if (connection.ConnectToSystem(node, system, 1, nullptr) != 0)
        m_doc.SetSystemConfiguration(connection.TakeConfig());
}

std::int32_t InstrumentEditorAutomation::EditMethodById(std::int32_t id)
{
    // The id travels as a long payload, and the 0 returned says nothing about whether the method
    // was found.
    m_doc.UpdateAllViews(nullptr, instrumenthint::kEditMethodById, long(id));
    return 0;
}
