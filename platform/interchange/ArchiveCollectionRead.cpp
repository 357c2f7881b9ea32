/*
 * Loads what an open archive says about itself into the collection's members: the manifest, the
 * method and view-filter names and the custom-field lists. OpenForRead resets these members and
 * lifts earlier restrictions, so it comes first, followed by ReadObjectsFromArchive and then the
 * calls that set what may be stored. The two allowed checks at the end read those settings while
 * the archive is being stored.
 */
#include <base/data/FieldDef.h>
#include <interchange/ArchiveCollection.h>
#include <interchange/InterchangeStatus.h>

namespace {

// The custom-field kinds as the archive lists them (the CUSTOMFIELD kinds of the project).
constexpr int kArchivedVialKind = 1;
constexpr int kArchivedResultKind = 2;
constexpr int kArchivedPeakKind = 4;
constexpr int kArchivedSampleSetKind = 8;
constexpr int kArchivedVialAmountKind = 16;

// The archived tables whose rows carry values of each custom-field kind.
struct ArchivedKindTable
{
    int kind;
    const char* table;
};
// The kinds are single bits, so that they add up in the mask: vials (1) and peaks (4) give 5. Each
// kind listed here also needs a case in archivedFieldsOf, because readFieldLists uses the list it
// returns without a null check.
constexpr ArchivedKindTable kArchivedKindTables[] = {
    {kArchivedVialKind, "VIAL"},
    {kArchivedResultKind, "RESULT"},
    {kArchivedPeakKind, "PEAK"},
    {kArchivedSampleSetKind, "SAMPLESET"},
    {kArchivedVialAmountKind, "VIAL_AMOUNT"},
};

// Versioned method types: a copy of an existing one becomes its new version.
bool isVersionedMethodType(int type)
{
    return type == 1 || type == 2 || type == 5;
}

} // namespace

// The members are emptied before the file is opened, so a failed open leaves no names or fields of
// an earlier archive behind.
int ArchiveCollection::OpenForRead(const CString& path)
{
    m_objectKind = 0;
    m_methods.clear();
    m_viewFilters.clear();
    m_customFieldMask = 0;
    // With these flags down, allowed names kept from an earlier archive have no effect.
    m_methodsRestricted = m_viewFiltersRestricted = false;
    for (FieldDefs* list : {&archivedSampleSetCFields, &archivedVialAmountCFields, &archivedVialCFields,
                            &archivedPeakCFields, &archivedResultCFields})
        list->clear();
    return fail(m_file.Open(path.toQString()));
}

void ArchiveCollection::CloseRead()
{
    m_file.Close();
}

// Call it once after each OpenForRead: the names and fields are appended to the lists, and a
// second call would enter them twice.
int ArchiveCollection::ReadObjectsFromArchive()
{
    if (!m_file.IsOpen())
        return fail(XFER_CANNOT_OPEN);
    int rc = readManifest();
    if (rc == 0)
        rc = readNames();
    if (rc == 0)
        rc = readFieldLists();
    return fail(rc);
}

int ArchiveCollection::readManifest()
{
    ArchiveFile::Statement manifest(m_file, QStringLiteral("SELECT OBJECT_KIND, SOURCE_NODE, SOURCE_PROJECT, "
                                                           "COPY_KIND, DEEP_COPY FROM MANIFEST"));
    if (!manifest.Run())
        return XFER_MALFORMED;
    // The members are filled before the row is checked, so they count only when this method
    // returns 0.
    m_objectKind = int(manifest.Value(0).toLongLong());
    m_sourceNode = CString(manifest.Value(1).toString());
    m_sourceProject = CString(manifest.Value(2).toString());
    m_copyKind = int(manifest.Value(3).toLongLong());
    // One manifest row, and no kind we never write.
    if (manifest.Next() || manifest.Failed() || m_objectKind <= 0)
        return XFER_MALFORMED;
    return 0;
}

int ArchiveCollection::readNames()
{
    if (m_file.RowTables().contains(QStringLiteral("METHOD"))) {
        // DISTINCT folds the versions of a method together: three versions of one name and type
        // give a single entry, with flag 0.
        ArchiveFile::Statement methods(
            m_file, QStringLiteral("SELECT DISTINCT NAME, TYPE FROM METHOD ORDER BY NAME, TYPE"));
        for (bool row = methods.Run(); row; row = methods.Next()) {
            m_methods.push_back(
                {CString(methods.Value(0).toString()), int(methods.Value(1).toLongLong()), 0});
        }
        // Run gives false both for an empty table and for a failed query; this check tells the two
        // apart.
        if (methods.Failed() || !methods.IsValid())
            return XFER_MALFORMED;
    }
    if (m_file.RowTables().contains(QStringLiteral("VIEWFILTER"))) {
        ArchiveFile::Statement filters(m_file, QStringLiteral("SELECT NAME, TYPE, OWNER FROM VIEWFILTER"));
        for (bool row = filters.Run(); row; row = filters.Next())
            m_viewFilters.push_back({CString(filters.Value(0).toString()), int(filters.Value(1).toLongLong()),
                                     CString(filters.Value(2).toString())});
        if (filters.Failed() || !filters.IsValid())
            return XFER_MALFORMED;
    }
    return 0;
}

