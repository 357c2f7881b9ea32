// Draws one composed page: each group's content into a device context in thousandths of an inch (y up,
// origin at the page's bottom-left), and the same content as lines of text for the text export.
#pragma once

#include "ReportComposer.h"
#include <framework/core/CString.h>

class CDC;

struct ReportPageContext
{
    const RptMethod* method = nullptr;
    const std::vector<ReportObject>* objects = nullptr;
    int page = 0; // 0-based
    int pageCount = 0;
    CString printDate;
    CString userName;
    CString separator = "\t";
};

class ReportPainter
{
public:
    explicit ReportPainter(const ReportPageContext& context) : m_context(context) {}

    // Draws the page into `dc` (null: only the text) and answers its text lines.
    std::vector<CString> Paint(CDC* dc, const ReportPageLayout& page) const;

private:
    CString groupText(const RptGrp& group) const;
    void paintText(CDC* dc, const ReportPlacement& placement, const CString& text) const;
    void paintInfo(CDC* dc, const ReportPlacement& placement, const ReportObject& object,
                   std::vector<CString>& lines) const;
    void paintChromatogram(CDC* dc, const ReportPlacement& placement, const ReportObject& object) const;
    void paintPeakTable(CDC* dc, const ReportPlacement& placement, const ReportObject& object,
                        std::vector<CString>& lines) const;

    const ReportPageContext& m_context;
};
