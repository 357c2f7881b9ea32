/*
 * Keeps spectral libraries in two tables, SPECLIB for the library and SPECLIB_ENTRY for its
 * spectra, whose data are held as a versioned binary body. The static functions list, find and
 * load; the members change the database first and the object in memory only once the transaction
 * has succeeded, so both agree after a failure. Changes to a library of the outside kind are
 * refused before the database is touched.
 */
#include "Library.h"

#include <QIODevice>
#include <algorithm>
#include <base/data/SqlCursor.h>
#include <model/data/MSSpectrum.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <model/data/ModelStream.h>
#include <model/data/UVSpectrum.h>

namespace {

constexpr quint16 kLibrarySpectrumFormat = 1;

// Only the raw ordinates are written; the shown ones are worked out again on loading. The field
// order must match librarySpectrumOf.
QByteArray librarySpectrumBody(const Spectrum& spectrum)
{
    QByteArray body;
    QDataStream out(&body, QIODevice::WriteOnly);
    out << kLibrarySpectrumFormat << spectrum.retentionTime << spectrum.description << spectrum.x << spectrum.raw;
    return body;
}

// The body does not say which kind of spectrum it holds, so the library's type decides: anything
// but kMS is read as a UV spectrum. Null means an unreadable format, a short body, or x and raw of
// different lengths.
std::unique_ptr<Spectrum> librarySpectrumOf(int type, const QByteArray& body)
{
    std::unique_ptr<Spectrum> spectrum;
    if (type == Library::kMS)
        spectrum = std::make_unique<MSSpectrum>();
    else
        spectrum = std::make_unique<UVSpectrum>();
    QDataStream in(body);
    quint16 format = 0;
    if (!ReadFormat(in, kLibrarySpectrumFormat, format))
        return nullptr;
    in >> spectrum->retentionTime >> spectrum->description >> spectrum->x >> spectrum->raw;
    if (in.status() != QDataStream::Ok || spectrum->x.size() != spectrum->raw.size())
        return nullptr;
    // Needed because y is not stored: it has to be derived from raw before the spectrum is used.
    spectrum->ReCalc();
    return spectrum;
}

// Takes a copy because Trim changes the string. The length is measured before trimming, so 250
// letters and a trailing blank make 251 and are refused; a name of blanks alone counts as empty.
bool libraryNameFits(CString name, int maxLength)
{
    return name.GetLength() <= maxLength && !name.Trim().IsEmpty();
}

} // namespace

// The count comes from a subquery for each library, so one without spectra is still listed, with
// 0. The caller's list is replaced only when the query has run.
int Library::Names(int type, std::vector<Listing>& out)
{
    SqlCursor cursor;
    if (const int rc = cursor.Execute(
            QStringLiteral("SELECT L.NAME, L.COMMENTS, (SELECT COUNT(*) FROM SPECLIB_ENTRY E WHERE E.LIB_ID = L.ID) "
                           "FROM SPECLIB L WHERE L.LIB_TYPE = :type ORDER BY L.NAME"),
            {{"type", type}}))
        return rc;
    std::vector<Listing> listed;
    while (cursor.Fetch() == 0)
        listed.push_back({ModelDb::TextAt(cursor, 0), ModelDb::TextAt(cursor, 1), int(cursor.Int(2))});
    out = std::move(listed);
    return 0;
}

int Library::GetLibId(int type, const CString& name, quint32& id)
{
    return ModelDb::SelectId(QStringLiteral("SELECT ID FROM SPECLIB WHERE LIB_TYPE = :type AND NAME = :name"),
                             {{"type", type}, {"name", ModelDb::Text(name)}}, id);
}

