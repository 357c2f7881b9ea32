/*
 * Keeps two lists of named amounts for each vial in one table, told apart by KIND. The four public
 * functions only choose the kind; fetchKind and storeKind do the work.
 */
#include <base/data/SqlCursor.h>
#include <model/data/VialAmounts.h>

namespace VialAmounts {

namespace {

// These numbers are stored in the KIND column, so changing one would cut off the rows already
// written.
constexpr int kConcentrations = 0;
constexpr int kMolarMasses = 1;

int fetchKind(quint32 vialId, int kind, Amounts& out)
{
    out.clear();
    SqlCursor cursor;
    if (const int rc = cursor.Execute(QStringLiteral("SELECT NAME, AMOUNT FROM VIAL_AMOUNT WHERE VIAL_ID = :vial "
                                                     "AND KIND = :kind ORDER BY NAME"),
                                      {{"vial", ModelDb::Id(vialId)}, {"kind", kind}}))
        return rc;
    // Rows arrive sorted by name, so the order in which the amounts were stored is not kept.
    while (cursor.Fetch() == 0)
        out.emplace_back(ModelDb::TextAt(cursor, 0), cursor.Double(1));
    return 0;
}

// Replaces the vial's whole list of one kind and leaves the other kind alone; an empty list just
// clears it.
int storeKind(quint32 vialId, int kind, const Amounts& amounts)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor;
    // Deleting first drops names that are no longer in the list; the shared transaction ties it to
    // the inserts that follow.
    int rc = cursor.Execute(QStringLiteral("DELETE FROM VIAL_AMOUNT WHERE VIAL_ID = :vial AND KIND = :kind"),
                            {{"vial", ModelDb::Id(vialId)}, {"kind", kind}});
    for (const auto& [name, amount] : amounts) {
        if (rc != 0)
            break;
        rc = cursor.Execute(QStringLiteral("INSERT INTO VIAL_AMOUNT (VIAL_ID, KIND, NAME, AMOUNT) "
                                           "VALUES (:vial, :kind, :name, :amount)"),
                            {{"vial", ModelDb::Id(vialId)}, {"kind", kind}, {"name", ModelDb::Text(name)},
                             {"amount", amount}});
    }
    return transaction.End(rc);
}

} // namespace

int Fetch(quint32 vialId, Amounts& out)
{
    return fetchKind(vialId, kConcentrations, out);
}

int Store(quint32 vialId, const Amounts& amounts)
{
    return storeKind(vialId, kConcentrations, amounts);
}

int FetchMolarMasses(quint32 vialId, Amounts& out)
{
    return fetchKind(vialId, kMolarMasses, out);
}

int StoreMolarMasses(quint32 vialId, const Amounts& molarMasses)
{
    return storeKind(vialId, kMolarMasses, molarMasses);
}

} // namespace VialAmounts
