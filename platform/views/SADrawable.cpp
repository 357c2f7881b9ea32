/*
 * Stacks the spectra of peaks and extractions in time order, and decides which are shown,
 * highlighted and found under the pointer. Each spectrum has a Row that borrows its graphic from
 * the base's list, so both must be added and removed together. A row with a negative extraction id
 * belongs to a peak. Changes to contents, filters or selection end in applyShown, which numbers
 * the eligible sets, settles the current group and sets the visibility. Selecting a peak clears
 * the selected extraction and the reverse, so at most one is selected.
 */
#include "SADrawable.h"

#include "GrCurve.h"
#include "GrStick.h"

#include <algorithm>
#include <cmath>

namespace {

// How near a stick must lie to the pointer to count as picked, in pixels.
constexpr int kPickPixels = 4;

} // namespace

SADrawable::SADrawable()
{
    // Every spectrum on its own scale, one above the other.
    SubtractFeature(FeatureLegendMask | FeatureFixedYScale);
    xFormat = AxisIntensity;
}

void SADrawable::addRows(int extractionId, int peakIndex, double time, Spectra spectra, const CString& name)
{
    CString title;
    title.Format("%.3f min", time);
    if (!name.IsEmpty())
        title += "  " + name;
    // UV goes first, and the stable sort below keeps it ahead of the mass spectrum of the same
    // time. A missing spectrum gets no row.
    for (auto* owned : {&spectra.uv, &spectra.ms}) {
        if (*owned == nullptr)
            continue;
        Row row;
        row.extractionId = extractionId;
        row.peakIndex = peakIndex;
        row.time = time;
        row.msDataId = spectra.msDataId;
        row.ms = owned == &spectra.ms;
        (*owned)->SetTitle(title);
        // Ownership passes to the base's list here; the row's pointer stays valid until removeRows
        // deletes the graphic.
        row.graphic = static_cast<GrCurve*>(AddGrob(owned->release()));
        m_rows.push_back(row);
    }
    // Rows follow time: the graphics are laid out in list order.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const Row& a, const Row& b) { return a.time < b.time; });
    // Taking all graphics out and adding them again in row order brings the base's list into line
    // with the sorted rows. The vector owns them in between.
    std::vector<std::unique_ptr<Grob>> graphics;
    for (const Row& row : m_rows)
        graphics.push_back(RemoveGrob(row.graphic, false));
    for (auto& graphic : graphics)
        AddGrob(std::move(graphic));
    applyShown();
}

void SADrawable::removeRows(bool peaks, int extractionId)
{
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        const bool match = peaks ? it->extractionId < 0 : it->extractionId == extractionId;
        if (!match) {
            ++it;
            continue;
        }
        // The graphic goes first, while the row still holds the pointer to it. Erasing then yields
        // the next row, so the iterator is not advanced here.
        DeleteGrob(it->graphic);
        it = m_rows.erase(it);
    }
}

void SADrawable::SetPeakSpectra(std::vector<std::pair<double, Spectra>> apexSpectra)
{
    removeRows(true, -1);
    // The old index would point into the new list of peaks and select an unrelated one.
    m_selectedPeak = -1;
    for (std::size_t i = 0; i < apexSpectra.size(); ++i) {
        CString name;
        name.Format("peak %d", int(i) + 1);
        addRows(-1, int(i), apexSpectra[i].first, std::move(apexSpectra[i].second), name);
    }
    // Needed for an empty list, where addRows never runs and the display would not be refreshed.
    applyShown();
}

int SADrawable::AddExtraction(double time, Spectra spectra, const CString& name)
{
    // An id is used up on each call, even when neither spectrum is present and no row results.
    const int id = m_nextId++;
    addRows(id, -1, time, std::move(spectra), name);
    return id;
}

// Deletes the extraction and adds it again under a new id, so the caller must replace the old id
// with the returned one. An id without rows gives -1 and adds nothing.
int SADrawable::MoveExtraction(int id, double time, Spectra spectra, const CString& name)
{
    const bool exists =
        std::any_of(m_rows.begin(), m_rows.end(), [id](const Row& r) { return r.extractionId == id; });
    // Must be read before the deletion, which clears the selection.
    const bool wasSelected = m_selectedExtraction == id;
    DeleteExtraction(id);
    if (!exists)
        return -1;
    const int moved = AddExtraction(time, std::move(spectra), name);
    if (wasSelected)
        SelectViewportByExtractionId(moved);
    return moved;
}

void SADrawable::DeleteExtraction(int id)
{
    removeRows(false, id);
    if (m_selectedExtraction == id)
        m_selectedExtraction = -1;
    applyShown();
}

int SADrawable::GetExtractionCount() const
{
    std::vector<int> ids;
    // The UV and mass rows of an extraction share one id, so distinct ids are counted rather than
    // rows.
    for (const Row& row : m_rows)
        if (row.extractionId >= 0 && std::find(ids.begin(), ids.end(), row.extractionId) == ids.end())
            ids.push_back(row.extractionId);
    return int(ids.size());
}

