// One object archive on disk: an SQLite file of our own (application id and format version in its header)
// holding a manifest, the archived custom-field lists and the copied rows in tables named after the
// project's. Writing creates the file exclusively and fills it in one transaction; reading opens it
// read-only and refuses, before any row is read, a file whose id, version or tables are not ours or that
// fails SQLite's quick check.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class ArchiveFile
{
public:
    static constexpr int kApplicationId = 0x4B574152; // "KWAR"
    static constexpr int kFormatVersion = 1;

    ArchiveFile() = default;
    ~ArchiveFile();
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    // A new archive at `path`, which must not exist yet; its transaction stays open until Finish.
    // XFER_CANNOT_WRITE when the file cannot be made.
    int Create(const QString& path);
    // Commits the archive written; XFER_CANNOT_WRITE when that fails.
    int Finish();
    // An existing archive, checked. XFER_CANNOT_OPEN when it cannot be read, XFER_WRONG_KIND when it is
    // not an archive of ours, XFER_MALFORMED when it is damaged.
    int Open(const QString& path);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    // The row tables the archive holds (the manifest and custom-field lists left out).
    const QStringList& RowTables() const { return m_rowTables; }

    // One statement on the archive: bind, then step through its rows.
    class Statement
    {
    public:
        Statement(ArchiveFile& file, const QString& sql);
        ~Statement();
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        bool IsValid() const { return m_statement != nullptr; }
        // Binds the values in order and runs to the first row: true with a row, false when done or failed.
        bool Run(const std::vector<QVariant>& values = {});
        bool Next();
        bool Failed() const { return m_failed; }
        int ColumnCount() const;
        QString ColumnName(int column) const;
        QVariant Value(int column) const;

    private:
        bool step();
        sqlite3_stmt* m_statement = nullptr;
        bool m_failed = false;
    };

    // Runs a statement without rows; false when it fails.
    bool Exec(const QString& sql, const std::vector<QVariant>& values = {});

private:
    int checkHeader();
    int readTableSet();
    sqlite3* m_db = nullptr;
    QStringList m_rowTables;
};
