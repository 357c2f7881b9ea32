// QDataStream operators for the framework types that stored bodies hold.
#pragma once

#include <framework/core/CString.h>

#include <QDataStream>

#include <vector>

inline QDataStream& operator<<(QDataStream& out, const CString& s)
{
    return out << s.toQString();
}

inline QDataStream& operator>>(QDataStream& in, CString& s)
{
    QString text;
    in >> text;
    s = CString(text);
    return in;
}

template <class T> QDataStream& operator<<(QDataStream& out, const std::vector<T>& list)
{
    out << quint32(list.size());
    for (const T& item : list)
        out << item;
    return out;
}

template <class T> QDataStream& operator>>(QDataStream& in, std::vector<T>& list)
{
    quint32 count = 0;
    in >> count;
    list.clear();
    // A damaged count must not make us allocate gigabytes: grow as items actually arrive.
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        T item{};
        in >> item;
        list.push_back(std::move(item));
    }
    return in;
}

// Each stored body starts with its own format number; readers refuse formats newer than they know.
inline bool ReadFormat(QDataStream& in, quint16 newest, quint16& format)
{
    in >> format;
    return in.status() == QDataStream::Ok && format >= 1 && format <= newest;
}
