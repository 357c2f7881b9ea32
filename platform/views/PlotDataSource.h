// A page picture offered to the clipboard, each form made only when a receiver asks for it: the
// metafile (other programs read it as EMF or SVG), a picture (PNG), the page's text, and the page as an
// EMF file in the user's private temporary folder for receivers that take files.
#pragma once

#include <framework/core/CString.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <framework/ui/drawing/CEnhMetaFile.h>

class PlotDataSource : public COleDataSource
{
public:
    // `page` is copied; `fileTitle` names the file (".emf" is added).
    PlotDataSource(HENHMETAFILE page, CString text, CString fileTitle);
    ~PlotDataSource() override;

    BOOL OnRenderData(LPFORMATETC lpFormatEtc, LPSTGMEDIUM lpStgMedium) override;

    // Pixels per inch of the offered picture.
    static constexpr int kPictureDpi = 150;

private:
    HENHMETAFILE m_page;
    CString m_text;
    CString m_fileTitle;
    CString m_file;
};
