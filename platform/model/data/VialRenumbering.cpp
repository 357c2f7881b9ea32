#include "VialRenumbering.h"

VialRenumbering::VialRenumbering(std::vector<SampleSetLine>& lines, const PlateLayouts* layouts,
                                 int vialLimit, bool dual)
    : m_lines(lines), m_blank(layouts, vialLimit, dual)
{
}

std::vector<int> VialRenumbering::Run(int first, int reason, int count)
{
    m_changed.clear();
    if (first < 0 || first >= static_cast<int>(m_lines.size()) || count <= 0)
        return m_changed;
    switch (reason) {
    case kRowsAdded:
        afterAdding(first);
        break;
    case kRowsRemoved:
        afterRemoving(first);
        break;
    case kRowsPasted:
        afterPasting(first, count);
        break;
    default:
        break;
    }
    return m_changed;
}

bool VialRenumbering::read(int index, PlatePosition& position) const
{
    position = m_blank;
    return position.Parse(m_lines[index].platePosition);
}

bool VialRenumbering::write(int index, const PlatePosition& position)
{
    CString text;
    if (!position.Format(text))
        return false;
    if (text != m_lines[index].platePosition) {
        m_lines[index].platePosition = text;
        m_changed.push_back(index);
    }
    return true;
}

int VialRenumbering::nextInjection(int after) const
{
    for (int i = after + 1; i < static_cast<int>(m_lines.size()); ++i)
        if (m_lines[i].IsInjection())
            return i;
    return -1;
}

int VialRenumbering::previousInjection(int before) const
{
    for (int i = before - 1; i >= 0; --i)
        if (m_lines[i].IsInjection())
            return i;
    return -1;
}

// A new line usually repeats the vial of its neighbour: each repeat moves on one vial, pushing the run
// behind it on until the run meets a vial it does not collide with.
void VialRenumbering::afterAdding(int first)
{
    int current = m_lines[first].IsInjection() ? first : nextInjection(first);
    for (int next = nextInjection(current); current >= 0 && next >= 0;
         current = next, next = nextInjection(next)) {
        PlatePosition here = m_blank, there = m_blank;
        if (!read(current, here) || !read(next, there) || here.Compare(there) != 0)
            return;
        there += 1;
        if (!write(next, there))
            return;
    }
}

// Closes the gap a removed line left, as long as each line sat right after the gap.
void VialRenumbering::afterRemoving(int first)
{
    for (int i = first; i < static_cast<int>(m_lines.size()); ++i) {
        if (!m_lines[i].IsInjection())
            continue;
        const int earlier = previousInjection(i);
        PlatePosition before = m_blank, here = m_blank;
        if (earlier < 0 || !read(earlier, before) || !read(i, here))
            return;
        PlatePosition twoOn = before;
        twoOn += 2;
        if (twoOn.vial() < 1 || twoOn.Compare(here) != 0)
            return;
        before += 1;
        if (!write(i, before))
            return;
    }
}

// The pasted block follows the line above it; the lines behind it move on as far as they formed a
// consecutive run, and when the block went into such a run, the run goes on past the block.
void VialRenumbering::afterPasting(int first, int count)
{
    const int lastOfBlock = first + count - 1;
    const int above = previousInjection(first);
    const int below = nextInjection(lastOfBlock);
    bool intoRun = above < 0;
    if (!intoRun && below >= 0) {
        PlatePosition a = m_blank, b = m_blank;
        if (!read(above, a) || !read(below, b))
            return;
        a += 1;
        intoRun = a.vial() >= 1 && a.Compare(b) == 0;
    }
    // Old positions decide where the walk stops, so they are read before a line is renumbered.
    for (int i = first; i < static_cast<int>(m_lines.size()); ++i) {
        if (!m_lines[i].IsInjection())
            continue;
        PlatePosition old = m_blank;
        if (!read(i, old))
            return;
        const int next = nextInjection(i);
        bool stop = next < 0;
        if (!stop) {
            PlatePosition nextOld = m_blank;
            if (!read(next, nextOld))
                return;
            old += 1;
            stop = old.vial() < 1 || old.Compare(nextOld) != 0;
        }
        if (i == lastOfBlock && intoRun)
            stop = false;
        const int prior = previousInjection(i);
        if (prior >= 0) {
            PlatePosition position = m_blank;
            if (!read(prior, position))
                return;
            position += 1;
            if (!write(i, position))
                return;
        }
        if (stop)
            return;
    }
}
