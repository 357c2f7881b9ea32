// What a simulated fraction collector does with one injection: it sends the eluent into the tubes of its rack
// during the time windows its program gives, or while the signal of the detector channel it watches stands
// above a threshold (one tube for each peak), and to waste otherwise. Which fractions an injection gave
// follows from its program and the acquired signal alone, so a restarted server that stores a journal
// left behind finds the same fractions the run collected.
#pragma once

#include <QString>
#include <framework/core/CString.h>
#include <instruments/InstrumentType.h>
#include <vector>

struct CollectorProgram
{
    enum class Mode
    {
        Time,
        Peak
    };
    Mode mode = Mode::Time;
    std::vector<std::pair<double, double>> windows; // minutes after the injection, in order, apart
    QString channel;        // the detector channel a peak is seen on; empty: the first single-signal one
    double threshold = 0.0; // the signal level above which a peak is collected

    // A collector's part of an instrument method: <Collector mode="time" windows="1.0-1.5 2.0-2.5"/> or
    // <Collector mode="peak" threshold="0.05" channel="UV"/>. False when the text is not such a program
    // (an unknown mode, windows that are empty, overlap or run backwards, a threshold that is no number).
    static bool Read(const CString& xml, CollectorProgram& out);
};

// One injection's collection: its program, the rack, the first free tube and the trace of the watched
// channel (a peak program's; -1 for a time program).
struct FractionCollection
{
    CollectorProgram program;
    CollectorRack rack;
    int firstTube = 1;
    int trace = -1;
};

struct CollectedFraction
{
    double start = 0.0; // minutes after the injection
    double end = 0.0;
    int tube = 0;
    QString position;
    int peak = 0; // the number of the peak collected, from 1 in the injection; 0 for a time window
};

// How long a run went on by its traces (points, minutes between them): to the last point of the longest.
double RunMinutes(const std::vector<std::pair<std::size_t, double>>& traces);

// The fractions of `minutes` of run, the watched trace's points `signal` `interval` minutes apart. Tubes
// follow one another from the first free one; once the rack is full the rest goes to waste.
std::vector<CollectedFraction> CollectFractions(const FractionCollection& collection,
                                                const std::vector<double>& signal, double interval,
                                                double minutes);
