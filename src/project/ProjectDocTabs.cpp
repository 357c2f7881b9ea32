// Which tab shows a view type. The strip's order is fixed; the validation tabs and the peak tab move the
// tabs after them when they exist.
#include "ProjectDoc.h"
#include "tables/ProjectPeakTableView.h"
#include "tables/ProjectValidationResultTableView.h"
#include "tables/ProjectValidationStudyTableView.h"

int ProjectDoc::TabIndexOf(int viewType, bool s, bool r, bool p)
{
    const int v = int(s) + int(r);
    const int vp = v + int(p);
    switch (viewType) {
    case 38:
        return 0;
    case 37:
        return int(s);
    case 12:
        return v;
    case 11:
        return v + 1;
    case 2:
        return v + 2;
    case 3:
        return v + 3;
    case 13:
        return v + 4;
    case 5:
        return v + 5;
    case 20:
        return v + 6;
    case 75:
        return vp + 6;
    case 34:
        return vp + 7;
    case 7:
    case 9:
    case 33:
        return vp + 8;
    case 19:
        return vp + 9;
    case 21:
        return vp + 10;
    case 22:
        return vp + 11;
    default:
        return 0;
    }
}

int ProjectDoc::TabIndexOfDbClass(int viewType) const
{
    const bool p = FindView(RUNTIME_CLASS(ProjectPeakTableView)) != nullptr;
    const bool s = validationTabs != 0 || FindView(RUNTIME_CLASS(ProjectValidationStudyTableView)) != nullptr;
    const bool r =
        validationTabs != 0 || FindView(RUNTIME_CLASS(ProjectValidationResultTableView)) != nullptr;
    return TabIndexOf(viewType, s, r, p);
}
