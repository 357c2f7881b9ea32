/*
 * Reads objects into rows of texts and joins them into a delimited table, or into one row of
 * column summaries. rowReader() picks the reader for the kind, and Build() reads all rows before
 * formatting them, because a summary needs whole columns. Both entry points append to the caller's
 * output without clearing it, and after a failure it may hold part of the result, so it is to be
 * used only when the answer is 0.
 */
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <interchange/FieldTable.h>
#include <interchange/InterchangeStatus.h>
#include <memory>
#include <model/data/ChromDB.h>
#include <model/data/ModelStatus.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>

namespace {

// One row's values: the object fetched, each field read through the kind's field definitions.
template <class T>
int appendRow(IDENT id, const std::vector<ExportField>& fields, std::vector<CString>& cells)
{
    T object;
    if (const int rc = object.Fetch(id); rc != 0)
        return rc == MODEL_NOT_FOUND ? XFER_NOT_FOUND : rc;
    const FieldDefs& defs = T::GetFieldDefs();
    for (const ExportField& f : fields) {
        // A field the kind does not have gives an empty cell. Each row thus has exactly one cell
        // per field, which lets Build() index rows by field.
        const int index = defs.Find(f.name);
        CString text;
        if (index >= 0)
            defs[std::size_t(index)].Get(&object, text);
        cells.push_back(text);
    }
    return 0;
}

std::string quoted(const CString& text, const ExportMeth& m)
{
    const std::string s = text.GetString();
    const std::string q = m.fieldTextQualifier.GetString();
    // With an empty qualifier nothing is quoted. An empty delimiter is found in every text, so
    // then every cell is.
    const bool needs = !q.empty() && (s.find(m.fieldDelimiter.GetString()) != std::string::npos ||
                                      s.find(q) != std::string::npos || s.find('\n') != std::string::npos);
    if (!needs)
        return s;
    std::string out = q;
    for (std::size_t at = 0; at < s.size();) {
        // With qualifier " and delimiter ; the text a"b;c becomes "a""b;c". A qualifier of several
        // characters is matched, doubled and stepped over as a whole.
        const bool isQualifier = s.compare(at, q.size(), q) == 0;
        out += isQualifier ? q + q : s.substr(at, 1);
        at += isQualifier ? q.size() : 1;
    }
    return out + q;
}

void appendLine(const std::vector<CString>& cells, const ExportMeth& m, std::string& out)
{
    for (std::size_t i = 0; i < cells.size(); ++i)
        out += (i ? std::string(m.fieldDelimiter.GetString()) : std::string()) + quoted(cells[i], m);
    // Every line gets the record delimiter, the last one too.
    out += m.fieldRecordDelimiter.GetString();
}

// The summary `function` (FieldSum's numbering) of one column's texts; empty cells take no part. Numbers
// are summed and averaged; minimum and maximum compare numbers when every value is one, else texts.
CString summary(int function, const std::vector<CString>& column)
{
    std::vector<CString> values;
    std::copy_if(column.begin(), column.end(), std::back_inserter(values),
                 [](const CString& v) { return !v.IsEmpty(); });
    // The count comes before the test for no values, so an empty column counts 0 where the other
    // functions give an empty text.
    if (function == 5)
        return CString(QString::number(values.size()));
    if (values.empty())
        return {};
    std::vector<double> numbers;
    for (const CString& v : values) {
        bool ok = false;
        const double number = v.toQString().toDouble(&ok);
        if (ok)
            numbers.push_back(number);
    }
    // One text that is no number makes the whole column non-numeric.
    const bool numeric = numbers.size() == values.size();
    const auto text = [](double v) { return CString(QString::number(v, 'g', 12)); };
    // 9 and 10 have the minimum 9; with "x" among them the texts are compared and "10" comes
    // first.
    if (function == 3 || function == 4) {
        if (numeric)
            return text(function == 3 ? *std::min_element(numbers.begin(), numbers.end())
                                      : *std::max_element(numbers.begin(), numbers.end()));
        const auto less = [](const CString& a, const CString& b) { return a.str() < b.str(); };
        return function == 3 ? *std::min_element(values.begin(), values.end(), less)
                             : *std::max_element(values.begin(), values.end(), less);
    }
    // From here on a mixed column gives an empty cell rather than a sum of its numbers alone.
    if (!numeric)
        return {};
    double sum = 0.0;
    for (double v : numbers)
        sum += v;
    const double mean = sum / double(numbers.size());
    if (function == 1)
        return text(sum);
    if (function == 2)
        return text(mean);
    // The deviation divides by n - 1, so a single value has none.
    if (numbers.size() < 2)
        return {};
    double squares = 0.0;
    for (double v : numbers)
        squares += (v - mean) * (v - mean);
    // For 1, 2 and 3 the mean is 2, the squares add up to 2 and the deviation is 1.
    const double deviation = std::sqrt(squares / double(numbers.size() - 1));
    if (function == 6)
        return text(deviation);
    // Every remaining function number ends here, with the deviation in percent of the mean: 1
    // against 2 gives 50. A mean of 0 leaves the cell empty.
    return mean != 0.0 ? text(100.0 * deviation / mean) : CString();
}

using RowReader = std::function<int(IDENT, const std::vector<ExportField>&, std::vector<CString>&)>;

// Another kind yields an empty function, which callers must test before calling it.
RowReader rowReader(int kind)
{
    return kind == DbClassChromatogram ? appendRow<ChromDB>
           : kind == DbClassResult     ? appendRow<Result>
           : kind == DbClassResultSet  ? appendRow<ResultSet>
                                       : RowReader();
}

} // namespace

namespace FieldTable {

int Values(const Ids& ids, int kind, const CString& field, std::vector<CString>& out)
{
    const RowReader row = rowReader(kind);
    if (!row)
        return XFER_WRONG_KIND;
    // Adds one text per id, in the order of the ids; callers match the two by index.
    for (const IDENT id : ids)
        if (const int rc = row(id, {ExportField{field}}, out); rc != 0)
            return rc;
    return 0;
}

int Build(const Ids& ids, int kind, const ExportMeth& method, std::string& out)
{
    const RowReader row = rowReader(kind);
    if (!row)
        return XFER_WRONG_KIND;
    // The titles are the field names and pass through the same quoting as the cells.
    if (method.fieldHeader) {
        std::vector<CString> titles;
        for (const ExportField& f : method.fieldList)
            titles.push_back(f.name);
        appendLine(titles, method, out);
    }
    std::vector<std::vector<CString>> rows;
    for (const IDENT id : ids) {
        std::vector<CString> cells;
        if (const int rc = row(id, method.fieldList, cells); rc != 0)
            return rc;
        rows.push_back(std::move(cells));
    }
    // A list whose fields carry summary functions gives one row of summaries instead of the objects.
    const bool summaries =
        !method.fieldList.empty() && method.DoSummariesMatch() && method.fieldList.front().function != 0;
    // The first field's function decides between rows and summaries; in the summary row each
    // column then uses its own.
    if (!summaries) {
        for (const std::vector<CString>& cells : rows)
            appendLine(cells, method, out);
        return 0;
    }
    std::vector<CString> totals;
    for (std::size_t i = 0; i < method.fieldList.size(); ++i) {
        std::vector<CString> column;
        for (const std::vector<CString>& cells : rows)
            column.push_back(cells[i]);
        totals.push_back(summary(method.fieldList[i].function, column));
    }
    appendLine(totals, method, out);
    return 0;
}

} // namespace FieldTable
