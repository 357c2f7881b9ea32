/*
 * Keeps a front injection and its rear partner on neighbouring lines while a sample-set list is
 * edited. scanForMatch picks the line to go behind, and InsertPositionFor turns that into an
 * index. MergeLines repeats the two for the incoming lines, and PairRearInjections takes the
 * waiting rear lines out and feeds them back through MergeLines. The object edits the caller's
 * vector by reference, so that vector must outlive it, and `locked` is asked about indexes in the
 * vector as it stands at that moment.
 */
#include "DualTowerLines.h"

namespace {

// A non-injection line belongs to neither tower, whatever its position text says.
bool isOfTower(const SampleSetLine& line, PlatePosition::Tower tower)
{
    return line.IsInjection() && PlatePosition::PrefixOf(line.platePosition) == tower;
}

// Two non-injection lines that do the same thing: merging the second would only repeat the first.
bool sameStep(const SampleSetLine& a, const SampleSetLine& b)
{
    return a.function == b.function && a.runDialogValue == b.runDialogValue && a.sampleName == b.sampleName &&
           a.methSetName == b.methSetName;
}

} // namespace

DualTowerLines::DualTowerLines(Lines& lines, Locked locked) : m_lines(lines), m_locked(std::move(locked)) {}

PlatePosition::Tower DualTowerLines::TowerOf(int shown)
{
    return shown == kFrontShown ? PlatePosition::kFront
                                : (shown == kRearShown ? PlatePosition::kRear : PlatePosition::kNoTower);
}

bool DualTowerLines::IsLineShown(const SampleSetLine& line, int shown)
{
    const PlatePosition::Tower tower = TowerOf(shown);
    return tower == PlatePosition::kNoTower || !line.IsInjection() ||
           PlatePosition::PrefixOf(line.platePosition) == tower;
}

void DualTowerLines::SetTowerPrefix(Lines& lines, PlatePosition::Tower tower)
{
    for (SampleSetLine& line : lines) {
        if (!line.IsInjection())
            continue;
        CString& text = line.platePosition;
        if (text.Left(2) == "F:")
            text = text.Mid(2);
        if (text.Left(2) == "B:")
            text = text.Mid(2);
        // The enumerator's value is itself the prefix letter: "F:3" set to the rear tower loses
        // "F:" and becomes "B:3".
        text = CString(static_cast<char>(tower)) + ":" + text;
    }
}

void DualTowerLines::ConvertToShownTower(SampleSetLine& line, int shown)
{
    const PlatePosition::Tower tower = TowerOf(shown);
    if (tower == PlatePosition::kNoTower || !line.IsInjection())
        return;
    const char other = tower == PlatePosition::kFront ? 'B' : 'F';
    const int at = line.platePosition.Find(CString(other) + ":");
    if (at >= 0)
        line.platePosition.SetAt(at, static_cast<char>(tower));
}

std::vector<std::uint32_t> DualTowerLines::PairColours(const std::vector<const SampleSetLine*>& rows)
{
    std::vector<std::uint32_t> colours(rows.size(), kDefaultColour);
    int pair = 0;
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        if (!rows[r]->CanInjectWith(*rows[r + 1]))
            continue;
        colours[r] = colours[r + 1] = kPairColours[pair];
        pair = 1 - pair;
        // Skips the partner, so a line joins one pair at most: front, rear, front, rear take
        // colours 0, 0, 1, 1.
        ++r;
    }
    return colours;
}

int DualTowerLines::InsertPositionFor(const SampleSetLine& line, int after) const
{
    const int count = static_cast<int>(m_lines.size());
    // An `after` outside the list counts as the top.
    int index = after >= 0 && after < count ? after + 1 : 0;
    while (index < count && m_locked(index))
        ++index;
    if (index == count)
        return index;
    // With F:1, F:2 and a rear line meant for the top, index 0 holds a front line, so the rear
    // line goes to index 1, between them.
    const SampleSetLine& there = m_lines[index];
    if ((isOfTower(line, PlatePosition::kFront) && isOfTower(there, PlatePosition::kRear)) ||
        (isOfTower(line, PlatePosition::kRear) && isOfTower(there, PlatePosition::kFront)))
        ++index;
    return index;
}

// After `from`: for an injection the last line of its tower, else the first line of its function.
int DualTowerLines::scanForMatch(const SampleSetLine& line, int from) const
{
    // Without a match the result is `from` itself, possibly -1, which InsertPositionFor reads as
    // the top.
    int match = from;
    const PlatePosition::Tower tower = PlatePosition::PrefixOf(line.platePosition);
    for (int i = from + 1; i < static_cast<int>(m_lines.size()); ++i) {
        if (line.IsInjection()) {
            if (isOfTower(m_lines[i], tower))
                match = i;
        } else if (m_lines[i].function == line.function) {
            return i;
        }
    }
    return match;
}

bool DualTowerLines::MergeLines(Lines incoming)
{
    bool inserted = false;
    int point = -1;
    for (SampleSetLine& line : incoming) {
        const int match = scanForMatch(line, point);
        if (!line.IsInjection() && match >= 0 && sameStep(m_lines[match], line)) {
            point = match;
            continue;
        }
        // The point follows each inserted line, so the next one is placed behind it and the
        // incoming order holds.
        point = InsertPositionFor(line, match);
        m_lines.insert(m_lines.begin() + point, std::move(line));
        inserted = true;
    }
    return inserted;
}

bool DualTowerLines::PairRearInjections()
{
    const Lines before = m_lines;
    Lines kept, incoming;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        const SampleSetLine& line = before[i];
        if (isOfTower(line, PlatePosition::kRear) && !m_locked(i)) {
            incoming.push_back(line);
            continue;
        }
        // These lines go into both lists: a copy that matches its kept line is not inserted but
        // moves the merge point there, so later rear lines land behind that step.
        if (!line.IsInjection())
            incoming.push_back(line);
        kept.push_back(line);
    }
    m_lines = std::move(kept);
    MergeLines(std::move(incoming));
    // MergeLines also returns true when the rear lines went back to their old places, so the lists
    // are compared instead.
    return m_lines != before;
}
