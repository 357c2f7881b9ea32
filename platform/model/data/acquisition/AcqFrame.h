// The acquisition protocol's framing: each message is a 4-byte big-endian length followed by that many
// bytes of one CBOR map. Requests carry {"v": version, "id": n, "op": name, "a": arguments}; answers carry
// {"id": n, "rc": code, "r": results}. A length above kMaxMessage is refused before anything is buffered.
#pragma once

#include <QByteArray>
#include <QCborMap>

namespace AcqFrame {

inline constexpr int kVersion = 1;
inline constexpr quint32 kMaxMessage = 16u * 1024u * 1024u;

QByteArray Encode(const QCborMap& message);

// Collects bytes from a stream and cuts them into messages.
class Reader
{
public:
    enum Result
    {
        NeedMore,
        Message,
        TooLarge,
        Malformed
    };

    void Append(const QByteArray& bytes) { m_buffer.append(bytes); }
    // The longest message this reader takes (kMaxMessage unless lowered).
    void SetLimit(quint32 bytes) { m_limit = bytes; }
    // The next complete message. TooLarge leaves the stream unusable (nothing after it can be trusted);
    // Malformed consumes the bad message, so the next one can still be read.
    Result Next(QCborMap& out);
    qsizetype Buffered() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    quint32 m_limit = kMaxMessage;
};

QCborMap Request(quint32 id, const QString& op, const QCborMap& args);
QCborMap Answer(quint32 id, int rc, const QCborMap& results = {});

} // namespace AcqFrame
