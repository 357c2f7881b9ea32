/*
 * Holds the last action as a kind and a name and moves both through the project's preference
 * record. Set filters what may be remembered, and Store and Load share Serialize, so the order
 * there, class header, 32-bit kind, then name, is the layout of stored records.
 */
#include "LastAction.h"

#include <base/data/Pref.h>
#include <base/data/ProjectContext.h>
#include <framework/core/CArchive.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>

IMPLEMENT_SERIAL(LastAction, CObject, VERSIONABLE_SCHEMA | 1)

void LastAction::Set(int kind, const char* name)
{
    switch (kind) {
    case None:
    case SingleInjection:
        m_kind = kind;
        // Clears the name of an earlier method or wizard run, which would otherwise be stored with
        // a kind that has none.
        m_name.Empty();
        return;
    case RunSampleSetMethod:
    case RunWizard:
        // Kind and name change together or not at all, so a refused name leaves the former action
        // repeatable.
        if (name != nullptr && *name != '\0' && Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD) != name) {
            m_kind = kind;
            m_name = name;
        }
        return;
    default:
        return;
    }
}

CString LastAction::GetDescription() const
{
    switch (m_kind) {
    case None:
        return Resources::string(IDS_LAST_ACTION_NONE);
    case SingleInjection:
        return Resources::string(IDS_LAST_ACTION_SINGLE);
    case RunSampleSetMethod:
        return Resources::format(IDS_LAST_ACTION_RUN_METHOD, m_name);
    case RunWizard:
        return Resources::format(IDS_LAST_ACTION_WIZARD, m_name);
    default:
        return CString();
    }
}

void LastAction::Store()
{
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr) {
        return;
    }
    std::unique_ptr<CArchive> archive = Pref::CreateArchive();
    Serialize(*archive);
    Pref::StorePref(context->Schema(), RecordName, *archive);
}

void LastAction::Load()
{
    // Reset before the context is looked up, so an action from another project does not survive
    // when nothing can be loaded.
    m_kind = None;
    m_name.Empty();
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr) {
        return;
    }
    Pref::Load(context->Schema(), RecordName, [this](CArchive& ar) {
        // Read into a temporary first: an exception halfway through the record leaves this object
        // at None with an empty name.
        LastAction read;
        read.Serialize(ar);
        m_kind = read.m_kind;
        m_name = read.m_name;
    });
}

void LastAction::Serialize(CArchive& ar)
{
    ar.SerializeClass(RUNTIME_CLASS(LastAction));
    if (ar.IsStoring()) {
        ar << static_cast<int32_t>(m_kind) << m_name;
    } else {
        int32_t kind = None;
        ar >> kind >> m_name;
        m_kind = kind;
    }
}
