// The stored objects of one copy between projects, as one archive file (ArchiveFile): the writer collects
// an object of the current project with what it needs and writes it; the reader opens an archive, tells
// which methods, view filters and custom fields it holds, and stores its rows into the current project,
// each row with a new id of that project and every link between the copied rows kept.
//
// Errors travel as the interchange status of the last failing step (LastError) and the error flag the
// copy and paste code reads; a failed store changes nothing in the project.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <base/data/FieldDefs.h>
#include <base/data/Ids.h>
#include <framework/core/CString.h>
#include <interchange/ArchiveFile.h>
#include <memory>
#include <vector>

class SqlConnection;

class ArchiveCollection
{
public:
    // What is collected: the copy kinds of the project tables.
    enum Type : int
    {
        Channel = 1,
        Injection = 2,
        SampleSet = 4,
        Method = 5,
        ViewFilterObject = 10,
        ResultSet = 14,
        Result = 15,
        CustomField = 18,
        ValidationResult = 24,
        ValidationStudy = 25,
    };
    // A method the archive holds (or that may be stored). Flag 1 on a versioned method type (1, 2, 5): the
    // copy becomes the newest version of the target's method of that name; flag 0: the target's own
    // method of that name is kept and used, the copy stored only where the target has none.
    struct methinfo
    {
        CString name;
        int type = 0;
        int flag = 0;
    };
    struct viewinfo
    {
        CString name;
        int type = 0;
        CString secondKey;
    };

    ArchiveCollection();
    ~ArchiveCollection();

    // ---- Settings the caller makes before collecting or storing
    // A deep copy also carries the methods the objects were made with, and stores every version of a
    // copied method.
    void SetDeepCopyFlag() { m_deepCopy = true; }
    void ResetDeepCopyFlag() { m_deepCopy = false; }
    bool IsDeepCopy() const { return m_deepCopy; }
    bool copyToProject = false; // the archive is made for copy to project rather than the clipboard
    bool error = false;         // set by a failed open, write, read or store
    int LastError() const { return m_lastError; }
    void ClearError();

    // ---- Writing, from the current project (SqlConnection::Current)
    // XFER_CANNOT_WRITE when the file exists or cannot be made.
    int OpenForWrite(const CString& path);
    // Channels (1), methods (5), validation objects (24, 25; they have no tables yet, so nothing).
    int Collect(int type, IDENT id, const CString* project);
    int CollectAllChromsOfAnInjection(IDENT id, const CString& project);
    int CollectAllChromsOfASampleSet(IDENT id, const CString& project);
    int CollectViewFilter(int type, const CString& name, const CString& project, const CString& secondKey);
    int CollectAllResultsOfAResultSet(IDENT id, const CString& project);
    int CollectAllPeaksAndCurvesOfAResult(IDENT id, const CString& project);
    int CollectCustomField(int kind, IDENT id, const CString& project);
    // Reads every collected row from the project and writes it, with the project's custom-field lists.
    int WriteCollectedObjects();
    // Ends the file; a file not completely written is removed.
    int CloseWrite();

    // ---- Reading
    // XFER_CANNOT_OPEN, XFER_WRONG_KIND or XFER_MALFORMED: nothing was read.
    int OpenForRead(const CString& path);
    // The manifest, the method and view-filter names and the custom-field lists.
    int ReadObjectsFromArchive();
    void CloseRead();
    // The object kind (DbClass) of the archived object; 0 before reading.
    int ObjectKind() const { return m_objectKind; }
    const CString& SourceNode() const { return m_sourceNode; }
    const CString& SourceProject() const { return m_sourceProject; }
    void GetCollectedMethodNames(std::vector<methinfo>& out) const { out = m_methods; }
    void GetCollectedViewFilterNames(std::vector<viewinfo>& out) const { out = m_viewFilters; }
    // The custom-field kinds of the archived rows: 1 vial, 2 result, 4 peak, 8 sample set, 16 vial amount.
    int AreThereCustomFields() const { return m_customFieldMask; }
    FieldDefs archivedSampleSetCFields;
    FieldDefs archivedVialAmountCFields;
    FieldDefs archivedVialCFields;
    FieldDefs archivedPeakCFields;
    FieldDefs archivedResultCFields;

    // ---- Storing into the current project
    // Only these methods (name and type, any case) and view filters are stored; a method left out is
    // replaced, for the rows that use it, by the project's own method of that name and type. Until set,
    // every one is stored.
    void SetMethodNamesAllowed(const std::vector<methinfo>& allowed);
    void SetViewFilterNamesAllowed(const std::vector<viewinfo>& allowed);
    // Stores the archive in one transaction with its audit record. `firstStore`: no store of this paste
    // has succeeded yet (kept for the audit text). 0 or the failing status; nothing is stored on failure.
    int StoreObjectsInDatabase(bool firstStore, bool);

private:
    struct Pick
    {
        QString table;
        QString where; // with the bind :id or :type and :name
        std::vector<std::pair<const char*, QVariant>> binds;
    };
    class Writer;
    class Store;
    int fail(int code);
    void pick(const QString& table, const QString& where, IDENT id);
    void pickMethodsOf(const QString& table, const QString& column, const QString& where, IDENT id);
    void noteObject(int objectKind, int copyKind, const CString& project);
    int writeManifest(SqlConnection& source);
    int writeFieldLists(SqlConnection& source);
    int readManifest();
    int readNames();
    int readFieldLists();
    FieldDefs* archivedFieldsOf(int kind);
    bool methodAllowed(const QString& name, int type, bool& keepExisting) const;
    bool viewFilterAllowed(const QString& name, int type) const;

    bool m_deepCopy = false;
    int m_lastError = 0;
    CString m_path;
    bool m_writing = false;
    ArchiveFile m_file;
    std::vector<Pick> m_picks;
    int m_objectKind = 0;
    int m_copyKind = 0;
    CString m_sourceNode;
    CString m_sourceProject;
    std::vector<methinfo> m_methods;
    std::vector<viewinfo> m_viewFilters;
    int m_customFieldMask = 0;
    bool m_methodsRestricted = false;
    bool m_viewFiltersRestricted = false;
    QHash<QString, int> m_allowedMethods; // name and type to the entry's flag
    QSet<QString> m_allowedViewFilters;
};
