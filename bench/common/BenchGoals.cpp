/*
 * Judges measured figures against limits read from a text file. The file is parsed once, on the
 * first lookup, into a map that later lookups share. Both goal and report go through that lookup,
 * so an unreadable file, a malformed line or an unknown key ends the program with status 2.
 */
#include "BenchGoals.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace benchgoals {
namespace {

struct Goal
{
    double limit = 0.0;
    std::string unit;
    std::string what;
};

// Lines of goals.txt: key, goal, unit, then the words that say what is measured; '#' starts a comment.
std::map<std::string, Goal> readGoals()
{
    std::map<std::string, Goal> goals;
    std::ifstream in(KW_BENCH_GOALS_FILE);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", KW_BENCH_GOALS_FILE);
        std::exit(2);
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        Goal goal;
        // A blank line yields no key and is skipped like a comment.
        if (!(fields >> key) || key.front() == '#')
            continue;
        if (!(fields >> goal.limit >> goal.unit)) {
            std::fprintf(stderr, "%s: no goal and unit for %s\n", KW_BENCH_GOALS_FILE, key.c_str());
            std::exit(2);
        }
        std::getline(fields >> std::ws, goal.what);
        // If a key occurs twice, the later line wins.
        goals[key] = goal;
    }
    return goals;
}

const Goal& find(const std::string& key)
{
    static const std::map<std::string, Goal> goals = readGoals();
    const auto it = goals.find(key);
    if (it == goals.end()) {
        std::fprintf(stderr, "%s has no goal %s\n", KW_BENCH_GOALS_FILE, key.c_str());
        std::exit(2);
    }
    return it->second;
}

// The machine's load over the last minute, which says how far a figure can be trusted.
double machineLoad()
{
    std::ifstream in("/proc/loadavg");
    // Stays -1 when the file cannot be opened, since reading from a failed stream leaves the
    // variable untouched.
    double load = -1.0;
    in >> load;
    return load;
}

// Three significant figures or so, never an exponent: 0.52, 8.47, 66.1, 1234.
std::string formatFigure(double figure)
{
    char text[32];
    const double size = figure < 0 ? -figure : figure;
    // The precision is chosen before rounding, so 9.996 prints as 10.00.
    std::snprintf(text, sizeof text, size >= 100 ? "%.0f" : size >= 10 ? "%.1f" : "%.2f", figure);
    return text;
}

} // namespace

double goal(const std::string& key)
{
    return find(key).limit;
}

void report(const std::string& key, double figure, const std::string& detail)
{
    const Goal& g = find(key);
    // Lower is better and equality passes. The unrounded figure is compared, so 10.04 against a
    // limit of 10 prints as 10.0 but is not met.
    const bool met = figure <= g.limit;
    std::printf("%s%s%s%s: %s %s (goal <= %g %s: %s)\n", g.what.c_str(), detail.empty() ? "" : " (",
                detail.c_str(), detail.empty() ? "" : ")", formatFigure(figure).c_str(), g.unit.c_str(),
                g.limit, g.unit.c_str(), met ? "met" : "NOT MET");
    std::fflush(stdout);
    if (const char* path = std::getenv("KW_BENCH_SUMMARY"); path && *path) {
        std::ofstream out(path, std::ios::app);
        // Tabs and line breaks in the detail would split the record, so they become spaces.
        std::string oneLine = detail;
        std::replace_if(
            oneLine.begin(), oneLine.end(), [](char c) { return c == '\t' || c == '\n'; }, ' ');
        out << key << '\t' << figure << '\t' << machineLoad() << '\t' << oneLine << '\n';
    }
}

std::string format(const char* pattern, ...)
{
    va_list args;
    va_start(args, pattern);
    va_list again;
    va_copy(again, args);
    // This first pass only measures the length. It uses up `args`, which is why the second pass
    // needs the copy.
    std::string text(std::size_t(std::vsnprintf(nullptr, 0, pattern, args)), '\0');
    va_end(args);
    std::vsnprintf(text.data(), text.size() + 1, pattern, again);
    va_end(again);
    return text;
}

} // namespace benchgoals
