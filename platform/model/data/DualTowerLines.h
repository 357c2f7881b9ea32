// The lines of a sample-set method on a system with two injection towers. Each injection line names its
// tower in its position ("F:3" front, "B:3" rear); the towers inject a front line and the rear line right
// behind it together. These rules keep the lines in that order when lines are added, merged from another
// method or re-paired, and never move a line that already ran (the `locked` test).
#pragma once

#include <cstdint>
#include <functional>
#include <model/data/PlatePosition.h>
#include <model/data/SampleSetLine.h>
#include <vector>

class DualTowerLines
{
public:
    // Which tower the table shows.
    enum Shown
    {
        kFrontShown = 0,
        kRearShown = 1,
        kBothShown = 2,
    };
    // Row colours of paired lines, alternating; kDefaultColour is the grid's own.
    static constexpr std::uint32_t kPairColours[2] = {0xFFFFC0, 0xC0FFC0};
    static constexpr std::uint32_t kDefaultColour = 0xFF000000;

    using Lines = std::vector<SampleSetLine>;
    using Locked = std::function<bool(int lineIndex)>;

    DualTowerLines(Lines& lines, Locked locked);

    // Whether a table showing `shown` lists the line: every line but an injection of the other tower.
    static bool IsLineShown(const SampleSetLine& line, int shown);
    // The tower a shown-tower value stands for.
    static PlatePosition::Tower TowerOf(int shown);

    // Every injection line names `tower` alone: an old prefix goes, the tower's prefix comes.
    static void SetTowerPrefix(Lines& lines, PlatePosition::Tower tower);
    // A pasted line of the other tower goes to the tower shown (one tower shown only).
    static void ConvertToShownTower(SampleSetLine& line, int shown);

    // Row colours for the lines shown, in order: a line and the next that inject together share a colour.
    static std::vector<std::uint32_t> PairColours(const std::vector<const SampleSetLine*>& rows);

    // Where `line` goes when inserted after the line at `after` (-1: at the top): past locked lines, and
    // past a line of the other tower so that a pair stays together.
    int InsertPositionFor(const SampleSetLine& line, int after) const;

    // Inserts the injection lines of `incoming` among those of the same tower and the other lines where
    // the same line is not there already. True when anything was inserted.
    bool MergeLines(Lines incoming);

    // Puts each rear injection that has not run behind a front injection. True when the order changed.
    bool PairRearInjections();

private:
    int scanForMatch(const SampleSetLine& line, int from) const;

    Lines& m_lines;
    Locked m_locked;
};
