/*
 * Builds an archive in two stages: the Collect methods only queue picks (a table, a condition and
 * its binds), and WriteCollectedObjects later runs each pick against the current project and
 * copies the rows it finds. OpenForWrite empties the queue, so it comes before collecting, and the
 * deep-copy flag must be set by then too, because it is read while picks are queued. Writer copies
 * the rows, after which the manifest and the custom-field lists are added. Each failing step sets
 * the error flag, and CloseWrite uses that flag to decide whether the file is finished or removed.
 */
#include <QFile>
#include <QHash>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SqlStatus.h>
#include <interchange/ArchiveCollection.h>
#include <interchange/ArchiveTables.h>
#include <interchange/InterchangeStatus.h>

namespace {

// The object kinds (DbClass) of the archived objects, as the paste reports them.
constexpr int kArchiveKindViewFilter = 19;

// An injection belongs to a set either through its own SAMPLESET_ID or through a row of INJ2SSET.
// UNION merges the two, so an injection found both ways counts once. Both halves name the same
// :id, for which pick supplies one bind.
const QString kInjectionsOfSet = QStringLiteral("(SELECT ID FROM INJECTION WHERE SAMPLESET_ID = :id UNION "
                                                "SELECT INJ_ID FROM INJ2SSET WHERE SSET_ID = :id)");

} // namespace

// Copies the rows of the picks from the project into the archive, table by table, each row once.
class ArchiveCollection::Writer
{
public:
    Writer(ArchiveFile& file, SqlConnection& source) : m_file(file), m_source(source) {}

    // Runs one pick. The insert statement is prepared when the first row arrives, so a pick that
    // matches nothing creates no table in the archive.
    int copy(const Pick& pick)
    {
        SqlCursor cursor(false, &m_source);
        // The table and condition are texts built in this class and go into the SQL directly; the
        // ids, types and names travel as binds.
        int rc = cursor.Prepare(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(pick.table, pick.where));
        for (const auto& [name, value] : pick.binds)
            if (rc == 0)
                rc = cursor.Bind(QLatin1String(name), value);
        if (rc == 0)
            rc = cursor.Execute();
        const ArchiveTable* table = ArchiveTables::Find(pick.table);
        // Stays -1 when the table is unknown to ArchiveTables or its id column is not among the
        // columns fetched; the rows are then written without the duplicate check.
        int idColumn = -1;
        std::unique_ptr<ArchiveFile::Statement> insert;
        while (rc == 0 && (rc = cursor.Fetch()) == 0) {
            if (!insert && !(insert = prepareTable(pick.table, cursor, table, idColumn)))
                return XFER_CANNOT_WRITE;
            // Picks may overlap: when two collected results share chromatogram 12, the second pick
            // fetches that row again and it is passed over here.
            if (idColumn >= 0 && m_written[pick.table].contains(cursor.Int(idColumn)))
                continue;
            if (idColumn >= 0)
                m_written[pick.table].insert(cursor.Int(idColumn));
            // Values are taken in the cursor's column order, which is also the order in which
            // prepareTable listed the columns of the insert.
            std::vector<QVariant> values;
            for (int column = 0; column < cursor.ColumnCount(); ++column)
                values.push_back(cursor.Value(column));
            insert->Run(values);
            if (insert->Failed())
                return XFER_CANNOT_WRITE;
        }
        // SQL_NO_DATA is the normal end of the rows. Other codes go back unchanged, and
        // WriteCollectedObjects turns them into an interchange status.
        return rc == SQL_NO_DATA ? 0 : rc;
    }

private:
    // Creates the archive table from the cursor's columns on its first use and prepares an insert
    // for the current pick. It also reports through idColumn where the row's id stands; a null
    // result means the archive could not be written.
    std::unique_ptr<ArchiveFile::Statement> prepareTable(const QString& name, const SqlCursor& cursor,
                                                         const ArchiveTable* table, int& idColumn)
    {
        QStringList columns;
        QStringList marks;
        for (int column = 0; column < cursor.ColumnCount(); ++column) {
            columns << cursor.ColumnName(column).toUpper();
            marks << QStringLiteral("?");
            if (table && columns.last() == table->idColumn)
                idColumn = column;
        }
        // Tables and columns are named as the project names them; the reader checks both against its own.
        if (!m_created.contains(name) &&
            !m_file.Exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(name, columns.join(u','))))
            return nullptr;
        m_created.insert(name);
        auto insert = std::make_unique<ArchiveFile::Statement>(
            m_file, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(name, columns.join(u','), marks.join(u',')));
        return insert->IsValid() ? std::move(insert) : nullptr;
    }

    ArchiveFile& m_file;
    SqlConnection& m_source;
    // Tables already created in the archive, so that a second pick from one table adds rows
    // instead of creating it again.
    QSet<QString> m_created;
    // Ids already written, by table. The set lives as long as the Writer and so spans the picks of
    // one archive.
    QHash<QString, QSet<qint64>> m_written;
};

