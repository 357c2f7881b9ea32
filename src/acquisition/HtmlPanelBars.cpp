/*
 * Matches the connected system's instruments with their installed pages, making docked bars for
 * panel pages and list entries for line-parameter pages. Both functions drop the earlier results
 * before checking for a system, so a disconnected document ends up with none. Instruments without
 * a page are passed over.
 */
#include "HtmlPanelBars.h"

#include "CreateHtmlControlBar.h"
#include "InstrumentPanelPage.h"
#include "MHtmlBar.h"
#include "PanelContext.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <model/data/acquisition/InstConfig.h>
#include <run/CDrummelinDoc.h>
#include <run/HtmlEditorData.h>
#include <vector>

namespace {

void removeHtmlPanelBars(CFrameWnd& frame)
{
    // Destroying a bar can change the frame's own list, so the panels are collected first and
    // destroyed in a second loop.
    std::vector<CControlBar*> panels;
    for (CControlBar* bar : frame.GetControlBars())
        if (bar->IsKindOf(RUNTIME_CLASS(MHtmlBar)))
            panels.push_back(bar);
    for (CControlBar* bar : panels)
        bar->DestroyWindow();
}

} // namespace

void CreateHtmlPanelBars(CFrameWnd& frame, const CDrummelinDoc& doc, const ProjectContext* project)
{
    removeHtmlPanelBars(frame);
    if (!doc.config || !doc.instrumentServer)
        return;
    const CString context = PanelContext::Of(project, doc.systemName).ToXml();
    UINT id = kFirstHtmlBarId;
    MHtmlBar* previous = nullptr;
    for (const InstConfig& instrument : doc.config->instruments) {
        HtmlPanelSpec spec;
        if (!InstrumentPanelPage::Find(instrument.type, instrument.model, spec.pageAddress, spec.size))
            continue;
        spec.title = instrument.name;
        spec.settings.node = doc.node;
        spec.settings.user = project != nullptr ? project->UserName() : CString();
        spec.settings.instrumentName = instrument.name;
        spec.settings.contextXml = context;
        auto* bar = new MHtmlBar(true);
        // The bar may delete itself when its creation fails halfway; the guard tells whether the
        // object still exists, which prevents a second delete.
        const CWnd::Guard alive(bar);
        if (!CreateHtmlControlBar(*bar, frame, kHtmlBarStyle, id, spec)) {
            // A bar whose window never came has not deleted itself.
            if (alive)
                delete bar;
            return;
        }
        if (previous == nullptr)
            frame.DockControlBar(bar, AFX_IDW_DOCKBAR_BOTTOM);
        else
            bar->DockBeside(*previous);
        previous = bar;
        // Ids advance only for bars that were made: if the first and third instruments have pages,
        // they get 59434 and 59435.
        ++id;
    }
    if (previous != nullptr)
        frame.RecalcLayout();
}

void ListHtmlEditors(CDrummelinDoc& doc)
{
    doc.htmlEditors.clear();
    if (!doc.config || !doc.instrumentServer)
        return;
    for (std::size_t i = 0; i < doc.config->instruments.size(); ++i) {
        const InstConfig& instrument = doc.config->instruments[i];
        HtmlEditorData editor;
        if (!InstrumentPanelPage::FindLinePage(instrument.type, instrument.model, editor.pageAddress,
                                               editor.size))
            continue;
        // Here the instrument's index counts, gaps included: the first and third instruments get
        // the first command plus 0 and plus 2, so a command leads straight back to its instrument.
        editor.command = kFirstHtmlEditorCommand + unsigned(i);
        editor.menuText = instrument.model;
        editor.titleText = instrument.name;
        doc.htmlEditors.push_back(editor);
    }
}
