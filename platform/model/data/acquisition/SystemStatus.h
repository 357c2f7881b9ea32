// What a system reports about itself on every status poll: the run state, the running set and line, times,
// and the readings of its instruments.
#pragma once

#include "SolventRequired.h"

#include <framework/core/CString.h>
#include <vector>

// One instrument's readings, by name ("flow", "pressure", "wavelength", ...).
struct InstStatus
{
    int type = 0;
    int number = 1;
    CString name;
    std::vector<std::pair<CString, double>> values;

    // The reading, or `fallback` when the instrument does not report it.
    double Value(const char* key, double fallback = -50000.0) const;
};

class InstStatuses : public std::vector<InstStatus>
{
public:
    const InstStatus* GetStatus(int type) const;
};

class SystemStatus
{
public:
    enum RunState
    {
        kIdle = 0,
        kInjecting = 1,
        kBaseline = 2,
        kSingleInjection = 3,
        kBusy = 4
    };

    int runState = kIdle;
    bool waitingForUser = false;
    bool paused = false;
    bool busyA = false;
    bool busyB = false;
    CString user; // user of the running set
    int currentLine = -1;
    int currentInjection = -1;
    CString statusText;
    int iconFlag = 0;
    CString methodName;
    CString methodSetName; // the method set of the running set's current line
    // States 2 and 3: the method set the baseline monitoring or the single injection runs (empty when the
    // system was given setups without a method set).
    CString secondMethodSetName;
    CString sampleSetName;
    quint32 sampleSetId = 0;
    CString text1;
    CString text2;
    CString text3;
    int count = -1;
    double value = -50000.0;
    double valueA = -1.0;
    double valueB = -1.0;
    bool endFlag = false;
    float runLength = 0.0f; // minutes
    float elapsed = 0.0f;   // minutes since the current injection
    float remaining[3] = {-1.0f, -1.0f, -1.0f};
    // Solvent the work ahead needs, ordered as `remaining`: S1 the queue, S2 the rest of the running set,
    // S3 the running injection.
    SolventRequired solvents[3];
    InstStatuses instStatuses;
    // ACQ_OK; ACQ_STORE_PENDING while acquired data waits for the database; ACQ_STORAGE_FAILED while the
    // server cannot write its journal or saved state (statusText says why).
    int storeCode = 0;

    // The wavelength a detector channel is set to, or -50000.0 when it reports none.
    double CurrentWavelength(int instType, int detectorChannel) const;
};
