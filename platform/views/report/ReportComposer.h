// Lays the groups of a report method out on pages: headers and footers on every page (the second pair
// after page 1 when the method asks for it), and the body's block once per reported object, flowing
// over as many pages as it needs. A peak table longer than the room left goes on on the next page.
#pragma once

#include "ReportObject.h"
#include <model/data/RptMethod.h>
#include <vector>

struct ReportPlacement
{
    const RptGrp* group = nullptr;
    int object = -1; // index of the reported object; -1 for page furniture
    int bottom = 0;  // where the group lands (its left and width are the method's)
    int height = 0;
    int firstRow = 0; // rows of a peak table on this page
    int rowCount = 0;
};

struct ReportPageLayout
{
    std::vector<ReportPlacement> placements;
};

class ReportComposer
{
public:
    explicit ReportComposer(const RptMethod& method) : m_method(method) {}

    std::vector<ReportPageLayout> Compose(const std::vector<ReportObject>& objects) const;

    // Height of one table row (and the heading) for a font size, thousandths of an inch.
    static int RowHeight(int fontPoints) { return fontPoints * 1000 * 14 / (72 * 10); }

private:
    void addFurniture(ReportPageLayout& page, bool firstPage) const;

    const RptMethod& m_method;
};
