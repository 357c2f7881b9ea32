// A throw-away SQLite laboratory in a temporary folder, where a back-up is put together before it is
// written out, and where a back-up file is read after it was checked. Its one project schema is the
// back-up's content.
#pragma once

#include <QTemporaryDir>
#include <base/data/SqlConnection.h>
#include <memory>

class ProjectBackupLab
{
public:
    // The lab's shared session: it reports the lab's failures when the project session is not open.
    int Create();
    // An empty project schema brought to this program's version.
    int CreateProject();
    // The file `from` as the project schema, copied with SQLite's backup API, then opened. The file is
    // read only; `from` must be an SQLite file (checked by the caller).
    int LoadProject(const QString& from);
    // Writes the project schema to `to` with SQLite's backup API, marked as a back-up; `to` is replaced
    // only once the copy is complete. Closes the project session.
    int SaveProject(const QString& to);

    SqlConnection& Shared() { return *m_shared; }
    SqlConnection& Project() { return *m_project; }

private:
    QString projectFile() const;
    int fail(const QString& text);

    QTemporaryDir m_folder;
    std::unique_ptr<SqlConnection> m_shared;
    std::unique_ptr<SqlConnection> m_project;
};
