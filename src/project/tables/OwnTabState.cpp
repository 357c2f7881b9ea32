/*
 * Enables a tab command only while neither a fetch nor the document's query runs; a document of
 * another type blocks nothing.
 */
#include "OwnTabState.h"

#include "TableFetch.h"

#include <framework/ui/windows/CCmdUI.h>
#include <project/ProjectDoc.h>

void UpdateOwnTab(CCmdUI& cmdUI, const CDocument* document, bool checked)
{
    const auto* project = dynamic_cast<const ProjectDoc*>(document);
    const bool idle = !TableFetch::IsRunning() && (project == nullptr || project->queryRunning == 0);
    cmdUI.Enable(idle);
    cmdUI.SetCheck(checked && idle ? 1 : 0);
}
