// The method types the connected system accepts, from the laboratory's compatibility lists.
#include "CDrummelinDoc.h"
#include "RunSamplesHints.h"

#include <base/data/ProjectContext.h>
#include <dialogs/MSplashWnd.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/Resources.h>
#include <resources/run_ids.h>

void CDrummelinDoc::LoadMethodCompatibility()
{
    const ProjectContext* context = ProjectContext::Current();
    if (startupQuestionShowing != 0 || context == nullptr)
        return;
    MSplashWnd::SetSplashText(Resources::string(IDS_READING_METHOD_COMPATIBILITY));
    if (!config)
        return;
    if (!compatibilityRead && context->Shared() != nullptr) {
        // A database error leaves the lists as far as they were read; they are not read again.
        MethodCompatibility::Load(*context->Shared(), compatibilityLists);
        compatibilityRead = true;
    }
    if (defaults.filteredMethods.Filter(config->instruments, compatibilityLists)) {
        CHintPayload<FilteredMethods*> payload(&defaults.filteredMethods);
        UpdateAllViews(nullptr, runhint::kFilteredMethods, &payload);
    }
}
