/*
 * Judges and edits plain field lists without touching a window. CheckSummaryFunctions asks
 * SummaryFunctionFits about one field after another.
 */
#include "ExportFieldRules.h"

#include <algorithm>
#include <resources/export_ids.h>

// Of functions 1 to 7, types 6, 8 and 14 take 1 and 2; types 5, 7, 9 and 10 take 1, 2 and 4.
bool SummaryFunctionFits(int type, int function)
{
    switch (type) {
    case 0:
    case 11:
        return false;
    case 6:
    case 8:
    case 14:
        return function < 3 || function > 7;
    case 5:
    case 7:
    case 9:
    case 10:
        return function != 3 && (function < 5 || function > 7);
    default:
        return true;
    }
}

int CheckSummaryFunctions(const std::vector<ExportField>& fields, CString& fieldName)
{
    const bool anyFunction =
        std::any_of(fields.begin(), fields.end(), [](const ExportField& f) { return f.function != 0; });
    if (!anyFunction)
        return 0;
    for (const ExportField& f : fields) {
        // Set before the tests, so on failure the caller can name the culprit.
        fieldName = f.name;
        if (f.function == 0)
            return IDS_EXPORT_FIELD_NO_FUNCTION;
        if (!SummaryFunctionFits(f.type, f.function))
            return IDS_EXPORT_FUNCTION_MISFITS;
    }
    fieldName.Empty();
    return 0;
}

// `dropped` must not be `list` itself: a vector cannot insert its own range.
void InsertExportFields(std::vector<ExportField>& list, int row, const std::vector<ExportField>& dropped)
{
    const auto at = row < 0 || std::size_t(row) > list.size() ? list.end() : list.begin() + row;
    list.insert(at, dropped.begin(), dropped.end());
}
