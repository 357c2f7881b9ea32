#include "ProjectOleDataSource.h"

#include <project/ProjectDoc.h>

#include <algorithm>
#include <framework/ui/clipboard/DropFiles.h>

namespace {

// The copy kinds whose objects have archives.
constexpr int kRenderedCopyKinds[] = {1, 2, 3, 4, 5, 6, 10, 13, 14, 15, 18, 24, 25};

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

ProjectOleDataSource::~ProjectOleDataSource()
{
    if (GetClipboardOwner() != this)
        return;
    ArchiveRender::Files files;
    render.Write(items, false, files);
    ArchiveRender::Delete(files);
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
    render.Write(items, doc.renderArchives != 0, files);
    doc.renderArchives = 0;
    doc.transferBusy = 0;
    if (files.paths.empty())
        return FALSE;
    *phGlobal = BuildDropFiles(files.paths);
    return *phGlobal != nullptr;
}
