// The preference records that keep the review's layouts per user: every plot and table of the review
// windows under its record name and version, in the order they are read, with the fields each table is
// bound to and the project options without which a table is neither read nor stored.
#pragma once

#include <memory>
#include <vector>

class DefTable;
class DrawDef2D;
class FieldDefs;
class ReviewDoc;

namespace reviewprefs {

// The options record, whose presence decides whether any layout record is read.
constexpr const char* kPreferencesRecord = "ReviewPreferences";
constexpr const char* kPreferencesVersion = "V3.0";
constexpr const char* kMethSetOptionsRecord = "ReviewMethSetOptions";
constexpr const char* kSearchParamsRecord = "ReviewPDAMSearchParams";
constexpr const char* kExtractValuesRecord = "ReviewPDAMSExtractValues";
constexpr const char* kOptionRecordsVersion = "V3.3";
// The curve tables' records are kept under this version; older ones are read once and stored again.
constexpr const char* kCurveVersion = "V6.0";
constexpr const char* kOldCurveVersion = "V3.0";

struct PlotRecord
{
    const char* name;
    const char* version;
    std::unique_ptr<DrawDef2D> ReviewDoc::*member;
};

// The fields a table is bound to at log-on; null while the table's rows are not known to the review
// (the view that shows the table binds it then).
using TableRows = const FieldDefs* (*)(ReviewDoc& doc);

struct TableRecord
{
    const char* name;
    const char* version;
    std::unique_ptr<DefTable> ReviewDoc::*member; // null for the processing-method window's tables
    TableRows rows;
    std::vector<int> readOptions = {}; // every one must hold for the table to be read and bound
    int storeOption = 0;               // 0, or the option without which the table is not stored
    bool migratesFromOldCurve = false;
};

// In reading order.
const std::vector<PlotRecord>& PlotRecords();
// In storing order: the combined MS triple plot before the MS triple plot, so that each is read back
// into the view that drew it.
std::vector<const PlotRecord*> PlotRecordsInStoreOrder();
const std::vector<TableRecord>& TableRecords();

} // namespace reviewprefs