void SADrawable::SetShown(bool uv, bool ms, bool peaks, bool onlySelected)
{
    m_showUv = uv;
    m_showMs = ms;
    m_showPeaks = peaks;
    m_onlySelected = onlySelected;
    applyShown();
}

void SADrawable::SetVisibleRange(double from, double to)
{
    m_from = from;
    m_to = to;
    applyShown();
}

bool SADrawable::eligible(const Row& row) const
{
    if (!(row.ms ? m_showMs : m_showUv) || (row.extractionId < 0 && !m_showPeaks))
        return false;
    // The range applies only when from lies below to, both ends included: 2 to 5 keeps a spectrum
    // at 5 and drops one at 5.1, while 0 to 0 sets no limit.
    return !(m_from < m_to && (row.time < m_from || row.time > m_to));
}

bool SADrawable::isSelected(const Row& row) const
{
    return row.extractionId >= 0 ? row.extractionId == m_selectedExtraction : row.peakIndex == m_selectedPeak;
}

// Gives each row the number of its set, or -1 when it is filtered out. A peak with UV and mass
// followed by an extraction with UV gives 0, 0, 1; with mass spectra switched off it gives 0, -1,
// 1.
std::vector<int> SADrawable::setIndices() const
{
    // The UV and mass rows of one peak or extraction belong together; rows run in time order.
    std::vector<std::pair<int, int>> sets; // extraction id, peak index
    std::vector<int> indices;
    indices.reserve(m_rows.size());
    for (const Row& row : m_rows) {
        if (!eligible(row)) {
            indices.push_back(-1);
            continue;
        }
        const std::pair<int, int> key{row.extractionId, row.extractionId >= 0 ? -1 : row.peakIndex};
        const auto known = std::find(sets.begin(), sets.end(), key);
        // For a new key this is the current number of sets, which is the place push_back then
        // gives it. It must come before the push, which may invalidate the iterator.
        indices.push_back(int(known - sets.begin()));
        if (known == sets.end())
            sets.push_back(key);
    }
    return indices;
}

bool SADrawable::showsOnlySelected() const
{
    // Without a selection the switch has no effect, so the plot does not go empty.
    return m_onlySelected && (m_selectedExtraction >= 0 || m_selectedPeak >= 0);
}

int SADrawable::GetSpectraGroupCount() const
{
    const std::vector<int> indices = setIndices();
    // When all rows are filtered out the maximum is -1 and the count becomes 0. The division below
    // rounds up, so a partly filled last group counts too.
    const int sets = indices.empty() ? 0 : *std::max_element(indices.begin(), indices.end()) + 1;
    return (sets + kGroupSize - 1) / kGroupSize;
}

bool SADrawable::HasPreviousSpectraGroup() const
{
    // Groups do not apply while the selected set is shown alone, so there is none to step to.
    return !showsOnlySelected() && m_group > 0;
}

bool SADrawable::HasNextSpectraGroup() const
{
    return !showsOnlySelected() && m_group + 1 < GetSpectraGroupCount();
}

void SADrawable::PreviousSpectraGroup()
{
    if (HasPreviousSpectraGroup()) {
        --m_group;
        applyShown();
    }
}

void SADrawable::NextSpectraGroup()
{
    if (HasNextSpectraGroup()) {
        ++m_group;
        applyShown();
    }
}

void SADrawable::applyShown(bool toSelected)
{
    const std::vector<int> indices = setIndices();
    const int groups = GetSpectraGroupCount();
    // Only the two selecting methods ask for this. Otherwise stepping through the groups would
    // jump back to the selection at once. A selected row that is filtered out leaves the group as
    // it was.
    if (toSelected)
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (indices[i] >= 0 && isSelected(m_rows[i])) {
                m_group = indices[i] / kGroupSize;
                break;
            }
    // Filters and deletions can leave m_group past the last group. The inner max keeps the upper
    // bound at 0 or more, as clamp requires.
    m_group = std::clamp(m_group, 0, std::max(groups - 1, 0));
    const bool onlySelected = showsOnlySelected();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        Row& row = m_rows[i];
        const bool selected = isSelected(row);
        // A selected row shown alone ignores the group but must still pass the filters.
        const bool shown = indices[i] >= 0 && (onlySelected ? selected : indices[i] / kGroupSize == m_group);
        row.graphic->SetVisible(shown);
        row.graphic->SetHighlight(selected);
    }
    // Comes after the visibility is settled. Setting the default world then replaces the range
    // shown before.
    RecalcDefaultWorld();
    SetWorld(GetDefaultWorld());
    SetRedraw();
}

void SADrawable::SelectViewportByExtractionId(int id)
{
    m_selectedExtraction = id;
    // A negative id clears only the selected extraction and leaves a selected peak alone.
    if (id >= 0)
        m_selectedPeak = -1;
    applyShown(true);
}

