/*
 * Load groups database rows into one list per instrument type, Filter merges the lists that match
 * the connected instruments, and Accepts tests a method's setups against that merged result. Both
 * sides are matched by catalogue key through InstrumentTypeName, ignoring case, so the keys must
 * agree with the type names in the table.
 */
#include "MethodCompatibility.h"

#include "InstConfig.h"

#include <algorithm>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/InstMeth.h>

namespace MethodCompatibility {

int Load(SqlConnection& shared, CompatibilityLists& lists)
{
    SqlCursor cursor(false, &shared);
    int rc = cursor.Execute(QStringLiteral("SELECT INSTTYPENAME, MCTYPENAME FROM METHODCOMPATIBILITY"));
    // Running out of rows ends the loop with SQL_NO_DATA, which the return turns into 0; other
    // codes pass through.
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        const CString instType(cursor.Text(0).trimmed());
        const CString methodType(cursor.Text(1).trimmed());
        // Taking front() relies on no list being empty, which holds because a new list starts with
        // its type name. Rows (A, x) and (a, y) give the single list {A, x, y}.
        const auto list = std::find_if(lists.begin(), lists.end(), [&](const std::vector<CString>& l) {
            return l.front().CompareNoCase(instType) == 0;
        });
        if (list != lists.end())
            list->push_back(methodType);
        else
            lists.push_back({instType, methodType});
    }
    return rc == SQL_NO_DATA ? 0 : rc;
}

CString InstrumentTypeName(int type, const CString& model)
{
    const InstrumentType* known = InstrumentCatalogue::Instance().Find(type, model.toQString());
    return known != nullptr ? CString(known->key) : CString();
}

} // namespace MethodCompatibility

bool FilteredMethods::Filter(const InstConfigs& instruments, const CompatibilityLists& lists)
{
    std::vector<CString> accepted;
    for (const std::vector<CString>& list : lists) {
        const bool fitted = std::any_of(instruments.begin(), instruments.end(), [&](const InstConfig& i) {
            return MethodCompatibility::InstrumentTypeName(i.type, i.model).CompareNoCase(list.front()) == 0;
        });
        if (!fitted)
            continue;
        // Starts at 1 because element 0 is the instrument type's name, not a method type.
        for (std::size_t m = 1; m < list.size(); ++m) {
            if (std::find(accepted.begin(), accepted.end(), list[m]) == accepted.end())
                accepted.push_back(list[m]);
        }
    }
    // The comparison includes order, so the same types in another order count as a change.
    if (accepted == methodTypes)
        return false;
    methodTypes = std::move(accepted);
    return true;
}

bool FilteredMethods::Accepts(const InstMeth& method) const
{
    // A method without setups is accepted. Before Filter has found any types, a method with setups
    // is refused.
    return std::all_of(method.setups.begin(), method.setups.end(), [this](const InstSetup& setup) {
        const CString type = MethodCompatibility::InstrumentTypeName(setup.GetType(), setup.model);
        return std::any_of(methodTypes.begin(), methodTypes.end(),
                           [&](const CString& accepted) { return accepted.CompareNoCase(type) == 0; });
    });
}
