/*
 * Draws one composed page and returns its text as lines, with the cells of a line joined by the
 * context's separator. Paint takes the placements in order and chooses the drawing by group type;
 * texts, info and tables add lines, a chromatogram adds none. With a null dc nothing is drawn but
 * the same lines come back. Coordinates are thousandths of an inch with y growing upwards, so a
 * placement's top is its bottom plus its height.
 */
#include "ReportPainter.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CFont.h>
#include <framework/ui/drawing/CPen.h>

namespace {

constexpr const char* kFace = "Sans";

// A NaN, such as the amount of a peak that was not quantitated, becomes an empty cell.
CString number(double value, int decimals)
{
    return std::isnan(value) ? CString() : CString(QString::number(value, 'f', decimals));
}

// Selects the group's font (its weight only where `bold` allows) and text colour for the life of the object.
class FontScope
{
public:
    // With a null dc the object does nothing, so callers that only collect text can create it too.
    FontScope(CDC* dc, const RptGrp& group, bool bold) : m_dc(dc)
    {
        if (!dc)
            return;
        // Zeroed so that fields not set below keep their defaults, and so that the face name stays
        // terminated: strncpy copies at most one byte less than the array holds.
        LOGFONT logFont{};
        // Character height in logical units: thousandths of an inch.
        logFont.lfHeight = -group.fontPoints * 1000 / 72;
        logFont.lfWeight = bold && group.bold ? FW_BOLD : FW_NORMAL;
        logFont.lfItalic = group.italic ? 1 : 0;
        logFont.lfUnderline = group.underline ? 1 : 0;
        logFont.lfStrikeOut = group.strikeOut ? 1 : 0;
        const QByteArray face = group.face.IsEmpty() ? QByteArray(kFace) : group.face.toUtf8();
        strncpy(logFont.lfFaceName, face.constData(), sizeof(logFont.lfFaceName) - 1);
        m_font.CreateFontIndirect(&logFont);
        m_old = dc->SelectObject(&m_font);
        m_oldColor = dc->SetTextColor(group.color);
    }
    ~FontScope()
    {
        if (!m_dc)
            return;
        // The old font goes back before the member m_font is destroyed, since a font must not be
        // deleted while a device context has it selected.
        m_dc->SelectObject(m_old);
        m_dc->SetTextColor(m_oldColor);
    }

private:
    CDC* m_dc;
    CFont m_font;
    CFont* m_old = nullptr;
    COLORREF m_oldColor = 0;
};

// "Nice" axis steps: 1, 2 or 5 times a power of ten, about `count` of them over the range.
double axisStep(double range, int count)
{
    // A range of zero would put log10 outside its domain.
    if (range <= 0)
        return 1;
    // Rounds the raw step up, so the range never holds more than `count` steps: 30 over 8 gives
    // 3.75 with a power of 1, hence 5. A raw step of 7.5 passes all three factors and becomes 10.
    const double raw = range / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 5.0})
        if (raw <= factor * power)
            return factor * power;
    return 10 * power;
}

} // namespace

CString ReportPainter::groupText(const RptGrp& group) const
{
    switch (group.type) {
    case RptGrp::kMethodName:
        return m_context.method ? m_context.method->GetName() : CString();
    case RptGrp::kPageNumber:
        // The context counts pages from 0: page 0 of 3 prints as "Page 1 of 3".
        return CString(QStringLiteral("Page %1 of %2").arg(m_context.page + 1).arg(m_context.pageCount));
    case RptGrp::kPrintDate:
        return m_context.printDate;
    case RptGrp::kUserName:
        return m_context.userName;
    default:
        return group.text;
    }
}

void ReportPainter::paintText(CDC* dc, const ReportPlacement& placement, const CString& text) const
{
    if (!dc)
        return;
    const RptGrp& group = *placement.group;
    FontScope font(dc, group, true);
    dc->TextOut(group.left, placement.bottom + placement.height, text);
}

void ReportPainter::paintInfo(CDC* dc, const ReportPlacement& placement, const ReportObject& object,
                              std::vector<CString>& lines) const
{
    const RptGrp& group = *placement.group;
    FontScope font(dc, group, false);
    const int row = ReportComposer::RowHeight(group.fontPoints);
    // Two columns of label and value pairs.
    const int columnWidth = group.width / 2;
    // Rounds up, so the left column takes the odd pair: 7 pairs make 4 and 3, and the pair at
    // index 4 starts the right column.
    const int perColumn = int(object.info.size() + 1) / 2;
    for (size_t i = 0; i < object.info.size(); ++i) {
        const auto& [label, value] = object.info[i];
        // Added before the checks on dc and room, so the returned text also holds pairs that do
        // not fit on paper.
        lines.push_back(label + m_context.separator + value);
        if (!dc)
            continue;
        const int column = int(i) / std::max(perColumn, 1);
        const int x = group.left + column * columnWidth;
        const int y = placement.bottom + placement.height - int(i % size_t(std::max(perColumn, 1))) * row;
        // Skips a pair whose row would reach below the group. At 9 points a row is 175, so a
        // height of 800 shows 4 rows in each column.
        if (y - row < placement.bottom)
            continue;
        dc->TextOut(x, y, label + ":");
        dc->TextOut(x + columnWidth * 2 / 5, y, value);
    }
}

