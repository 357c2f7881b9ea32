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
    const bool needs = !q.empty() && (s.find(m.fieldDelimiter.GetString()) != std::string::npos ||
                                      s.find(q) != std::string::npos || s.find('\n') != std::string::npos);
    if (!needs)
        return s;
    std::string out = q;
    for (std::size_t at = 0; at < s.size();) {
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
    out += m.fieldRecordDelimiter.GetString();
}

} // namespace

namespace FieldTable {

int Build(const Ids& ids, int kind, const ExportMeth& method, std::string& out)
{
    const std::function<int(IDENT, const std::vector<ExportField>&, std::vector<CString>&)> row =
        kind == DbClassChromatogram ? appendRow<ChromDB>
        : kind == DbClassResult     ? appendRow<Result>
        : kind == DbClassResultSet  ? appendRow<ResultSet>
                                    : nullptr;
    if (!row)
        return XFER_WRONG_KIND;
    if (method.fieldHeader) {
        std::vector<CString> titles;
        for (const ExportField& f : method.fieldList)
            titles.push_back(f.name);
        appendLine(titles, method, out);
    }
    for (const IDENT id : ids) {
        std::vector<CString> cells;
        if (const int rc = row(id, method.fieldList, cells); rc != 0)
            return rc;
        appendLine(cells, method, out);
    }
    return 0;
}

} // namespace FieldTable
