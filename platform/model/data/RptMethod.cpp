/*
 * Stores a report method and its groups as versioned binary data, and computes the page size and
 * the space left for the body. The method writes its settings and then its areas, and each group
 * carries its own format number, so the group layout can grow without changing the method's.
 */
#include <model/data/ModelStream.h>
#include <model/data/RptMethod.h>

IMPLEMENT_DYNCREATE(RptMethod, Method)

namespace {
constexpr quint16 kRptMethodFormat = 1;
// 2: the font's face, styles and colour.
constexpr quint16 kGroupFormat = 2;

// Paper sizes by kind, portrait, thousandths of an inch.
constexpr int kPaperSizes[][2] = {{8500, 11000}, {8500, 14000}, {11000, 17000}, {8268, 11693}, {11693, 16535}};
} // namespace

QDataStream& operator<<(QDataStream& out, const RptGrp& group)
{
    return out << kGroupFormat << qint32(group.type) << qint32(group.left) << qint32(group.bottom)
               << qint32(group.width) << qint32(group.height) << group.text << qint32(group.fontPoints)
               << group.bold << group.face << group.italic << group.underline << group.strikeOut << group.color;
}

QDataStream& operator>>(QDataStream& in, RptGrp& group)
{
    // A group with an unreadable format marks the stream corrupt, which makes the final status
    // check in ReadBody fail.
    quint16 format = 0;
    if (!ReadFormat(in, kGroupFormat, format)) {
        in.setStatus(QDataStream::ReadCorruptData);
        return in;
    }
    qint32 type = 0, left = 0, bottom = 0, width = 0, height = 0, points = 0;
    // Reading into a fresh group gives defaults to what the stream lacks: the font style of a
    // format 1 group, and the selection.
    RptGrp read;
    in >> type >> left >> bottom >> width >> height >> read.text >> points >> read.bold;
    if (format >= 2)
        in >> read.face >> read.italic >> read.underline >> read.strikeOut >> read.color;
    read.type = type;
    read.left = left;
    read.bottom = bottom;
    read.width = width;
    read.height = height;
    read.fontPoints = points;
    group = read;
    return in;
}

RptMethod::RptMethod() : Method(kReportMethod) {}

QSize RptMethod::GetPageSize() const
{
    QSize size(customWidth, customHeight);
    // The paper kind is the index into the size table, so the table must follow the order of the
    // Paper values. Other kinds keep the custom size. A rotated A4 page turns from 8268 x 11693
    // into 11693 x 8268.
    if (paper >= kLetter && paper <= kA3)
        size = QSize(kPaperSizes[paper][0], kPaperSizes[paper][1]);
    return Rotated() ? size.transposed() : size;
}

bool RptMethod::IsEmpty() const
{
    for (const auto& groups : areas)
        if (!groups.empty())
            return false;
    return true;
}

int RptMethod::BodyTop(bool firstPage) const
{
    const std::vector<RptGrp>& header =
        !firstPage && useSecondHeaderFooter ? Groups(kSecondHeader) : Groups(kHeader);
    // Starts at the top margin and moves down to the lowest header group: on upright Letter 11000
    // - 500 gives 10500, and a group with its bottom at 9800 lowers it to 9800.
    int top = GetPageSize().height() - marginTop;
    for (const RptGrp& group : header)
        top = std::min(top, group.bottom);
    return top;
}

int RptMethod::BodyBottom(bool firstPage) const
{
    const std::vector<RptGrp>& footer =
        !firstPage && useSecondHeaderFooter ? Groups(kSecondFooter) : Groups(kFooter);
    // The mirror case: the bottom margin holds unless a footer group reaches above it.
    int bottom = marginBottom;
    for (const RptGrp& group : footer)
        bottom = std::max(bottom, group.Top());
    return bottom;
}

void RptMethod::WriteBody(QDataStream& out) const
{
    out << kRptMethodFormat << qint32(paper) << qint32(customWidth) << qint32(customHeight)
        << qint32(marginLeft) << qint32(marginRight) << qint32(marginTop) << qint32(marginBottom)
        << qint32(rotated) << qint32(overrideOrientation) << qint32(orientationOverride)
        << qint32(overridePaper) << qint32(paperOverride) << qint32(entryScope) << qint32(useSecondHeaderFooter)
        << qint32(signOffRequired);
    // The areas go out in index order without their number, so adding or reordering one changes
    // the format.
    for (const auto& groups : areas)
        out << groups;
}

bool RptMethod::ReadBody(QDataStream& in)
{
    quint16 format = 0;
    if (!ReadFormat(in, kRptMethodFormat, format))
        return false;
    // One slot per setting, in the order WriteBody writes them; a new setting must be added in
    // both places.
    qint32 v[15] = {};
    for (qint32& value : v)
        in >> value;
    paper = v[0];
    customWidth = v[1];
    customHeight = v[2];
    marginLeft = v[3];
    marginRight = v[4];
    marginTop = v[5];
    marginBottom = v[6];
    rotated = v[7];
    overrideOrientation = v[8];
    orientationOverride = v[9];
    overridePaper = v[10];
    paperOverride = v[11];
    entryScope = v[12];
    useSecondHeaderFooter = v[13];
    signOffRequired = v[14];
    for (auto& groups : areas)
        in >> groups;
    return in.status() == QDataStream::Ok;
}