void ReportPainter::paintChromatogram(CDC* dc, const ReportPlacement& placement, const ReportObject& object) const
{
    if (!dc)
        return;
    const RptGrp& group = *placement.group;
    // The axes' labels keep their small size in the group's face, style and colour.
    RptGrp axisFont = group;
    axisFont.fontPoints = 8;
    FontScope font(dc, axisFont, false);
    const int label = ReportComposer::RowHeight(8);
    // The plot frame leaves room for the value axis on the left and the time axis below.
    const CRect frame(group.left + 6 * label, placement.bottom + placement.height,
                      group.left + group.width, placement.bottom + 2 * label);
    CPen framePen(PS_SOLID, 5, RGB(0, 0, 0));
    // Kept so that it can be selected again on both ways out; the pens made here are local and
    // must not be destroyed while selected.
    CPen* oldPen = dc->SelectObject(&framePen);
    dc->MoveTo(frame.left, frame.top);
    dc->LineTo(frame.left, frame.bottom);
    dc->LineTo(frame.right, frame.bottom);
    const std::vector<double>& values = object.values;
    // The frame is already drawn, so an object without data still shows empty axes with a note.
    // Below this point there is at least one value and a positive interval.
    if (values.empty() || object.interval <= 0) {
        dc->TextOut(frame.left + label, frame.top, CString("No chromatogram"));
        dc->SelectObject(oldPen);
        return;
    }
    const double t0 = object.startTime;
    const double t1 = t0 + object.interval * double(values.size() - 1);
    auto [lowIt, highIt] = std::minmax_element(values.begin(), values.end());
    double low = *lowIt, high = *highIt;
    // A flat trace gets a range of 1 so that toY does not divide by zero: a constant 3 is drawn on
    // a scale from 2.95 to 4.05 after the padding.
    if (high <= low)
        high = low + 1;
    const double pad = (high - low) * 0.05;
    low -= pad;
    high += pad;
    const int plotWidth = std::max<int>(1, frame.Width());
    // Taken as top minus bottom because y grows upwards; the rectangle's own height would be
    // negative.
    const int plotHeight = std::max<int>(1, frame.top - frame.bottom);
    // The lower limit on the time span covers a trace of a single point, where t1 equals t0.
    auto toX = [&](double t) { return frame.left + int(std::lround((t - t0) / std::max(t1 - t0, 1e-9) * plotWidth)); };
    auto toY = [&](double v) { return frame.bottom + int(std::lround((v - low) / (high - low) * plotHeight)); };

    // Axis ticks and numbers.
    const double timeStep = axisStep(t1 - t0, 8);
    // Starts at the first multiple of the step inside the range: from 0.5 with a step of 2 the
    // first tick is at 2. The small allowance keeps a tick that falls on t1 from being lost to
    // rounding in the repeated addition.
    for (double t = std::ceil(t0 / timeStep) * timeStep; t <= t1 + 1e-9; t += timeStep) {
        dc->MoveTo(toX(t), frame.bottom);
        dc->LineTo(toX(t), frame.bottom - label / 3);
        dc->TextOut(toX(t) - label, frame.bottom - label / 3, number(t, timeStep < 1 ? 1 : 0));
    }
    dc->TextOut(frame.right - 4 * label, frame.bottom - label, CString("min"));
    const double valueStep = axisStep(high - low, 5);
    // Enough decimals to tell neighbouring ticks apart: a step of 0.05 has a logarithm of about
    // -1.3, floored to -2, so 2 decimals; a step of 20 needs none.
    const int valueDecimals = std::max(0, -int(std::floor(std::log10(valueStep))));
    for (double v = std::ceil(low / valueStep) * valueStep; v <= high; v += valueStep) {
        dc->MoveTo(frame.left, toY(v));
        dc->LineTo(frame.left - label / 3, toY(v));
        dc->TextOut(group.left, toY(v) + label / 2, number(v, valueDecimals));
    }
    dc->TextOut(group.left, frame.top + label, object.units);

    // The trace: per column of about 5 thousandths the first, lowest, highest and last point, so a
    // long run costs what the paper's resolution does.
    constexpr int kColumn = 5;
    // A plot 6570 wide gives 1314 columns and so at most 5256 points, however many values the run
    // has.
    const size_t columns = size_t(std::max(1, plotWidth / kColumn));
    std::vector<POINT> points;
    points.reserve(columns * 4);
    const size_t n = values.size();
    for (size_t c = 0; c < columns; ++c) {
        const size_t from = c * n / columns;
        // Takes at least one value per column. With 100 values on 1314 columns the first 14
        // columns all take value 0, and since x comes from the value's own time they fall on the
        // same spot.
        const size_t to = std::max(from + 1, (c + 1) * n / columns);
        if (from >= n)
            break;
        auto [mn, mx] = std::minmax_element(values.begin() + long(from), values.begin() + long(std::min(to, n)));
        const int x = toX(t0 + object.interval * double(from));
        points.push_back({x, toY(values[from])});
        // Puts the two extremes in the order in which they occur, so the line runs through them as
        // the signal did.
        const bool minFirst = mn < mx;
        points.push_back({x, toY(minFirst ? *mn : *mx)});
        points.push_back({x, toY(minFirst ? *mx : *mn)});
        points.push_back({x, toY(values[std::min(to, n) - 1])});
    }
    CPen tracePen(PS_SOLID, 4, RGB(0, 0, 160));
    // The frame pen this replaces is not kept; `oldPen` already holds the one to restore.
    dc->SelectObject(&tracePen);
    dc->Polyline(points.data(), int(points.size()));

    // Peaks: the retention time over each apex.
    for (const ReportPeak& peak : object.peaks) {
        // A peak outside the trace's time span has no point to stand over and gets no label.
        if (peak.retentionTime < t0 || peak.retentionTime > t1)
            continue;
        // The nearest value to the retention time: from 0 with an interval of 0.01, 3.456 falls on
        // index 346. The limit keeps rounding at the end inside the values.
        const size_t index = std::min(n - 1, size_t(std::lround((peak.retentionTime - t0) / object.interval)));
        const int x = toX(peak.retentionTime);
        // Sets the text's top a row and a quarter above the trace, 193 at this size, but never
        // above the frame, so the label of the tallest peak may sit lower.
        const int y = std::min(toY(values[index]) + label + label / 4, int(frame.top));
        dc->TextOut(x, y, peak.name.IsEmpty() ? number(peak.retentionTime, 3) : peak.name);
    }
    dc->SelectObject(oldPen);
}