ArchiveCollection::ArchiveCollection() = default;

ArchiveCollection::~ArchiveCollection()
{
    if (m_writing)
        CloseWrite();
}

// Records a failure and hands the code back, so that callers can return it in one step. Zero
// leaves an earlier error standing; ClearError is what resets it.
int ArchiveCollection::fail(int code)
{
    if (code != 0) {
        error = true;
        m_lastError = code;
    }
    return code;
}

void ArchiveCollection::ClearError()
{
    error = false;
    m_lastError = 0;
}

// Starts an empty collection. The error flag is not reset here, and CloseWrite takes a flag left
// from earlier work for a failed write, so clear it beforehand with ClearError.
int ArchiveCollection::OpenForWrite(const CString& path)
{
    m_picks.clear();
    m_objectKind = 0;
    m_path = path;
    if (const int rc = m_file.Create(path.toQString()))
        return fail(rc);
    // Set after Create has succeeded: when Create refuses a file that exists, CloseWrite must not
    // take that file for its own and remove it.
    m_writing = true;
    return 0;
}

void ArchiveCollection::pick(const QString& table, const QString& where, IDENT id)
{
    m_picks.push_back({table, where, {{"id", qint64(id)}}});
}

// Queues the methods that the chosen rows refer to, in a deep copy only. For RESULT, PROCMETH_ID
// and "ID = :id" the condition becomes ID IN (SELECT PROCMETH_ID FROM RESULT WHERE ID = :id).
void ArchiveCollection::pickMethodsOf(const QString& table, const QString& column, const QString& where,
                                      IDENT id)
{
    if (m_deepCopy)
        pick(QStringLiteral("METHOD"),
             QStringLiteral("ID IN (SELECT %1 FROM %2 WHERE %3)").arg(column, table, where), id);
}

// The first object noted decides the kind and copy kind of the whole archive; later ones leave
// them alone. The project name is settled separately, by the first name that is not empty.
void ArchiveCollection::noteObject(int objectKind, int copyKind, const CString& project)
{
    if (m_objectKind == 0) {
        m_objectKind = objectKind;
        m_copyKind = copyKind;
    }
    if (m_sourceProject.IsEmpty())
        m_sourceProject = project;
}

int ArchiveCollection::Collect(int type, IDENT id, const CString* project)
{
    // A missing project counts as an empty name, which leaves room for a later object to supply
    // one.
    const CString name = project ? *project : CString();
    if (type == Channel) {
        noteObject(DbClassChromatogram, Channel, name);
        pick(QStringLiteral("CHROMATOGRAM"), QStringLiteral("ID = :id"), id);
        pick(QStringLiteral("CHROMDATA"), QStringLiteral("CHROM_ID = :id"), id);
        pickMethodsOf(QStringLiteral("CHROMATOGRAM"), QStringLiteral("INSTMETH_ID"),
                      QStringLiteral("ID = :id"), id);
    } else if (type == Method) {
        noteObject(DbClassMethod, Method, name);
        // A deep copy carries the method's whole history, otherwise only the version chosen.
        pick(QStringLiteral("METHOD"),
             m_deepCopy ? QStringLiteral("EXISTS (SELECT 1 FROM METHOD M WHERE M.ID = :id AND M.NAME = "
                                         "METHOD.NAME AND M.TYPE = METHOD.TYPE)")
                        : QStringLiteral("ID = :id"),
             id);
    }
    return 0;
}

