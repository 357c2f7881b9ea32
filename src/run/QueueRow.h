// A row of the queue table: a queue entry as the system sent it, with the values the table shows laid out
// as fields, so that the grid reads and edits them in place.
#pragma once

#include <base/data/FieldDefs.h>
#include <cstdint>
#include <model/data/acquisition/SampleSetQueueEntry.h>

struct QueueRow
{
    // The fields a user may edit.
    static constexpr int kName = 32472;
    static constexpr int kWaitForUser = 32477;
    static constexpr int kRunMode = 32478;
    static constexpr int kSuitability = 32479;
    static constexpr int kDormant = 32493;

    QueueRow() = default;
    explicit QueueRow(const SampleSetQueueEntry& from);

    CString sampleSetName;
    int waitForUser = 0;
    int runMode = 0;
    int suitabilityMode = 0;
    int dormant = 0;
    CString user;
    CString project;
    CString methodName;
    CString comment;
    SampleSetQueueEntry entry;

    static const FieldDefs& GetFieldDefs();
    // Whether the two rows show the same values.
    static bool SameShown(const QueueRow& a, const QueueRow& b);
};
