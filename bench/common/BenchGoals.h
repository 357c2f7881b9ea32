// The goals the benchmarks are held to, read from bench/goals.txt, and the figures measured against them.
// Each figure is printed with its goal and appended to the file KW_BENCH_SUMMARY names (key, figure, machine
// load, detail; tab-separated), from which scripts/bench prints one table at the end and decides whether the
// benches met their goals. A goal may have several figures (one per table or back end), told apart by detail.
#pragma once

#include <string>

namespace benchgoals {

// The goal goals.txt gives `key`. A key the file lacks stops the program: a goal that silently went
// missing would leave a figure unjudged.
double goal(const std::string& key);

// Prints "what: figure unit (goal ≤ G unit: met)" and records the figure for the summary. `detail`, when
// given, says what this run measured (sizes, counts) in brackets after the goal's own words.
void report(const std::string& key, double figure, const std::string& detail = {});

// printf into a string, for a report's detail.
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

} // namespace benchgoals