// Loads the library row, then its entries in id order. One unreadable entry fails the whole load
// with MODEL_CORRUPT, and out is left as it was.
int Library::Fetch(quint32 libraryId, std::unique_ptr<Library>& out)
{
    SqlCursor cursor;
    if (const int rc = cursor.Execute(
            QStringLiteral("SELECT LIB_TYPE, NAME, COMMENTS, CREATED FROM SPECLIB WHERE ID = :id"),
            {{"id", ModelDb::Id(libraryId)}}))
        return rc;
    if (cursor.Fetch() != 0)
        return MODEL_NOT_FOUND;
    auto library = std::make_unique<Library>();
    library->id = libraryId;
    library->type = int(cursor.Int(0));
    library->name = ModelDb::TextAt(cursor, 1);
    library->comment = ModelDb::TextAt(cursor, 2);
    library->created = ModelDb::DateAt(cursor, 3);
    // The same cursor is run again, so the library's columns must have been read by now.
    if (const int rc = cursor.Execute(
            QStringLiteral("SELECT ID, NAME, BODY FROM SPECLIB_ENTRY WHERE LIB_ID = :id ORDER BY ID"),
            {{"id", ModelDb::Id(libraryId)}}))
        return rc;
    while (cursor.Fetch() == 0) {
        std::unique_ptr<Spectrum> spectrum = librarySpectrumOf(library->type, cursor.Blob(2));
        if (!spectrum)
            return MODEL_CORRUPT;
        spectrum->libraryId = libraryId;
        spectrum->libraryEntryId = ModelDb::IdAt(cursor, 0);
        spectrum->name = ModelDb::TextAt(cursor, 1);
        library->spectra.push_back(std::move(spectrum));
    }
    out = std::move(library);
    return 0;
}

// Both ids must match: an entry that belongs to another library is reported as not found. The join
// supplies the library type needed to read the body.
int Library::FetchEntry(quint32 libraryId, quint32 entryId, std::unique_ptr<Spectrum>& out)
{
    SqlCursor cursor;
    if (const int rc = cursor.Execute(QStringLiteral("SELECT L.LIB_TYPE, E.NAME, E.BODY FROM SPECLIB_ENTRY E "
                                                     "JOIN SPECLIB L ON L.ID = E.LIB_ID "
                                                     "WHERE E.LIB_ID = :lib AND E.ID = :id"),
                                      {{"lib", ModelDb::Id(libraryId)}, {"id", ModelDb::Id(entryId)}}))
        return rc;
    if (cursor.Fetch() != 0)
        return MODEL_NOT_FOUND;
    std::unique_ptr<Spectrum> spectrum = librarySpectrumOf(int(cursor.Int(0)), cursor.Blob(2));
    if (!spectrum)
        return MODEL_CORRUPT;
    spectrum->libraryId = libraryId;
    spectrum->libraryEntryId = entryId;
    spectrum->name = ModelDb::TextAt(cursor, 1);
    out = std::move(spectrum);
    return 0;
}

// Exists in memory only until Store gives it an id.
std::unique_ptr<Library> Library::Make(const CString& name, int type)
{
    auto library = std::make_unique<Library>();
    library->name = name;
    library->type = type;
    return library;
}

// Writes the library row alone; spectra are written by Add, which needs the id set here.
int Library::Store()
{
    if (kind == kOutsideKind)
        return LIBRARY_READ_ONLY;
    if (!libraryNameFits(name, kMaxNameLength) || comment.GetLength() > kMaxCommentLength)
        return LIBRARY_NAME_INVALID;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    quint32 taken = 0;
    // The name is looked up inside the transaction that inserts it. Names need to be unique only
    // within a type, so a UV and a mass library may share one.
    int rc = GetLibId(type, name, taken);
    if (rc == 0 && !ModelDb::IsNull(taken))
        rc = LIBRARY_EXISTS;
    // Held apart from the member so that a failed store leaves id and created unchanged.
    quint32 newId = 0;
    const QDateTime now = ModelDb::Now();
    if (rc == 0)
        rc = ModelDb::NextId(newId);
    SqlCursor cursor;
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("INSERT INTO SPECLIB (ID, LIB_TYPE, NAME, COMMENTS, CREATED) "
                                           "VALUES (:id, :type, :name, :comments, :created)"),
                            {{"id", ModelDb::Id(newId)},
                             {"type", type},
                             {"name", ModelDb::Text(name)},
                             {"comments", ModelDb::Text(comment)},
                             {"created", now}});
    rc = transaction.End(rc);
    if (rc == 0) {
        id = newId;
        created = now;
    }
    return rc;
}