int ArchiveCollection::CollectAllChromsOfAnInjection(IDENT id, const CString& project)
{
    noteObject(DbClassInjection, Injection, project);
    pick(QStringLiteral("INJECTION"), QStringLiteral("ID = :id"), id);
    // The injection knows its vial, not the other way round, so the vial and its amounts are both
    // reached through this subquery.
    const QString vial = QStringLiteral("(SELECT VIAL_ID FROM INJECTION WHERE ID = :id)");
    pick(QStringLiteral("VIAL"), QStringLiteral("ID IN ") + vial, id);
    pick(QStringLiteral("VIAL_AMOUNT"), QStringLiteral("VIAL_ID IN ") + vial, id);
    pick(QStringLiteral("CHROMATOGRAM"), QStringLiteral("INJ_ID = :id"), id);
    pick(QStringLiteral("CHROMDATA"),
         QStringLiteral("CHROM_ID IN (SELECT ID FROM CHROMATOGRAM WHERE INJ_ID = :id)"), id);
    pickMethodsOf(QStringLiteral("INJECTION"), QStringLiteral("INSTMETH_ID"), QStringLiteral("ID = :id"), id);
    return 0;
}

int ArchiveCollection::CollectAllChromsOfASampleSet(IDENT id, const CString& project)
{
    noteObject(DbClassSampleSet, SampleSet, project);
    pick(QStringLiteral("SAMPLESET"), QStringLiteral("ID = :id"), id);
    pick(QStringLiteral("VIAL"), QStringLiteral("SAMPLESET_ID = :id"), id);
    pick(QStringLiteral("VIAL_AMOUNT"),
         QStringLiteral("VIAL_ID IN (SELECT ID FROM VIAL WHERE SAMPLESET_ID = :id)"), id);
    pick(QStringLiteral("INJECTION"), QStringLiteral("ID IN ") + kInjectionsOfSet, id);
    pick(QStringLiteral("INJ2SSET"), QStringLiteral("SSET_ID = :id"), id);
    // Used twice: directly for the chromatograms, and nested one level deeper to find the data
    // blocks of those same chromatograms.
    const QString chroms = QStringLiteral("INJ_ID IN ") + kInjectionsOfSet;
    pick(QStringLiteral("CHROMATOGRAM"), chroms, id);
    // Chromatogram data travel block by block, one row at a time.
    pick(QStringLiteral("CHROMDATA"),
         QStringLiteral("CHROM_ID IN (SELECT ID FROM CHROMATOGRAM WHERE %1)").arg(chroms), id);
    pickMethodsOf(QStringLiteral("SAMPLESET"), QStringLiteral("METHOD_ID"), QStringLiteral("ID = :id"), id);
    return 0;
}

int ArchiveCollection::CollectViewFilter(int type, const CString& name, const CString& project,
                                         const CString&)
{
    noteObject(kArchiveKindViewFilter, ViewFilterObject, project);
    // A view filter is found by type and name, so the pick is built here; the pick method binds
    // nothing but an id.
    m_picks.push_back({QStringLiteral("VIEWFILTER"),
                       QStringLiteral("TYPE = :type AND NAME = :name"),
                       {{"type", type}, {"name", name.toQString()}}});
    return 0;
}

int ArchiveCollection::CollectAllResultsOfAResultSet(IDENT id, const CString& project)
{
    noteObject(DbClassResultSet, ResultSet, project);
    pick(QStringLiteral("RESULTSET"), QStringLiteral("ID = :id"), id);
    pick(QStringLiteral("RESULT"), QStringLiteral("RESULTSET_ID = :id"), id);
    // Peaks carry the id of their result and not of the set, hence the step through RESULT.
    pick(QStringLiteral("PEAK"), QStringLiteral("RES_ID IN (SELECT ID FROM RESULT WHERE RESULTSET_ID = :id)"),
         id);
    // A result is read against its chromatogram, so the chromatograms travel with it.
    const QString chroms = QStringLiteral("ID IN (SELECT CHROM_ID FROM RESULT WHERE RESULTSET_ID = :id)");
    pick(QStringLiteral("CHROMATOGRAM"), chroms, id);
    pick(QStringLiteral("CHROMDATA"),
         QStringLiteral("CHROM_ID IN (SELECT CHROM_ID FROM RESULT WHERE RESULTSET_ID = :id)"), id);
    pickMethodsOf(QStringLiteral("RESULT"), QStringLiteral("PROCMETH_ID"),
                  QStringLiteral("RESULTSET_ID = :id"), id);
    return 0;
}

