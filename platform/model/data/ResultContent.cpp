/*
 * Keeps the class-specific body of a result as one blob in RESULT_CONTENT, without knowing its
 * layout. Store lets the caller's function fill a stream and inserts the bytes; Fetch selects them
 * by result id and gives the caller's reader a stream over them.
 */
#include <QIODevice>
#include <base/data/SqlCursor.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <model/data/ResultContent.h>

namespace {

// SQL NULL without a distribution; an unnamed distribution is listed with an empty name, which the
// drivers would bind as NULL from a null string.
QVariant distNameValue(const CString* distName)
{
    if (distName == nullptr)
        return QVariant();
    const QString name = distName->toQString();
    return QVariant(name.isNull() ? QStringLiteral("") : name);
}

} // namespace

int ResultContent::Store(quint32 resultId, const std::function<void(QDataStream&)>& write,
                         const CString* distName)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    write(out);
    SqlCursor cursor;
    return cursor.Execute(
        QStringLiteral("INSERT INTO RESULT_CONTENT (RES_ID, BODY, DIST_NAME) VALUES (:id, :body, :name)"),
        {{"id", ModelDb::Id(resultId)}, {"body", body}, {"name", distNameValue(distName)}});
}

int ResultContent::Fetch(quint32 resultId, const std::function<bool(QDataStream&)>& read, CString* distName)
{
    SqlCursor cursor;
    if (const int rc =
            cursor.Execute(QStringLiteral("SELECT BODY, DIST_NAME FROM RESULT_CONTENT WHERE RES_ID = :id"),
                           {{"id", ModelDb::Id(resultId)}}))
        return rc;
    // With no row, neither read nor distName is used and the caller's fields keep their old
    // values, so a caller resets them first, as ResultLS::fetchContent does.
    if (cursor.Fetch() != 0)
        return 0;
    const QByteArray body = cursor.Blob(0);
    // Set before read runs, so the name is filled in even when the body is refused.
    if (distName != nullptr)
        *distName = ModelDb::TextAt(cursor, 1);
    QDataStream in(body);
    return read(in) ? 0 : MODEL_CORRUPT;
}
