// What the server knows of one injection while it is acquired and until its data is in the project: where it
// goes, the rows made for it so far, and the shape of each channel. The same record is written at the head
// of the injection's journal, so a restarted server can finish storing what a crash interrupted.
#pragma once

#include "FractionCollection.h"

#include <QDateTime>
#include <QString>
#include <framework/core/CString.h>
#include <memory>
#include <model/data/ChromStatus.h>
#include <model/data/ModelDb.h>
#include <model/data/SampleSetLine.h>
#include <optional>
#include <vector>

struct RecordTrace
{
    CString name;
    CString label;
    CString units;
    double interval = 0.0;   // minutes between points (or spectra)
    int wavelengthCount = 0; // of a spectral channel; 0 otherwise
    double wavelengthStart = 0.0;
    double wavelengthStep = 0.0;
    bool massSpectra = false; // the spectral channel's scans are mass spectra (MS data)
    quint32 chromId = GetNULL_IDENT();
    // Rows the database holds for certain (the last write committed them, or a journal's recovery read
    // them back); kept in memory only.
    std::size_t storedRows = 0;
};

struct InjectionRecord
{
    QString project;
    CString systemName;
    quint32 setId = GetNULL_IDENT();
    SampleSetLine line;
    int injection = 1; // number of the injection of its line
    quint32 instMethId = GetNULL_IDENT();
    QDateTime injected;
    quint32 vialId = GetNULL_IDENT();
    quint32 injectionId = GetNULL_IDENT();
    std::vector<RecordTrace> traces;
    // What the system's fraction collector does with the injection, when it has one with a program.
    std::optional<FractionCollection> collection;
    // The vial the injections of one line share: the first to reach the database makes it and the later
    // ones take it. Read and written on the database worker only, which stores injections in turn; kept
    // in memory only (a journal holds the vial its injection used).
    std::shared_ptr<quint32> lineVial;

    bool HasRows() const
    {
        if (ModelDb::IsNull(injectionId))
            return false;
        for (const RecordTrace& t : traces)
            if (ModelDb::IsNull(t.chromId))
                return false;
        return true;
    }
};
