#include "PgFactory.h"

#include <model/data/RptMethod.h>

std::unique_ptr<RptMethod> PgFactory::BuildMethod(int kind, const Ids&)
{
    auto method = std::make_unique<RptMethod>();
    method->entryScope = RptMethod::kEntryPerObject;
    const int width = method->GetPageSize().width() - method->marginLeft - method->marginRight;
    const int left = method->marginLeft;
    const int top = method->GetPageSize().height() - method->marginTop;
    auto add = [&](int area, RptGrp group) { method->Groups(area).push_back(std::move(group)); };

    // Header: the report's name on the left, the date on the right, a line's room below.
    add(RptMethod::kHeader, {RptGrp::kMethodName, left, top - 250, width / 2, 250, {}, 14, true});
    add(RptMethod::kHeader, {RptGrp::kPrintDate, left + width * 3 / 4, top - 250, width / 4, 250, {}, 9, false});
    add(RptMethod::kFooter, {RptGrp::kUserName, left, method->marginBottom, width / 2, 180, {}, 8, false});
    add(RptMethod::kFooter,
        {RptGrp::kPageNumber, left + width * 4 / 5, method->marginBottom, width / 5, 180, {}, 8, false});

    // Body: one block per object, top down.
    int y = top - 450;
    auto addBody = [&](int type, int height, int points) {
        add(RptMethod::kBody, {type, left, y - height, width, height, {}, points, false});
        y -= height + 150;
    };
    switch (kind) {
    case DbClassChromatogram:
        addBody(RptGrp::kObjectInfo, 800, 9);
        addBody(RptGrp::kChromatogram, 3200, 8);
        break;
    case DbClassResult:
        addBody(RptGrp::kObjectInfo, 800, 9);
        addBody(RptGrp::kChromatogram, 3200, 8);
        addBody(RptGrp::kPeakTable, 400, 9);
        break;
    default:
        addBody(RptGrp::kObjectInfo, 600, 9);
        break;
    }
    return method;
}
