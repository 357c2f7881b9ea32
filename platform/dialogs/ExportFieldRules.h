// What the export method pages demand of a field list: summary functions that fit their fields' types,
// and where dropped fields go.
#pragma once

#include <model/data/ExportMeth.h>
#include <vector>

// Whether summary function `function` (1-7) can be applied to a field of value type `type`.
bool SummaryFunctionFits(int type, int function);

// The message that keeps the page open, or 0 when the list may be left: a list without summary
// functions always may; one with them needs a fitting function on every field.
int CheckSummaryFunctions(const std::vector<ExportField>& fields, CString& fieldName);

// Inserts `dropped` in order before index `row`; a row past the end (or negative) appends.
void InsertExportFields(std::vector<ExportField>& list, int row, const std::vector<ExportField>& dropped);