void SADrawable::SelectViewportByRealPeakIndex(int index)
{
    m_selectedPeak = index;
    if (index >= 0)
        m_selectedExtraction = -1;
    applyShown(true);
}

int SADrawable::GetSelectedExtractionId() const
{
    return m_selectedExtraction;
}

int SADrawable::GetSelectedPeakIndex() const
{
    return m_selectedPeak;
}

// Finds the row by its graphic, not by position, since a stack index is no index into m_rows. The
// stack output is written only on a hit.
const SADrawable::Row* SADrawable::rowAt(CPoint point, int* stack) const
{
    for (int i = 0; i < GetStackCount(); ++i) {
        if (!GetStackRect(i).PtInRect(point))
            continue;
        for (const Row& row : m_rows)
            if (row.graphic == GetStackGraphic(i)) {
                if (stack != nullptr)
                    *stack = i;
                return &row;
            }
    }
    return nullptr;
}

int SADrawable::FindExtractionId(CPoint point) const
{
    const Row* row = rowAt(point);
    // A peak's row holds -1 here, so the result is the same as for a point outside the spectra.
    return row != nullptr ? row->extractionId : -1;
}

int SADrawable::FindRealPeakIndex(CPoint point) const
{
    const Row* row = rowAt(point);
    return row != nullptr && row->extractionId < 0 ? row->peakIndex : -1;
}

const SADrawable::Row* SADrawable::selectedRow() const
{
    for (const Row& row : m_rows)
        if ((m_selectedExtraction >= 0 && row.extractionId == m_selectedExtraction) ||
            (m_selectedPeak >= 0 && row.extractionId < 0 && row.peakIndex == m_selectedPeak))
            return &row;
    return nullptr;
}

int SADrawable::neighbour(bool extraction, int direction) const
{
    // Rows run in time order; from the selected one (or from either end) to the next of the wanted kind.
    const Row* from = selectedRow();
    // With nothing selected the search starts beyond either end: forwards finds the earliest row,
    // backwards the latest.
    const double time = from != nullptr ? from->time : (direction > 0 ? -1e300 : 1e300);
    const Row* best = nullptr;
    for (const Row& row : m_rows) {
        if ((row.extractionId >= 0) != extraction || &row == from)
            continue;
        // The other spectrum of the selected set has the same time and would count as ahead, so
        // stepping would stay on that set.
        if (from != nullptr &&
            (row.extractionId >= 0 ? row.extractionId == from->extractionId
                                   : from->extractionId < 0 && row.peakIndex == from->peakIndex))
            continue;
        const bool ahead = direction > 0 ? row.time >= time : row.time <= time;
        if (!ahead)
            continue;
        // Keeps the nearest in time. With extractions at 1.0, 2.0 and 3.5 and a peak selected at
        // 2.2, the next extraction is the one at 3.5 and the previous the one at 2.0.
        if (best == nullptr || (direction > 0 ? row.time < best->time : row.time > best->time))
            best = &row;
    }
    if (best == nullptr)
        return -1;
    return extraction ? best->extractionId : best->peakIndex;
}

int SADrawable::FindPreviousExtractionId() const
{
    return neighbour(true, -1);
}

int SADrawable::FindNextExtractionId() const
{
    return neighbour(true, 1);
}

int SADrawable::FindPreviousRealPeakIndex() const
{
    return neighbour(false, -1);
}

int SADrawable::FindNextRealPeakIndex() const
{
    return neighbour(false, 1);
}

bool SADrawable::WavelengthAtPoint(CPoint point, double& wavelength) const
{
    int stack = -1;
    const Row* row = rowAt(point, &stack);
    if (row == nullptr || row->ms)
        return false;
    // Serves only to convert coordinates, so it needs no device context, but it does need the
    // rectangle and world of the stack that was hit.
    const MDC mdc(nullptr, GetStackRect(stack), GetStackWorld(stack));
    wavelength = mdc.LogicalToWorldX(point.x);
    return true;
}

bool SADrawable::MassAtPoint(CPoint point, double& mass, quint32& msDataId) const
{
    int stack = -1;
    const Row* row = rowAt(point, &stack);
    const CurveDecimator* points = row != nullptr && row->ms ? row->graphic->Points() : nullptr;
    if (points == nullptr || points->Size() == 0)
        return false;
    const MDC mdc(nullptr, GetStackRect(stack), GetStackWorld(stack));
    // Starts one above the limit, so a stick 4 pixels away is taken and one 5 away is not; on a
    // miss mass stays unchanged.
    int bestDistance = kPickPixels + 1;
    for (std::size_t i = 0; i < points->Size(); ++i) {
        // Only the horizontal distance counts, so the pointer may be at any height in the
        // spectrum.
        const int distance = std::abs(mdc.XToLogical(points->X(i)) - point.x);
        if (distance < bestDistance) {
            bestDistance = distance;
            mass = points->X(i);
        }
    }
    // Set on a miss too, so the outputs mean something only when the result is true.
    msDataId = row->msDataId;
    return bestDistance <= kPickPixels;
}
