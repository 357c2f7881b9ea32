#include <base/data/SqlCursor.h>
#include <model/data/VialAmounts.h>

namespace VialAmounts {

int Fetch(quint32 vialId, Amounts& out)
{
    out.clear();
    SqlCursor cursor;
    if (const int rc = cursor.Execute(
            QStringLiteral("SELECT NAME, AMOUNT FROM VIAL_AMOUNT WHERE VIAL_ID = :vial ORDER BY NAME"),
            {{"vial", ModelDb::Id(vialId)}}))
        return rc;
    while (cursor.Fetch() == 0)
        out.emplace_back(ModelDb::TextAt(cursor, 0), cursor.Double(1));
    return 0;
}

int Store(quint32 vialId, const Amounts& amounts)
{
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("DELETE FROM VIAL_AMOUNT WHERE VIAL_ID = :vial"),
                            {{"vial", ModelDb::Id(vialId)}});
    for (const auto& [name, amount] : amounts) {
        if (rc != 0)
            break;
        rc = cursor.Execute(
            QStringLiteral("INSERT INTO VIAL_AMOUNT (VIAL_ID, NAME, AMOUNT) VALUES (:vial, :name, :amount)"),
            {{"vial", ModelDb::Id(vialId)}, {"name", ModelDb::Text(name)}, {"amount", amount}});
    }
    return transaction.End(rc);
}

} // namespace VialAmounts