int ArchiveCollection::readFieldLists()
{
    ArchiveFile::Statement fields(
        m_file,
        QStringLiteral("SELECT KIND, ID, NAME, TYPE, SIZE1, SIZE2 FROM ARCHIVED_CFIELDS ORDER BY ID"));
    for (bool row = fields.Run(); row; row = fields.Next()) {
        const int kind = int(fields.Value(0).toLongLong());
        const qint64 id = fields.Value(1).toLongLong();
        // The field's id appears twice: id 12 gives -12 as the first argument and the text CF12,
        // the form in which custom columns are named.
        FieldDef field(-int(id), int(fields.Value(3).toLongLong()), 0, int(fields.Value(4).toLongLong()),
                       int(fields.Value(5).toLongLong()), 0.0, 0.0, true, 0, 0, CString(),
                       CString(QStringLiteral("CF%1").arg(id)));
        field.title = CString(fields.Value(2).toString());
        // A field of an unknown kind is passed over without failing the read.
        FieldDefs* list = archivedFieldsOf(kind);
        if (list)
            list->Append(field);
    }
    if (fields.Failed() || !fields.IsValid())
        return XFER_MALFORMED;
    // A kind counts when rows of its table travel and the source project has fields of it.
    for (const ArchivedKindTable& each : kArchivedKindTables) {
        const FieldDefs& list = *archivedFieldsOf(each.kind);
        // Both conditions count: peak fields in an archive without a PEAK table leave bit 4 unset.
        if (!list.empty() && m_file.RowTables().contains(QLatin1String(each.table)))
            m_customFieldMask |= each.kind;
    }
    return 0;
}

// Null for a kind outside the five; callers that pass a kind read from the file must check for it.
FieldDefs* ArchiveCollection::archivedFieldsOf(int kind)
{
    switch (kind) {
    case kArchivedVialKind:
        return &archivedVialCFields;
    case kArchivedResultKind:
        return &archivedResultCFields;
    case kArchivedPeakKind:
        return &archivedPeakCFields;
    case kArchivedSampleSetKind:
        return &archivedSampleSetCFields;
    case kArchivedVialAmountKind:
        return &archivedVialAmountCFields;
    default:
        return nullptr;
    }
}

// Replaces an earlier choice. An empty list allows no method at all, which differs from not
// calling this. The key is type and upper-case name, so type 2 and "Assay" become 2|ASSAY; of
// entries that differ only in case, the last one's flag holds.
void ArchiveCollection::SetMethodNamesAllowed(const std::vector<methinfo>& allowed)
{
    m_methodsRestricted = true;
    m_allowedMethods.clear();
    for (const methinfo& each : allowed)
        m_allowedMethods.insert(QStringLiteral("%1|%2").arg(each.type).arg(each.name.toQString().toUpper()),
                                each.flag);
}

void ArchiveCollection::SetViewFilterNamesAllowed(const std::vector<viewinfo>& allowed)
{
    m_viewFiltersRestricted = true;
    m_allowedViewFilters.clear();
    for (const viewinfo& each : allowed)
        m_allowedViewFilters.insert(
            QStringLiteral("%1|%2").arg(each.type).arg(each.name.toQString().toUpper()));
}

// Tells whether a method may be stored and, through keepExisting, whether the target's own method
// goes first. Type 2 with flag 0 outside a deep copy sets keepExisting; type 3 with flag 0 does
// not. Without a restriction everything is allowed and keepExisting stays false.
bool ArchiveCollection::methodAllowed(const QString& name, int type, bool& keepExisting) const
{
    keepExisting = false;
    if (!m_methodsRestricted)
        return true;
    // The key must be built exactly as in SetMethodNamesAllowed, or the lookup misses.
    const auto found = m_allowedMethods.find(QStringLiteral("%1|%2").arg(type).arg(name.toUpper()));
    if (found == m_allowedMethods.end())
        return false;
    // A versioned method passed with flag 0 travels only to a target that lacks it; a deep copy keeps
    // every version it carries.
    keepExisting = isVersionedMethodType(type) && found.value() == 0 && !m_deepCopy;
    return true;
}

bool ArchiveCollection::viewFilterAllowed(const QString& name, int type) const
{
    return !m_viewFiltersRestricted ||
           m_allowedViewFilters.contains(QStringLiteral("%1|%2").arg(type).arg(name.toUpper()));
}
