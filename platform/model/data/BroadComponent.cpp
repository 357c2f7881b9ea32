/*
 * Streams the component's four fields in one order that both operators must share; the type
 * travels as 32 bits whatever the width of int.
 */
#include <model/data/BroadComponent.h>
#include <model/data/ModelStream.h>

QDataStream& operator<<(QDataStream& out, const BroadComponent& component)
{
    return out << component.name << component.retentionTime << component.window << qint32(component.componentType);
}

QDataStream& operator>>(QDataStream& in, BroadComponent& component)
{
    qint32 type = 0;
    in >> component.name >> component.retentionTime >> component.window >> type;
    component.componentType = type;
    return in;
}
