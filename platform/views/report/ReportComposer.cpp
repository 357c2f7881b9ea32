/*
 * Turns a method's groups and the reported objects into pages of placements for the painter to
 * draw. Compose keeps y as the lower edge of what is placed so far and begins a new page, with its
 * furniture, when the next group does not fit. Placements point into the method's group lists, so
 * the method must outlive the pages and stay unchanged.
 */
#include "ReportComposer.h"

#include <algorithm>

void ReportComposer::addFurniture(ReportPageLayout& page, bool firstPage) const
{
    const bool second = !firstPage && m_method.useSecondHeaderFooter;
    for (int area : {second ? RptMethod::kSecondHeader : RptMethod::kHeader,
                     second ? RptMethod::kSecondFooter : RptMethod::kFooter})
        for (const RptGrp& group : m_method.Groups(area))
            page.placements.push_back({&group, -1, group.bottom, group.height, 0, 0});
}

std::vector<ReportPageLayout> ReportComposer::Compose(const std::vector<ReportObject>& objects) const
{
    // The body's groups from the top down; the gap above each one is kept as laid out.
    std::vector<const RptGrp*> body;
    for (const RptGrp& group : m_method.Groups(RptMethod::kBody))
        body.push_back(&group);
    std::stable_sort(body.begin(), body.end(), [](const RptGrp* a, const RptGrp* b) { return a->Top() > b->Top(); });

    std::vector<ReportPageLayout> pages(1);
    addFurniture(pages.back(), true);
    int y = m_method.BodyTop(true);
    auto newPage = [&] {
        pages.emplace_back();
        addFurniture(pages.back(), false);
        y = m_method.BodyTop(false);
    };
    const bool hasObjectGroups = std::any_of(body.begin(), body.end(), [](const RptGrp* g) { return g->ShowsObject(); });
    // Without a group that shows an object the body appears once, however many objects there are;
    // with such groups but no objects only the furniture is left.
    const int blocks = hasObjectGroups ? int(objects.size()) : (body.empty() ? 0 : 1);
    for (int object = 0; object < blocks; ++object) {
        int previousBottom = body.empty() ? 0 : body.front()->Top();
        for (const RptGrp* group : body) {
            // Groups side by side or overlapping give a negative difference, taken as 0, and end
            // up stacked.
            const int gap = std::max(0, previousBottom - group->Top());
            previousBottom = group->bottom;
            y -= gap;
            const int bottom = m_method.BodyBottom(pages.size() == 1);
            if (group->type != RptGrp::kPeakTable) {
                // On a fresh page a group is placed even if it is taller than the body; breaking
                // again would only leave an empty page before it.
                if (y - group->height < bottom && y < m_method.BodyTop(pages.size() == 1))
                    newPage();
                y -= group->height;
                pages.back().placements.push_back({group, hasObjectGroups ? object : -1, y, group->height, 0, 0});
                continue;
            }
            // A table: its heading and rows, as many rows on each page as fit.
            const int row = RowHeight(group->fontPoints);
            // At least one row, for the line the painter writes when there are no peaks.
            const int rows = std::max<int>(1, int(objects[size_t(object)].peaks.size()));
            int first = 0;
            while (first < rows) {
                // One row goes to the heading: at 9 points a row is 175, so 1000 of room holds 5
                // rows, 4 of them peaks.
                int fit = (y - m_method.BodyBottom(pages.size() == 1)) / row - 1;
                if (fit < 1 && y < m_method.BodyTop(pages.size() == 1)) {
                    newPage();
                    continue;
                }
                fit = std::max(fit, 1); // a body too small for two rows still shows one per page
                const int count = std::min(fit, rows - first);
                const int height = (count + 1) * row;
                y -= height;
                pages.back().placements.push_back({group, object, y, height, first, count});
                first += count;
                if (first < rows)
                    newPage();
            }
        }
    }
    return pages;
}
