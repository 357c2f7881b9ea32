#include "ProjectOleDataSource.h"

#include <algorithm>
#include <framework/ui/clipboard/DropFiles.h>
#include <project/ProjectDoc.h>

namespace {

// The copy kinds whose objects have archives.
constexpr int kRenderedCopyKinds[] = {1, 2, 3, 4, 5, 6, 10, 13, 14, 15, 18, 24, 25};

// Every data source alive, so that a document that goes can be taken from them (the UI thread's only).
std::vector<ProjectOleDataSource*>& liveProjectDataSources()
{
    static std::vector<ProjectOleDataSource*> sources;
    return sources;
}

} // namespace

CLIPFORMAT ProjectOleDataSource::CopyToProjectFormat()
{
    static const CLIPFORMAT format = RegisterClipboardFormat("Copy to Project");
    return format;
}

void ProjectOleDataSource::OfferArchives()
{
    DelayRenderData(CF_HDROP);
    DelayRenderData(CopyToProjectFormat());
}

void ProjectOleDataSource::PutOnClipboard()
{
    m_onClipboard = true;
    SetClipboard();
}

ProjectOleDataSource::ProjectOleDataSource()
{
    liveProjectDataSources().push_back(this);
}

void ProjectOleDataSource::ForgetDocument(const ProjectDoc* gone)
{
    for (ProjectOleDataSource* source : liveProjectDataSources())
        if (source->document == gone)
            source->document = nullptr;
}

// The clipboard lets go of its data when another copy replaces it or the program ends: its archives go.
// Those of a drag stay for the target that reads them after the drop.
ProjectOleDataSource::~ProjectOleDataSource()
{
    std::erase(liveProjectDataSources(), this);
    if (!m_onClipboard)
        return;
    ArchiveRender::Delete({m_written, {}});
}

BOOL ProjectOleDataSource::OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal)
{
    if (document == nullptr || lpFormatEtc == nullptr || phGlobal == nullptr)
        return FALSE;
    ProjectDoc& doc = *document;
    doc.transferCancelled = 0;
    const bool copyToProject = lpFormatEtc->cfFormat == CopyToProjectFormat();
    if (!copyToProject && lpFormatEtc->cfFormat != CF_HDROP) {
        doc.transferBusy = 0;
        return FALSE;
    }
    if (std::find(std::begin(kRenderedCopyKinds), std::end(kRenderedCopyKinds), copyKind) ==
            std::end(kRenderedCopyKinds) ||
        doc.transferBusy != 0)
        return FALSE;
    doc.transferBusy = 1;
    render.forCopyToProject = copyToProject;
    render.cancelled = [&doc] { return doc.transferCancelled != 0; };
    ArchiveRender::Files files;
    const bool write = doc.renderArchives != 0;
    render.Write(items, write, files);
    if (write)
        render.progress(CString());
    if (write)
        m_written = files.paths;
    doc.renderArchives = 0;
    doc.transferBusy = 0;
    if (files.paths.empty())
        return FALSE;
    *phGlobal = BuildDropFiles(files.paths);
    return *phGlobal != nullptr;
}
