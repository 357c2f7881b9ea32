/*
 * Runs a three-page wizard that builds a method set in m_set and stores it under a new name.
 * ChooseInstrumentMethod sets up one line for each channel of the chosen method, and Store turns
 * the result into a stored set. Until then an empty method name in a line means that the channel
 * follows the default processing method.
 */
#include "CNewMethSetWizard.h"

#include <base/data/Ids.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/newmethset_ids.h>

IMPLEMENT_DYNAMIC(CNewMethSetWizard, MPropertySheet)

CNewMethSetWizard::CNewMethSetWizard(CWnd* parent, const FilteredMethods& methods)
    : MPropertySheet(Resources::string(IDS_NMS_TITLE).GetString(), parent), m_methods(methods)
{
}

std::intptr_t CNewMethSetWizard::DoModal()
{
    for (CPropertyPage* page :
         std::initializer_list<CPropertyPage*>{&m_instrumentPage, &m_processingPage, &m_namePage})
        AddPage(page);
    SetWizardMode();
    return MPropertySheet::DoModal();
}

std::vector<CString> CNewMethSetWizard::RunnableInstrumentMethods() const
{
    std::vector<CString> names;
    Method::Names(Method::kInstrumentMethod, names);
    // Each stored method is fetched to be tested; a name that does not read as an instrument
    // method, or that the filter rejects, is left out.
    std::erase_if(names, [this](const CString& name) {
        const std::unique_ptr<Method> method = Method::FetchPoly(name, Method::kInstrumentMethod);
        const auto* instruments = dynamic_cast<const InstMeth*>(method.get());
        return instruments == nullptr || !m_methods.Accepts(*instruments);
    });
    return names;
}

bool CNewMethSetWizard::ChooseInstrumentMethod(const CString& name)
{
    if (name == m_set.instMethName && !name.IsEmpty())
        return true; // back and forth keeps the processing methods chosen
    const std::unique_ptr<Method> method = Method::FetchPoly(name, Method::kInstrumentMethod);
    const auto* instruments = dynamic_cast<const InstMeth*>(method.get());
    // Leaves m_set untouched, so an earlier choice survives a method that cannot be read.
    if (instruments == nullptr)
        return false;
    m_set.instMethName = name;
    // The old lines belong to another method's channels, so the processing methods chosen for them
    // go too.
    m_set.lines.clear();
    for (const CString& channel : instruments->GetChannels())
        m_set.lines.push_back({channel, CString()});
    return true;
}

bool CNewMethSetWizard::Store(const CString& name)
{
    if (!Method::IsNameValid(name)) {
        AfxMessageBox(IDS_NMS_NAME_INVALID, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // A null id means that no method set has this name yet.
    if (Method::IdFromName(name, Method::kMethodSet) != GetNULL_IDENT()) {
        AfxMessageBoxFormat(IDS_NMS_NAME_IN_USE, MB_OK | MB_ICONEXCLAMATION, 0, name);
        return false;
    }
    // The work is done on a copy, so after a failed store m_set still has its empty names and
    // those channels keep following the default if the user changes it.
    MethSet stored = m_set;
    stored.SetName(name);
    // A channel left to the default is processed with it: the line names it.
    for (MethSetLine& line : stored.lines)
        if (line.procMethName.IsEmpty())
            line.procMethName = stored.defaultProcMethName;
    const ProjectContext* context = ProjectContext::Current();
    if (const int status = stored.Store(context != nullptr ? context->UserName() : CString()); status != 0) {
        AfxMessageBoxFormat(IDS_NMS_NOT_STORED, MB_OK | MB_ICONEXCLAMATION, 0, status);
        return false;
    }
    m_set = std::move(stored);
    return true;
}
