/*
 * Writes and reads a block of dropped file names. Build lays down five 32-bit words, each path
 * with its NUL, and a closing NUL; Parse takes from the header where the names begin and how wide
 * a character is, then walks from name to name.
 */
#include "FileDropList.h"

#include <QtEndian>
#include <cstring>

namespace FileDropList {

namespace {

// Four 32-bit words come before the flag: offset, x, y and non-client.
constexpr int kWideFlagOffset = 16;

void appendUint32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

// One path of four characters gives 20 + 8 + 2 + 2 = 32 bytes; no paths give 22.
QByteArray Build(const std::vector<CString>& paths)
{
    QByteArray out;
    appendUint32(out, kHeaderBytes);
    appendUint32(out, 0); // drop point x
    appendUint32(out, 0); // drop point y
    appendUint32(out, 0); // non-client
    appendUint32(out, 1); // wide
    for (const CString& path : paths) {
        const QString text = path.toQString();
        for (const QChar ch : text) {
            char bytes[2];
            qToLittleEndian(quint16(ch.unicode()), bytes);
            out.append(bytes, 2);
        }
        out.append(2, '\0');
    }
    out.append(2, '\0');
    return out;
}

bool Parse(const QByteArray& data, std::vector<CString>& paths)
{
    paths.clear();
    if (data.size() < kHeaderBytes)
        return false;
    const quint32 offset = qFromLittleEndian<quint32>(data.constData());
    if (offset < quint32(kHeaderBytes))
        return false;
    const bool wide = qFromLittleEndian<quint32>(data.constData() + kWideFlagOffset) != 0;
    const qsizetype width = wide ? 2 : 1;
    qsizetype at = offset;
    while (at + width <= data.size()) {
        qsizetype end = at;
        // A wide NUL needs both bytes zero: the letter A is stored as 41 00, and a test of single
        // bytes would end the name inside it.
        while (end + width <= data.size() && !(data[end] == 0 && (!wide || data[end + 1] == 0)))
            end += width;
        if (end == at)
            break; // the run of NULs that ends the list
        if (wide) {
            QString name;
            for (qsizetype i = at; i < end; i += 2)
                name.append(QChar(qFromLittleEndian<quint16>(data.constData() + i)));
            paths.push_back(CString(name));
        } else
            paths.push_back(CString(QString::fromLocal8Bit(data.mid(at, end - at))));
        // Steps over the terminator. After a name cut off by the end of the data this lands past
        // the end, which stops the loop.
        at = end + width;
    }
    return true;
}

} // namespace FileDropList
