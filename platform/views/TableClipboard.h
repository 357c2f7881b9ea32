// Table copies on the clipboard. "Table Rows" carries rows as field ids and texts, so another table
// (or this one) can paste them by field; "Table Columns" carries chosen columns the same way;
// "Row Contents" and plain text carry the rows as tab-separated lines for other programs.
#pragma once

#include <framework/core/CString.h>
#include <vector>

class QMimeData;
class TableInteractor;

class TableClipboard
{
public:
    static constexpr const char* kRowsFormat = "Table Rows";
    static constexpr const char* kColumnsFormat = "Table Columns";
    static constexpr const char* kRowContentsFormat = "Row Contents";
    // Pasted copies beyond these are refused rather than read.
    static constexpr int kMaxFields = 4096;
    static constexpr int kMaxRows = 10'000'000;

    // The rows (display rows) with the table's visible columns; the caller owns the answer.
    static QMimeData* MakeRows(const TableInteractor& table, const std::vector<int>& rows);
    // Every row of the given columns.
    static QMimeData* MakeColumns(const TableInteractor& table, const std::vector<int>& fieldIds);
    static bool CopyRows(const TableInteractor& table, const std::vector<int>& rows);
    static bool CopyColumns(const TableInteractor& table, const std::vector<int>& fieldIds);

    // Reads a "Table Rows" (or "Table Columns") copy; false when there is none or it cannot be read.
    static bool ReadRows(const QMimeData* data, std::vector<int>& fieldIds,
                         std::vector<std::vector<CString>>& rows, bool columns = false);
    static bool ReadClipboardRows(std::vector<int>& fieldIds, std::vector<std::vector<CString>>& rows);
};
