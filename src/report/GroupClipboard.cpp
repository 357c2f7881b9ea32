/*
 * Turns groups into bytes and back, reading the magic number, project name, count and groups in
 * exactly the order they were written.
 */
#include "GroupClipboard.h"

#include <QDataStream>
#include <QIODevice>
#include <model/data/ModelStream.h>

namespace GroupClipboard {

namespace {
constexpr quint32 kMagic = 0x52475250; // "RGRP"
}

QByteArray Pack(const std::vector<RptGrp>& groups, const CString& project)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kMagic << project << qint32(groups.size());
    for (const RptGrp& group : groups)
        out << group;
    return bytes;
}

bool Unpack(const QByteArray& bytes, const CString& project, std::vector<RptGrp>& groups)
{
    groups.clear();
    QDataStream in(bytes);
    quint32 magic = 0;
    CString from;
    qint32 count = 0;
    in >> magic >> from >> count;
    // Checked before the vector is allocated, so a damaged count cannot set its size; 10000 still
    // passes.
    if (in.status() != QDataStream::Ok || magic != kMagic || from != project || count < 0 || count > kMostGroups)
        return false;
    // Read into a local list first, so a stream that ends early leaves the caller's vector empty,
    // not half filled.
    std::vector<RptGrp> read(static_cast<size_t>(count));
    for (RptGrp& group : read)
        in >> group;
    if (in.status() != QDataStream::Ok)
        return false;
    groups = std::move(read);
    return true;
}

} // namespace GroupClipboard
