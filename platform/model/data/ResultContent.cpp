#include <QIODevice>
#include <base/data/SqlCursor.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <model/data/ResultContent.h>

int ResultContent::Store(quint32 resultId, const std::function<void(QDataStream&)>& write)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    write(out);
    SqlCursor cursor;
    return cursor.Execute(QStringLiteral("INSERT INTO RESULT_CONTENT (RES_ID, BODY) VALUES (:id, :body)"),
                          {{"id", ModelDb::Id(resultId)}, {"body", body}});
}

int ResultContent::Fetch(quint32 resultId, const std::function<bool(QDataStream&)>& read)
{
    SqlCursor cursor;
    if (const int rc = cursor.Execute(QStringLiteral("SELECT BODY FROM RESULT_CONTENT WHERE RES_ID = :id"),
                                      {{"id", ModelDb::Id(resultId)}}))
        return rc;
    if (cursor.Fetch() != 0)
        return 0;
    const QByteArray body = cursor.Blob(0);
    QDataStream in(body);
    return read(in) ? 0 : MODEL_CORRUPT;
}