// Entries go first; if that fails, the library row is not tried. The object in memory keeps its id
// and spectra.
int Library::Delete()
{
    if (kind == kOutsideKind)
        return LIBRARY_READ_ONLY;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor;
    int rc = cursor.Execute(QStringLiteral("DELETE FROM SPECLIB_ENTRY WHERE LIB_ID = :id"), {{"id", ModelDb::Id(id)}});
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("DELETE FROM SPECLIB WHERE ID = :id"), {{"id", ModelDb::Id(id)}});
    return transaction.End(rc);
}

int Library::Add(Spectrum& spectrum)
{
    if (kind == kOutsideKind)
        return LIBRARY_READ_ONLY;
    // The entry row records no type of its own, so a spectrum of the other kind would later be
    // read back as the wrong class.
    if (spectrum.GetType() != type)
        return MODEL_WRONG_KIND;
    if (!libraryNameFits(spectrum.name, kMaxNameLength))
        return LIBRARY_NAME_INVALID;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    quint32 entryId = 0;
    int rc = ModelDb::NextId(entryId);
    SqlCursor cursor;
    if (rc == 0)
        rc = cursor.Execute(QStringLiteral("INSERT INTO SPECLIB_ENTRY (ID, LIB_ID, NAME, CREATED, BODY) "
                                           "VALUES (:id, :library, :name, :created, :body)"),
                            {{"id", ModelDb::Id(entryId)},
                             {"library", ModelDb::Id(id)},
                             {"name", ModelDb::Text(spectrum.name)},
                             {"created", ModelDb::Now()},
                             {"body", librarySpectrumBody(spectrum)}});
    rc = transaction.End(rc);
    if (rc != 0)
        return rc;
    // The ids are set before cloning so that the kept copy carries them too, which Remove and
    // FindByEntry rely on. The caller keeps its own spectrum.
    spectrum.libraryId = id;
    spectrum.libraryEntryId = entryId;
    spectra.push_back(spectrum.Clone());
    return 0;
}

// Searches the spectra in memory first, so an entry not loaded there gives MODEL_NOT_FOUND without
// a database call.
int Library::Remove(quint32 entryId)
{
    if (kind == kOutsideKind)
        return LIBRARY_READ_ONLY;
    const auto at = std::find_if(spectra.begin(), spectra.end(),
                                 [entryId](const auto& s) { return s->libraryEntryId == entryId; });
    if (at == spectra.end())
        return MODEL_NOT_FOUND;
    ModelDb::Transaction transaction;
    if (transaction.Status() != 0)
        return transaction.Status();
    SqlCursor cursor;
    const int rc = transaction.End(
        cursor.Execute(QStringLiteral("DELETE FROM SPECLIB_ENTRY WHERE ID = :id AND LIB_ID = :library"),
                       {{"id", ModelDb::Id(entryId)}, {"library", ModelDb::Id(id)}}));
    // The iterator is still valid here, as nothing has changed the vector since the search.
    if (rc == 0)
        spectra.erase(at);
    return rc;
}

// Gives the first match, since Add does not refuse a repeated name. The library keeps ownership:
// the pointer ends with the entry's removal or the library.
const Spectrum* Library::FindByName(const CString& spectrumName) const
{
    const auto at = std::find_if(spectra.begin(), spectra.end(),
                                 [&spectrumName](const auto& s) { return s->name == spectrumName; });
    return at == spectra.end() ? nullptr : at->get();
}

const Spectrum* Library::FindByEntry(quint32 entryId) const
{
    const auto at = std::find_if(spectra.begin(), spectra.end(),
                                 [entryId](const auto& s) { return s->libraryEntryId == entryId; });
    return at == spectra.end() ? nullptr : at->get();
}
