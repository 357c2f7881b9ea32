// The local journal of one injection: its record, then its data in the order it was acquired, appended to a
// file of the server's state folder and forced to disk about once a second. A journal outlives its injection
// until the data is in the project database, so neither a crash nor a database that cannot take a write
// loses what was acquired. Its writers may be on different threads.
//
// Each entry is a frame: a marker, the length of its body, a checksum of the body, then the body (a CBOR
// map). A reader that meets a frame it cannot read (torn by a crash or a full disk, or damaged on disk)
// looks for the next marker, so a bad stretch loses only itself; values carry where their first one lies in
// its trace, so what follows a lost stretch still lands where it belongs.
#pragma once

#include "InjectionRecord.h"

#include <QString>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

class InjectionJournal
{
public:
    InjectionJournal() = default;
    ~InjectionJournal();
    InjectionJournal(const InjectionJournal&) = delete;
    InjectionJournal& operator=(const InjectionJournal&) = delete;

    // Creates the file with the record at its head. False when it cannot be written (see Error).
    bool Create(const QString& path, const InjectionRecord& record);
    const QString& Path() const { return m_path; }
    bool IsOpen() const { return m_fd >= 0; }

    // The rows made for the injection (after the record, when they were made late).
    void AppendIds(const InjectionRecord& record);
    // `count` values of trace `trace`, the first of them its value number `at`.
    void AppendValues(std::size_t trace, std::size_t at, const double* values, std::size_t count);
    // The injection reached its end (or was stopped): what the journal holds is the whole of it.
    void MarkEnded();
    // Forces what was written to disk when the last time is a second past.
    void SyncIfDue();
    void Sync();
    // Closes the file, keeping it (it still waits for the database).
    void Close();
    // Why a write or sync failed (a full disk, say); empty again once everything written between two
    // syncs is on disk.
    QString Error() const;

    // The values of one trace a journal holds, by the number of their first value: pieces with gaps
    // between them where frames were lost.
    struct Trace
    {
        std::map<std::size_t, std::vector<double>> pieces;

        void Add(std::size_t at, std::vector<double> values);
        // How far the values run: the end of the last piece.
        std::size_t End() const;
        // Appends to `values` what the journal holds from values.size() on, as far as it runs without a gap.
        void Extend(std::vector<double>& values) const;
    };
    struct Contents
    {
        InjectionRecord record;
        bool hasRecord = false; // the record at the head was read
        bool hasIds = false;    // the rows made for it are named (a late entry names them with the project)
        std::vector<Trace> traces;
        bool ended = false;
        qint64 skippedBytes = 0; // of entries that could not be read
    };
    // False when the file cannot be read at all.
    static bool Load(const QString& path, Contents& out);
    // Adds the ids of the loaded record to a closed journal.
    static bool AppendIdsTo(const QString& path, const InjectionRecord& record);

private:
    void append(const QByteArray& bytes);
    void sync();

    // The run appends values on the event loop while the database worker adds the ids of rows it made.
    mutable std::mutex m_mutex;
    QString m_path;
    int m_fd = -1;
    bool m_dirty = false;
    bool m_failedSinceSync = false;
    QString m_error;
    std::chrono::steady_clock::time_point m_lastSync;
};
