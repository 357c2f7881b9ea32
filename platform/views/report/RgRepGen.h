// The report generator: reads the current entry's objects, lays the report method's groups out on pages
// and records each page; writes the pages to files.
#pragma once

#include "RgAssist.h"

#include <QByteArray>
#include <functional>

class SqlConnection;

class RgRepGen : public RgAssist
{
public:
    enum Result
    {
        kGenerated = 0,
        kBrokenOff = -1,
        kNothingToReport = -2
    };
    enum FileFormat
    {
        kPdf = 0,
        kEmf = 1,
        kText = 2
    };

    // Told after each object read and each page drawn; answering false breaks the generation off.
    using Progress = std::function<bool(int done, int total)>;
    void SetProgress(Progress progress) { m_progress = std::move(progress); }

    // Generates the pages of the active method for the current ids and kind. A broken-off generation
    // leaves no pages.
    int GenerateReport();

    // Writes the pages: PDF, one enhanced metafile of the pages one below the other, or the report's
    // text with cells split by `separator` and lines ended by `lineEnd`; with a `quote`, a cell holding the
    // separator or the quote is put between quotes, its quotes doubled. False, with nothing written, when
    // there are no pages, the format is none of these or the file cannot be written.
    bool SendToFile(const CString& path, int format, const CString& separator = "\t",
                    const CString& lineEnd = "\r\n", const CString& quote = CString()) const;

    // What StoreRptImage answers besides 0 (stored) and the database's status codes.
    enum ImageStatus
    {
        kImageNoPages = 1,
        kImageNotMade = 2,
    };
    // Stores the pages as one PDF under the signatures `signOffIds` (the first row holds the pages, the
    // others name it), in one transaction of `project`. 0, an ImageStatus or the database's code.
    int StoreRptImage(SqlConnection& project, const std::vector<quint32>& signOffIds) const;
    // The pages as PDF bytes; empty when there are none or they cannot be made.
    QByteArray PdfBytes() const;

    // The text of page `index` (0-based), its lines ended by "\n" and cells split by tabs; empty for no
    // such page.
    CString PageText(int index) const;

private:
    bool sendText(const CString& path, const CString& separator, const CString& lineEnd,
                  const CString& quote) const;
    bool sendEmf(const CString& path) const;

    Progress m_progress;
    std::vector<std::vector<CString>> m_pageText;
};
