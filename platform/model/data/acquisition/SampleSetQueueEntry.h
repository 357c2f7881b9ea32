// A sample set waiting in (or running from) a system's queue: which stored sample-set method to run, in
// which project, for whom, and how.
#pragma once

#include <framework/core/CString.h>
#include <model/data/acquisition/InstrumentMatch.h>
#include <vector>

class SampleSetQueueEntry
{
public:
    quint32 id = 0; // given by the system when queued
    CString user;
    CString user2;
    CString project;
    CString serviceNode;
    CString acquisitionNode;
    CString printer;
    int defaultsValue = 0;
    int runValue = 0;
    int runMode = 0;
    int suitabilityMode = 0;
    int injectionCount = 0;
    float estimatedTime = 0.0f;
    quint32 methodId = 0; // the stored sample-set method
    CString methodName;
    CString sampleSetName;
    std::vector<int> lines; // line indices to run; empty = all
    quint32 continueSetId = 0;
    int resumeLine = -1;
    int resumeInjection = -1;
    quint32 secondId = 0;
    CString comment;
    quint32 instrumentMethodId = 0;
    bool waitForUser = false;
    bool dormant = false;
    int methodOptionFlag = 0;
    int instrumentMethodFlag = 0;
    quint32 sampleSetId = 0; // the stored sample set, once the run made it
    // The instrument methods the lines' method sets name (one id per name) and which instrument plays
    // each of their setups.
    std::vector<CString> instMethNames;
    std::vector<quint32> instMethIds;
    InstrumentMatches matches;
    // The validation test the set is run for, when one was loaded for its method: the test's method name
    // and the three ids the validation program gave (empty otherwise).
    bool validationActive = false;
    CString validationMethodName;
    std::vector<quint32> validationIds;

    friend bool operator==(const SampleSetQueueEntry&, const SampleSetQueueEntry&) = default;
};

using SampleSetQueueEntries = std::vector<SampleSetQueueEntry>;