int ArchiveCollection::CollectAllPeaksAndCurvesOfAResult(IDENT id, const CString& project)
{
    noteObject(DbClassResult, Result, project);
    pick(QStringLiteral("RESULT"), QStringLiteral("ID = :id"), id);
    pick(QStringLiteral("PEAK"), QStringLiteral("RES_ID = :id"), id);
    pick(QStringLiteral("CHROMATOGRAM"), QStringLiteral("ID IN (SELECT CHROM_ID FROM RESULT WHERE ID = :id)"),
         id);
    pick(QStringLiteral("CHROMDATA"),
         QStringLiteral("CHROM_ID IN (SELECT CHROM_ID FROM RESULT WHERE ID = :id)"), id);
    pickMethodsOf(QStringLiteral("RESULT"), QStringLiteral("PROCMETH_ID"), QStringLiteral("ID = :id"), id);
    return 0;
}

int ArchiveCollection::CollectCustomField(int, IDENT id, const CString& project)
{
    noteObject(DbClassCustomField, CustomField, project);
    pick(QStringLiteral("CUSTOMFIELD"), QStringLiteral("ID = :id"), id);
    return 0;
}

// Runs the picks in the order collected and stops at the first failure. The rows come from the
// project that is current now, so it must still be the one whose ids were collected.
int ArchiveCollection::WriteCollectedObjects()
{
    SqlConnection* source = SqlConnection::Current();
    if (!m_writing || !source)
        return fail(XFER_CANNOT_WRITE);
    // One Writer serves the whole queue; with one for each pick, the record of created tables and
    // written ids would be lost between picks.
    Writer writer(m_file, *source);
    for (const Pick& each : m_picks)
        if (const int rc = writer.copy(each))
            return fail(rc == XFER_CANNOT_WRITE ? rc : XFER_NOT_FOUND);
    if (const int rc = writeManifest(*source))
        return fail(rc);
    return fail(writeFieldLists(*source));
}

int ArchiveCollection::writeManifest(SqlConnection& source)
{
    m_sourceNode = CString(source.GetServiceNode());
    // The insert names no columns, so the values must keep the order of the MANIFEST table.
    const bool ok = m_file.Exec(QStringLiteral("INSERT INTO MANIFEST VALUES (?, ?, ?, ?, ?)"),
                                {m_objectKind, m_sourceNode.toQString(), m_sourceProject.toQString(),
                                 m_copyKind, m_deepCopy ? 1 : 0});
    return ok ? 0 : XFER_CANNOT_WRITE;
}

// Writes the custom fields of the whole project, not just those the copied rows use. Custom values
// sit in columns named after field ids, and the target needs these lists to get from an id to the
// field's name.
int ArchiveCollection::writeFieldLists(SqlConnection& source)
{
    SqlCursor cursor(false, &source);
    int rc = cursor.Execute(QStringLiteral("SELECT KIND, ID, NAME, TYPE, SIZE1, SIZE2 FROM CUSTOMFIELD"));
    ArchiveFile::Statement insert(m_file,
                                  QStringLiteral("INSERT INTO ARCHIVED_CFIELDS VALUES (?, ?, ?, ?, ?, ?)"));
    while (rc == 0 && (rc = cursor.Fetch()) == 0) {
        insert.Run(
            {cursor.Int(0), cursor.Int(1), cursor.Text(2), cursor.Int(3), cursor.Int(4), cursor.Int(5)});
        if (insert.Failed())
            return XFER_CANNOT_WRITE;
    }
    return rc == SQL_NO_DATA ? 0 : XFER_NOT_FOUND;
}

// Ends the archive once; a further call, such as the destructor's, finds m_writing false and
// returns 0.
int ArchiveCollection::CloseWrite()
{
    if (!m_writing)
        return 0;
    m_writing = false;
    // Finish is skipped after an error, and a failing Finish counts like a failed write: both lead
    // to the removal below.
    const int rc = error ? XFER_CANNOT_WRITE : m_file.Finish();
    // Closed before the removal, since some platforms refuse to delete a file that is still open.
    m_file.Close();
    // A half-written archive must never be handed on.
    if (rc != 0)
        QFile::remove(m_path.toQString());
    return fail(rc);
}