void ReportPainter::paintPeakTable(CDC* dc, const ReportPlacement& placement, const ReportObject& object,
                                   std::vector<CString>& lines) const
{
    const RptGrp& group = *placement.group;
    FontScope font(dc, group, false);
    const int row = ReportComposer::RowHeight(group.fontPoints);
    static const char* const kHeadings[] = {"#", "Name", "RT (min)", "Area", "Height", "Amount"};
    // Column starts as shares of the width.
    static const int kShare[] = {0, 8, 40, 55, 72, 87};
    auto cells = [&](const std::vector<CString>& texts, int y) {
        CString line;
        // Takes fewer texts than there are columns, as the line for an empty table does; more than
        // six would run past kShare.
        for (size_t c = 0; c < texts.size(); ++c) {
            if (dc)
                dc->TextOut(group.left + group.width * kShare[c] / 100, y, texts[c]);
            line += (c ? m_context.separator : CString()) + texts[c];
        }
        lines.push_back(line);
    };
    int y = placement.bottom + placement.height;
    // Repeated on each page the table reaches; the composer counts this row in the placement's
    // height.
    cells({kHeadings[0], kHeadings[1], kHeadings[2], kHeadings[3], kHeadings[4], kHeadings[5]}, y);
    if (dc) {
        dc->MoveTo(group.left, y - row);
        dc->LineTo(group.left + group.width, y - row);
    }
    y -= row;
    if (object.peaks.empty()) {
        cells({CString(), CString(object.hasPeaks ? "No peaks" : "No result")}, y);
        return;
    }
    // The second limit is needed because a placement's row count comes from the layout, not from
    // this object's list. Rows are numbered over the whole table, so a page whose first row is 4
    // begins with "5".
    for (int r = placement.firstRow; r < placement.firstRow + placement.rowCount && r < int(object.peaks.size()); ++r) {
        const ReportPeak& peak = object.peaks[size_t(r)];
        cells({CString(QString::number(r + 1)), peak.name, number(peak.retentionTime, 3), number(peak.area, 0),
               number(peak.height, 0), number(peak.amount, 4)},
              y);
        y -= row;
    }
}

std::vector<CString> ReportPainter::Paint(CDC* dc, const ReportPageLayout& page) const
{
    std::vector<CString> lines;
    for (const ReportPlacement& placement : page.placements) {
        const RptGrp& group = *placement.group;
        // The index is not checked against the list, so the context must hold the same objects, in
        // the same order, that the layout was composed from. Furniture has index -1 and gets no
        // object, so an object group placed there draws nothing and adds no line.
        const ReportObject* object =
            placement.object >= 0 && m_context.objects ? &(*m_context.objects)[size_t(placement.object)] : nullptr;
        switch (group.type) {
        case RptGrp::kObjectInfo:
            if (object)
                paintInfo(dc, placement, *object, lines);
            break;
        case RptGrp::kChromatogram:
            if (object)
                paintChromatogram(dc, placement, *object);
            break;
        case RptGrp::kPeakTable:
            if (object)
                paintPeakTable(dc, placement, *object, lines);
            break;
        default: {
            const CString text = groupText(group);
            paintText(dc, placement, text);
            lines.push_back(text);
        }
        }
    }
    return lines;
}
