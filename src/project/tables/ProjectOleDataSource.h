// The data a project table puts on the clipboard or drags out: the copied objects, rendered on demand as
// archive files handed over as a file list, both as CF_HDROP and as "Copy to Project". The first render
// after a copy or a drop writes the archives; later renders of the same data list the same files again.
#pragma once

#include "ArchiveRender.h"

#include <framework/ui/clipboard/COleDataSource.h>
#include <vector>

class ProjectDoc;

class ProjectOleDataSource : public COleDataSource
{
public:
    ProjectOleDataSource();
    // When the clipboard held this data, the archives it wrote go with it.
    ~ProjectOleDataSource() override;
    ProjectOleDataSource(const ProjectOleDataSource&) = delete;
    ProjectOleDataSource& operator=(const ProjectOleDataSource&) = delete;

    // A project window's document goes: the data copied from it, which the clipboard may keep long after,
    // no longer renders through it.
    static void ForgetDocument(const ProjectDoc* gone);

    // The registered format "Copy to Project".
    static CLIPFORMAT CopyToProjectFormat();
    // Offers both file-list formats for rendering on demand.
    void OfferArchives();
    // Hands the data to the clipboard, which owns it from then on and deletes its archives with it.
    void PutOnClipboard();

    std::vector<CopyItemInfo> items;
    ProjectDoc* document = nullptr; // its transfer flags guard the render; null once it is gone
    int copyKind = 0;               // the source table's
    ArchiveRender render;           // set up by the copying table: node and project switching

    BOOL OnRenderGlobalData(LPFORMATETC lpFormatEtc, HGLOBAL* phGlobal) override;

private:
    bool m_onClipboard = false;
    std::vector<CString> m_written; // the archives this data wrote
};
