// The user's application preferences, kept as the "KestrawnPrefs"/"Kestrawn" preference record: what the
// review window does while data are acquired, what follows a finished run, and which processing the sample
// set tables offer. The user and project names are written with the record so that a record can be told
// apart from another user's or project's.
#pragma once

#include <framework/core/CString.h>

class CArchive;

class CAppPreferences
{
public:
    static constexpr const char* Owner = "KestrawnPrefs";
    static constexpr const char* Name = "Kestrawn";

    // After-run actions (the acquisition choice).
    enum AfterRun
    {
        AfterRunNothing = 0,
        AfterRunReview = 1,
        AfterRunReport = 2
    };

    // Writes or reads the record; reading a record of an unknown version throws CArchiveException.
    void Serialize(CArchive& ar);
    // Every choice in its range.
    bool IsValid() const;

    bool operator==(const CAppPreferences&) const = default;

    bool companion = false; // cleared by the general page on every exchange
    bool general = false;   // refresh the review window while data are acquired
    int acquisitionChoice = AfterRunNothing;
    int acquisitionMode = 0; // the processing choice: 0 LC, 1 GPC, 2 both
    CString userName;
    CString projectName;
};
