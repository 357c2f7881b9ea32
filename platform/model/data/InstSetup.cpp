/*
 * Streams one setup as a fixed sequence of fields, which Read must take in the order Write put
 * them, and finds setups by instrument type with a linear search.
 */
#include <model/data/InstSetup.h>

#include <model/data/ModelStream.h>

void InstSetup::Write(QDataStream& out) const
{
    out << qint32(m_type) << m_name << model << qint32(instanceNumber) << canInjectFront << canInjectRear
        << flows[0] << flows[1] << quint32(flags) << channels << parameters;
}

bool InstSetup::Read(QDataStream& in)
{
    // These match the fixed widths Write uses; another width would shift the fields that follow.
    qint32 type = 0, instance = 0;
    quint32 flagWord = 0;
    in >> type >> m_name >> model >> instance >> canInjectFront >> canInjectRear >> flows[0] >> flows[1] >>
        flagWord >> channels >> parameters;
    m_type = type;
    instanceNumber = instance;
    flags = flagWord;
    return in.status() == QDataStream::Ok;
}

InstSetup* InstSetups::Find(int type)
{
    for (InstSetup& setup : *this) {
        if (setup.GetType() == type)
            return &setup;
    }
    return nullptr;
}

const InstSetup* InstSetups::Find(int type) const
{
    // The other Find only searches, so one loop serves both.
    return const_cast<InstSetups*>(this)->Find(type);
}
