// The local journal of one injection: its record, then its data in the order it was acquired, appended to a
// file of the server's state folder and forced to disk about once a second. A journal outlives its injection
// until the data is in the project database, so neither a crash nor a database that cannot take a write
// loses what was acquired. Each entry is framed as a protocol message; a torn last entry is ignored.
#pragma once

#include "InjectionRecord.h"

#include <QString>
#include <chrono>
#include <vector>

class InjectionJournal
{
public:
    InjectionJournal() = default;
    ~InjectionJournal();
    InjectionJournal(const InjectionJournal&) = delete;
    InjectionJournal& operator=(const InjectionJournal&) = delete;

    // Creates the file with the record at its head. False when it cannot be written.
    bool Create(const QString& path, const InjectionRecord& record);
    const QString& Path() const { return m_path; }
    bool IsOpen() const { return m_fd >= 0; }

    // The rows made for the injection (after the record, when they were made late).
    void AppendIds(const InjectionRecord& record);
    void AppendValues(std::size_t trace, const double* values, std::size_t count);
    // The injection reached its end (or was stopped): what the journal holds is the whole of it.
    void MarkEnded();
    // Forces what was written to disk when the last time is a second past.
    void SyncIfDue();
    void Sync();
    // Closes the file, keeping it (it still waits for the database).
    void Close();

    struct Contents
    {
        InjectionRecord record;
        std::vector<std::vector<double>> values; // per trace
        bool ended = false;
        qint64 validBytes = 0; // up to the end of the last whole entry
    };
    // False when the file holds no readable record.
    static bool Load(const QString& path, Contents& out);
    // Adds the ids of the loaded record to a closed journal, cutting a torn last entry off first.
    static void AppendIdsTo(const QString& path, const Contents& loaded);

private:
    void append(const QByteArray& bytes);

    QString m_path;
    int m_fd = -1;
    bool m_dirty = false;
    std::chrono::steady_clock::time_point m_lastSync;
};
