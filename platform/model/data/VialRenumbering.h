// Keeps the vials of a sample-set method's injection lines sequential after the user added, removed or
// pasted lines, as far as they were sequential before: the renumbering closes a gap or makes room only
// within a run of consecutive vials and stops where the run ends. Lines that do not inject are passed
// over. A position that cannot be read, or a step past the last vial, stops the renumbering without a
// message: the user's own text stays.
#pragma once

#include <model/data/PlatePosition.h>
#include <model/data/SampleSetLine.h>
#include <vector>

class VialRenumbering
{
public:
    // How the lines changed, as the table reports it.
    enum Reason
    {
        kRowsAdded = 0,
        kRowsRemoved = 1,
        kRowsPasted = 3,
    };

    // Positions are read as `PlatePosition(layouts, vialLimit, dual)`.
    VialRenumbering(std::vector<SampleSetLine>& lines, const PlateLayouts* layouts, int vialLimit, bool dual);

    // Renumbers after `count` lines were added or pasted at `first`, or after lines were removed before
    // the line now at `first`. Answers the indices of the lines whose position changed.
    std::vector<int> Run(int first, int reason, int count);

private:
    bool read(int index, PlatePosition& position) const;
    bool write(int index, const PlatePosition& position);
    int nextInjection(int after) const;
    int previousInjection(int before) const;
    void afterAdding(int first);
    void afterRemoving(int first);
    void afterPasting(int first, int count);

    std::vector<SampleSetLine>& m_lines;
    PlatePosition m_blank;
    std::vector<int> m_changed;
};
