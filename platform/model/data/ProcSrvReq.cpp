/*
 * Turns a processing request into a CBOR map and back. ToCbor writes the fields as they are; the
 * checks sit in FromCbor, which wants every key present, of the right type and in range. Both
 * directions spell the key names out as literals, so a key changed in one has to change in the
 * other. FromCbor fills a request of its own and hands it over at the end, so a refused map leaves
 * the caller's object as it was.
 */
#include "ProcSrvReq.h"

#include <QCborArray>
#include <limits>

namespace {

// The largest selection one request carries; a project table pages far fewer.
constexpr qsizetype kProcSrvReqMaxIds = 100000;

// The source travels as its bare number, so the values of MethodSource are part of the format.
QCborMap sectionToCbor(const ProcSrvReq::Section& section)
{
    QCborMap map;
    map.insert(QStringLiteral("on"), section.on);
    map.insert(QStringLiteral("source"), section.source);
    map.insert(QStringLiteral("method"), section.method.toQString());
    return map;
}

bool sectionFromCbor(const QCborValue& value, ProcSrvReq::Section& out)
{
    // A key the map lacks gives an undefined value, so a missing section is refused here like one
    // of the wrong type.
    if (!value.isMap())
        return false;
    const QCborMap map = value.toMap();
    const QCborValue source = map.value(QStringLiteral("source"));
    const QCborValue method = map.value(QStringLiteral("method"));
    if (!map.value(QStringLiteral("on")).isBool() || !source.isInteger() || !method.isString())
        return false;
    // Tested at 64 bits, before the cast to int: 4294967297 would otherwise be cut down to 1 and
    // pass as kMethod.
    if (source.toInteger() < ProcSrvReq::kNoneChosen || source.toInteger() > ProcSrvReq::kMethodSet)
        return false;
    out.on = map.value(QStringLiteral("on")).toBool();
    out.source = int(source.toInteger());
    out.method = CString(method.toString());
    return true;
}

} // namespace

QCborMap ProcSrvReq::ToCbor() const
{
    QCborArray idList;
    for (IDENT id : ids)
        idList.append(qint64(id));
    QCborMap map;
    map.insert(QStringLiteral("ids"), idList);
    map.insert(QStringLiteral("kind"), objectKind);
    map.insert(QStringLiteral("process"), sectionToCbor(process));
    map.insert(QStringLiteral("report"), sectionToCbor(report));
    map.insert(QStringLiteral("export"), sectionToCbor(exportSection));
    map.insert(QStringLiteral("newProcessing"), newProcessing);
    map.insert(QStringLiteral("clearCalibration"), clearCalibration);
    map.insert(QStringLiteral("calibration"), calibrationChoice);
    map.insert(QStringLiteral("printer"), printer.toQString());
    map.insert(QStringLiteral("reserved"), reserved);
    map.insert(QStringLiteral("node"), m_node.toQString());
    map.insert(QStringLiteral("project"), m_project.toQString());
    map.insert(QStringLiteral("user"), m_user.toQString());
    map.insert(QStringLiteral("comment"), m_comment.toQString());
    return map;
}

bool ProcSrvReq::FromCbor(const QCborMap& map, ProcSrvReq& out)
{
    ProcSrvReq request;
    const QCborValue idValue = map.value(QStringLiteral("ids"));
    // The count is tested before any id is copied. An empty list passes.
    if (!idValue.isArray() || idValue.toArray().size() > kProcSrvReqMaxIds)
        return false;
    for (const QCborValue& id : idValue.toArray()) {
        // Outside IDENT's range the cast below would wrap round to the id of another object.
        if (!id.isInteger() || id.toInteger() < 0 || id.toInteger() > qint64(std::numeric_limits<IDENT>::max()))
            return false;
        request.ids.push_back(IDENT(id.toInteger()));
    }
    // Both bounds are allowed values: with 1 and 3, as for "calibration", 0 and 4 are refused.
    const auto integer = [&map](const char* key, qint64 low, qint64 high, int& out) {
        const QCborValue value = map.value(QString::fromLatin1(key));
        if (!value.isInteger() || value.toInteger() < low || value.toInteger() > high)
            return false;
        out = int(value.toInteger());
        return true;
    };
    // An empty string passes; a missing key does not.
    const auto text = [&map](const char* key, CString& out) {
        const QCborValue value = map.value(QString::fromLatin1(key));
        if (!value.isString())
            return false;
        out = CString(value.toString());
        return true;
    };
    const QCborValue keep = map.value(QStringLiteral("clearCalibration"));
    // The chain stops at the first field that fails; what was read until then is dropped with the
    // local request.
    if (!integer("kind", 0, 1000, request.objectKind) ||
        !integer("newProcessing", 0, 1, request.newProcessing) ||
        !integer("calibration", 1, 3, request.calibrationChoice) ||
        !integer("reserved", 0, 0, request.reserved) || !keep.isBool() ||
        !sectionFromCbor(map.value(QStringLiteral("process")), request.process) ||
        !sectionFromCbor(map.value(QStringLiteral("report")), request.report) ||
        !sectionFromCbor(map.value(QStringLiteral("export")), request.exportSection) ||
        !text("printer", request.printer) || !text("node", request.m_node) ||
        !text("project", request.m_project) || !text("user", request.m_user) ||
        !text("comment", request.m_comment))
        return false;
    request.clearCalibration = keep.toBool();
    out = std::move(request);
    return true;
}
