/*
 * Turns CBOR maps into length-prefixed frames and cuts a byte stream back into maps. Received
 * bytes gather in the Reader through Append, and Next is then called repeatedly until it answers
 * NeedMore, since one read may hold several frames or part of one.
 */
#include "AcqFrame.h"

#include <QCborValue>
#include <QtEndian>

namespace AcqFrame {

QByteArray Encode(const QCborMap& message)
{
    const QByteArray body = message.toCborValue().toCbor();
    QByteArray out(4, Qt::Uninitialized);
    // The length counts the body only, not its own four bytes: an empty map is one byte of CBOR,
    // so its frame is 00 00 00 01 A0.
    qToBigEndian(static_cast<quint32>(body.size()), out.data());
    out.append(body);
    return out;
}

Reader::Result Reader::Next(QCborMap& out)
{
    if (m_buffer.size() < 4)
        return NeedMore;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    // Checked before waiting for the body, so an excessive length is refused as soon as its four
    // bytes arrive. Nothing is consumed, and a repeated call under the same limit answers TooLarge
    // again.
    if (length > m_limit)
        return TooLarge;
    if (m_buffer.size() < qsizetype(4 + length))
        return NeedMore;
    const QByteArray body = m_buffer.mid(4, length);
    // The frame leaves the buffer before it is parsed, which is what lets reading go on after
    // Malformed.
    m_buffer.remove(0, 4 + length);
    QCborParserError error;
    const QCborValue value = QCborValue::fromCbor(body, &error);
    if (error.error != QCborError::NoError || !value.isMap())
        return Malformed;
    out = value.toMap();
    return Message;
}

QCborMap Request(quint32 id, const QString& op, const QCborMap& args)
{
    QCborMap m;
    m.insert(QStringLiteral("v"), kVersion);
    // Widened to qint64 so that ids above 2147483647 stay positive.
    m.insert(QStringLiteral("id"), qint64(id));
    m.insert(QStringLiteral("op"), op);
    m.insert(QStringLiteral("a"), args);
    return m;
}

QCborMap Answer(quint32 id, int rc, const QCborMap& results)
{
    QCborMap m;
    m.insert(QStringLiteral("id"), qint64(id));
    m.insert(QStringLiteral("rc"), rc);
    m.insert(QStringLiteral("r"), results);
    return m;
}

} // namespace AcqFrame
