/*
 * Manages the spectral libraries a review has open: `doc.m_libraries` holds them, and a slot is an
 * index into it. A library open for editing puts its own spectra into `doc.m_spectra`, while one
 * open for searching lends copies as hits. The library still owns its listed spectra, so they must
 * leave the review list through `libraryTakeOut`, which releases them, before the library drops
 * them or is erased. Functions report through an `Outcome`, whose message 0 means there is nothing
 * to tell, and announce changes to the views by hints.
 */
#include "ReviewLibraries.h"

#include "SpectrumExtraction.h"
#include "SpectrumViewable.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/SysObjSignOff.h>
#include <framework/ui/windows/CWinApp.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/OutsideLibrary.h>
#include <model/data/Chrom3D.h>
#include <model/data/Library.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <model/data/ProcMethPDA.h>
#include <processing/LibrarySearch.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/reviewlibraries_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <type_traits>

namespace reviewlibraries {

namespace {

// Bundles a message id with the values for its text. A message doesn't always mean failure: an
// empty library, for instance, is reported but stays open.
Outcome libraryOutcome(int message, const CString& name = CString(), const CString& second = CString(),
                       int number = 0)
{
    return {message, name, second, number};
}

// A library's own spectrum leaves the review list: the library keeps it, without the review's record.
void libraryTakeOut(ReviewDoc& doc, Spectrum* spectrum)
{
    const SpectrumViewable* record = SpectrumViewable::Of(spectrum);
    if (record != nullptr && record->plotObject != nullptr)
        doc.UpdateAllViews(nullptr, reviewhint::kSpectrumHidden, spectrum);
    // The record goes after the hint, so views can still use it while hiding the spectrum. The
    // list's pointer is then released rather than destroyed, because the library owns the object.
    spectrum->display.reset();
    (void)doc.m_spectra.Take(spectrum).release();
}

// The library's spectra in the review list; with `shownOnly`, the shown ones.
std::vector<Spectrum*> libraryListed(const ReviewDoc& doc, const Library& library, bool shownOnly)
{
    // Returns a separate vector so that callers can take spectra out of `doc.m_spectra` while
    // walking the result.
    std::vector<Spectrum*> out;
    for (const auto& spectrum : doc.m_spectra) {
        const SpectrumViewable* record = SpectrumViewable::Of(spectrum.get());
        if (record != nullptr && record->kind == SpectrumViewable::kLibrary && spectrum->libraryId == library.id &&
            (!shownOnly || record->visible))
            out.push_back(spectrum.get());
    }
    return out;
}

// The library's spectra join the review list, not shown.
void libraryListAll(ReviewDoc& doc, Library& library)
{
    for (const auto& spectrum : library.spectra) {
        SpectrumViewable& record = SpectrumViewable::Attach(&doc, *spectrum);
        record.kind = SpectrumViewable::kLibrary;
        record.SetLabel(spectrum->name);
        // This second pointer to an object the library owns must never delete it: whoever removes
        // it from the list has to release it, as `libraryTakeOut` does.
        doc.m_spectra.push_back(std::unique_ptr<Spectrum>(spectrum.get()));
    }
    if (!library.spectra.empty())
        doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
}

void libraryShow(ReviewDoc& doc, Spectrum& spectrum)
{
    SpectrumViewable* record = SpectrumViewable::Of(&spectrum);
    // A spectrum already shown sends no second hint.
    if (record != nullptr && !record->visible) {
        record->visible = 1;
        doc.UpdateAllViews(nullptr, reviewhint::kSpectrumShown, &spectrum);
    }
}

// The shown spectra with data, in list order.
std::vector<Spectrum*> libraryShownSpectra(const ReviewDoc& doc)
{
    // Takes every kind of spectrum, library hits included; `Search` and `AddShown` apply their own
    // conditions to the result.
    std::vector<Spectrum*> out;
    for (const auto& spectrum : doc.m_spectra)
        if (const SpectrumViewable* record = SpectrumViewable::Of(spectrum.get());
            record != nullptr && record->visible && !spectrum->x.empty())
            out.push_back(spectrum.get());
    return out;
}

// Places the search's hits in the review: a library open for editing shows its own spectrum, another
// lends a copy as a hit.
template <class Match>
void libraryPlaceHits(ReviewDoc& doc, Library& library, const std::vector<Match>& matches)
{
    // `w` is the hit's rank for its label. A match whose spectrum isn't found is skipped without
    // renumbering: if the middle one of three is missing, the others are still labelled with 0 and
    // 2.
    for (std::size_t w = 0; w < matches.size(); ++w) {
        const Match& match = matches[w];
        Spectrum* shown = nullptr;
        if (library.openedForEditing != 0) {
            // Both ids are compared, since the list can also hold spectra of other libraries.
            const auto at = std::find_if(doc.m_spectra.begin(), doc.m_spectra.end(), [&match](const auto& s) {
                return s->libraryEntryId == match.entryId && s->libraryId == match.libraryId;
            });
            if (at == doc.m_spectra.end())
                continue;
            shown = at->get();
        } else {
            const Spectrum* entry = library.FindByEntry(match.entryId);
            if (entry == nullptr)
                continue;
            // The review owns this copy outright, unlike a spectrum listed from a library open for
            // editing, so it may be destroyed with the list.
            std::unique_ptr<Spectrum> hit = entry->Clone();
            SpectrumViewable& record = SpectrumViewable::Attach(&doc, *hit);
            record.kind = SpectrumViewable::kLibraryHit;
            shown = hit.get();
            doc.m_spectra.push_back(std::move(hit));
        }
        SpectrumViewable* record = SpectrumViewable::Of(shown);
        // The label shows the value of the second entry in the match's field table. UV passes it
        // on as a double, MS cuts it to a whole number: 87.9 becomes 87.
        const double value = *const_cast<Match&>(match).computed.Of(Match::kFields, Match::kFields[1].id);
        if constexpr (std::is_same_v<Match, UVMatch>)
            record->SetUvHitLabel(int(w), value);
        else
            record->SetMsHitLabel(int(w), int(value));
        libraryShow(doc, *shown);
    }
}

// Whether the name is the outside library's, which a library of the project by that name hides.
bool libraryIsOutside(const ReviewDoc& doc, const CString& name)
{
    // The outside library takes part in MS reviews alone.
    if (LibraryType(doc) != Library::kMS || name.IsEmpty() || name != OutsideLibrary::Name())
        return false;
    quint32 own = GetNULL_IDENT();
    // The lookup must succeed and still leave the id null. If it fails, the name is not treated as
    // the outside library's.
    return Library::GetLibId(Library::kMS, name, own) == 0 && own == GetNULL_IDENT();
}

Outcome libraryOpenOutside(ReviewDoc& doc, const CString& name)
{
    CWaitCursor wait;
    std::unique_ptr<Library> library;
    int skipped = 0;
    if (const int rc = OutsideLibrary::Read(library, skipped); rc != 0)
        return libraryOutcome(IDS_OUTSIDE_LIBRARY_UNAVAILABLE, name, CString(InterchangeStatusText(rc)));
    library->openedForEditing = 0;
    doc.m_libraries.push_back(std::move(library));
    // Skipped spectra give a message with their number, but the library has been opened all the
    // same.
    return skipped > 0 ? libraryOutcome(IDS_OUTSIDE_LIBRARY_SKIPPED, name, CString(), skipped) : Outcome{};
}

} // namespace

void ListOutside(const ReviewDoc& doc, std::vector<Library::Listing>& listing)
{
    const CString name = OutsideLibrary::Name();
    if (!libraryIsOutside(doc, name))
        return;
    listing.push_back({name, CString(OutsideLibrary::Path()), 0});
}

int LibraryType(const ReviewDoc& doc)
{
    const Chrom3D* data = doc.CurrentData3D();
    // Without current 3D data the type is MS.
    return data != nullptr && data->dataType == ChromDB::kPDA ? Library::kUV : Library::kMS;
}

int SlotOf(const ReviewDoc& doc, const CString& name)
{
    // The type counts as well as the name, so a UV library is not mistaken for an MS one of the
    // same name.
    for (std::size_t i = 0; i < doc.m_libraries.size(); ++i)
        if (doc.m_libraries[i]->name == name && doc.m_libraries[i]->type == LibraryType(doc))
            return int(i);
    return -1;
}

// Takes the library's spectra or hits out of the review; `forGood` also drops the library itself.
// Later slots then move down by one, so slot numbers kept by a caller no longer hold.
void Close(ReviewDoc& doc, int slot, bool forGood)
{
    if (slot < 0 || slot >= int(doc.m_libraries.size()))
        return;
    Library& library = *doc.m_libraries[std::size_t(slot)];
    doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    // The flag tells what the review holds: the library's own spectra, or copies lent as hits. It
    // must still have its old value here.
    if (library.openedForEditing != 0) {
        for (Spectrum* spectrum : libraryListed(doc, library, false))
            libraryTakeOut(doc, spectrum);
    } else {
        SpectrumExtraction(doc).RemoveSpectraOfKind(SpectrumViewable::kLibraryHit, GetNULL_IDENT(), nullptr);
    }
    doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    // Erasing destroys the library with its spectra, so it waits until the review list no longer
    // points to them.
    if (forGood)
        doc.m_libraries.erase(doc.m_libraries.begin() + slot);
}

// Opens a library or switches an open one between searching and editing. A switch reuses the
// loaded library and its slot.
Outcome Open(ReviewDoc& doc, const CString& name, bool forEditing)
{
    if (const int slot = SlotOf(doc, name); slot >= 0) {
        Library& library = *doc.m_libraries[std::size_t(slot)];
        if (forEditing && library.kind == Library::kOutsideKind)
            return libraryOutcome(IDS_LIBRARY_NOT_READ_FOR_EDITING, name);
        // Already open in the wanted mode: nothing changes, and the message says which mode it is.
        if ((library.openedForEditing != 0) == forEditing)
            return libraryOutcome(forEditing ? IDS_LIBRARY_OPEN_FOR_EDITING : IDS_LIBRARY_OPEN_FOR_SEARCHING, name);
        if (forEditing) {
            // Copies lent as hits leave before the library's own spectra are listed, so the same
            // entry doesn't appear in both forms.
            SpectrumExtraction(doc).RemoveSpectraOfKind(SpectrumViewable::kLibraryHit, GetNULL_IDENT(), nullptr);
            library.openedForEditing = 1;
            libraryListAll(doc, library);
            return library.spectra.empty() ? libraryOutcome(IDS_LIBRARY_EMPTY, name) : Outcome{};
        }
        // `Close` runs while the flag still says editing; with the flag cleared first it would
        // look for hits and leave the library's own spectra listed.
        Close(doc, slot, false);
        library.openedForEditing = 0;
        return {};
    }
    // Checked after the open libraries, so switching modes still works when all places are taken.
    if (int(doc.m_libraries.size()) >= kMaxOpen)
        return libraryOutcome(IDS_LIBRARIES_ALL_OPEN);
    if (libraryIsOutside(doc, name))
        return forEditing ? libraryOutcome(IDS_LIBRARY_NOT_READ_FOR_EDITING, name) : libraryOpenOutside(doc, name);
    CWaitCursor wait;
    quint32 id = GetNULL_IDENT();
    std::unique_ptr<Library> library;
    // A lookup can succeed and still find nothing, which shows as an id left null.
    if (Library::GetLibId(LibraryType(doc), name, id) != 0 || id == GetNULL_IDENT() ||
        Library::Fetch(id, library) != 0)
        return libraryOutcome(forEditing ? IDS_LIBRARY_NOT_READ_FOR_EDITING : IDS_LIBRARY_NOT_READ, name);
    library->openedForEditing = forEditing ? 1 : 0;
    // The reference stays valid after the move, which hands over the pointer and not the library.
    Library& opened = *library;
    doc.m_libraries.push_back(std::move(library));
    if (forEditing)
        libraryListAll(doc, opened);
    return opened.spectra.empty() ? libraryOutcome(IDS_LIBRARY_EMPTY, name) : Outcome{};
}

Outcome Make(ReviewDoc& doc, const CString& name, const CString& comment)
{
    if (int(doc.m_libraries.size()) >= kMaxOpen)
        return libraryOutcome(IDS_LIBRARIES_ALL_OPEN);
    std::unique_ptr<Library> library = Library::Make(name, LibraryType(doc));
    library->comment = comment;
    // Stored before it joins the review, so a failure leaves the open libraries as they were.
    if (const int rc = library->Store(); rc != 0)
        return libraryOutcome(IDS_LIBRARY_NOT_STORED, name, CString(ModelStatusText(rc)));
    (void)AuditorBase::Create(kAuditLibraryMade, name);
    library->openedForEditing = 1;
    doc.m_libraries.push_back(std::move(library));
    doc.UpdateAllViews(nullptr, reviewhint::kLibrariesChanged);
    return {};
}

// Deletes by name, whether or not the library is open: it works on a copy fetched for the purpose
// and afterwards closes the open one, if there is one.
Outcome Delete(ReviewDoc& doc, const CString& name)
{
    quint32 id = GetNULL_IDENT();
    std::unique_ptr<Library> library;
    if (Library::GetLibId(LibraryType(doc), name, id) != 0 || id == GetNULL_IDENT() ||
        Library::Fetch(id, library) != 0)
        return libraryOutcome(IDS_LIBRARY_NOT_DELETED, name);
    // The database goes first: a failed delete leaves the library open as it was.
    if (library->Delete() != 0)
        return libraryOutcome(IDS_LIBRARY_NOT_DELETED, name);
    if (const int slot = SlotOf(doc, name); slot >= 0)
        Close(doc, slot, true);
    doc.UpdateAllViews(nullptr, reviewhint::kLibrariesChanged);
    return {};
}

// Searches one open library for the single shown spectrum and places the hits in the review. The
// refusals come first, so a refused search leaves earlier matches and hits in place.
Outcome Search(ReviewDoc& doc, int slot)
{
    if (slot < 0 || slot >= int(doc.m_libraries.size()))
        return {};
    Library& library = *doc.m_libraries[std::size_t(slot)];
    // The outside library is exempt: it goes on to the search even when it holds no spectra here.
    if (library.kind != Library::kOutsideKind && library.spectra.empty())
        return libraryOutcome(IDS_LIBRARY_EMPTY, library.name);
    const std::vector<Spectrum*> shown = libraryShownSpectra(doc);
    if (shown.empty())
        return libraryOutcome(IDS_LIBRARY_NO_SPECTRUM_SHOWN);
    // Hits still shown from an earlier search count here too.
    if (shown.size() > 1)
        return libraryOutcome(IDS_LIBRARY_SPECTRA_SHOWN);
    // The shown spectrum may itself be a library hit, which the removal below would destroy; the
    // search therefore works on a copy.
    const std::unique_ptr<Spectrum> query = shown.front()->Clone();
    // Counted from 1 for the message, so index 2 gives 3, and taken before the removal can shift
    // the list.
    const int position = doc.m_spectra.IndexOf(shown.front()) + 1;

    CWaitCursor wait;
    SpectrumExtraction(doc).RemoveSpectraOfKind(SpectrumViewable::kLibraryHit, GetNULL_IDENT(), nullptr);
    // Both lists are emptied whatever the query's type, so a UV search leaves no old MS matches
    // behind.
    doc.m_uvMatches.clear();
    doc.m_msMatches.clear();
    int rc = 0;
    std::size_t found = 0;
    const ProcMethPDA defaults;
    // Without stored parameters the search runs on default ones; `defaults` is declared outside so
    // that the reference stays valid.
    const ProcMethPDA& kept = doc.m_pSearchParams != nullptr ? *doc.m_pSearchParams : defaults;
    if (query->GetType() == Spectrum::kUV) {
        rc = LibrarySearch::Uv(kept.m_uvSearch, *query, library, doc.m_uvMatches);
        found = doc.m_uvMatches.size();
    } else {
        // The search names this library alone; the stored parameters keep their own list.
        SearchParam params = kept.m_msSearch;
        params.library = library.name;
        rc = LibrarySearch::Ms(params, *query, library, doc.m_msMatches);
        found = doc.m_msMatches.size();
    }
    // Sent even when the search failed or found nothing, because the old matches are gone in
    // either case.
    doc.UpdateAllViews(nullptr, reviewhint::kLibraryMatches);
    if (rc != 0 || found == 0)
        return libraryOutcome(IDS_LIBRARY_NO_HIT, library.name, CString(), position);
    if (query->GetType() == Spectrum::kUV)
        libraryPlaceHits(doc, library, doc.m_uvMatches);
    else
        libraryPlaceHits(doc, library, doc.m_msMatches);
    doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    return {};
}

CString DefaultName(const Spectrum& listed)
{
    const SpectrumViewable* record = SpectrumViewable::Of(&listed);
    if (record == nullptr)
        return listed.name;
    CString name = record->GetLabel();
    // Just a spectrum taken at the marker gets its retention time added, and only when it has one.
    if (record->kind == SpectrumViewable::kAtMarker && listed.retentionTime != Spectrum::kNoTime)
        name += Resources::format(IDS_ADD_SPECTRUM_AT_TIME, listed.retentionTime);
    return name;
}

// Adds copies of the shown spectra to the library, one transaction each. A failure ends the run,
// but spectra added before it stay.
Outcome AddShown(ReviewDoc& doc, int slot, SysObjSignOff& signOff, const AddConfirm& confirm)
{
    const CString reason = signOff.GetATComment();
    if (slot < 0 || slot >= int(doc.m_libraries.size()))
        return {};
    Library& library = *doc.m_libraries[std::size_t(slot)];
    if (library.kind == Library::kOutsideKind)
        return {};
    std::vector<Spectrum*> adding;
    // Leaves out spectra of the other type and those that already carry this library's id.
    for (Spectrum* spectrum : libraryShownSpectra(doc))
        if (spectrum->GetType() == library.type && spectrum->libraryId != library.id)
            adding.push_back(spectrum);
    if (adding.empty())
        return libraryOutcome(IDS_LIBRARY_NOTHING_CHOSEN);
    bool asking = static_cast<bool>(confirm);
    bool confirmed = false;
    bool added = false;
    bool listed = false;
    for (Spectrum* spectrum : adding) {
        std::unique_ptr<Spectrum> copy = spectrum->Clone();
        // The copy sheds the ids of the library it may have come from, so it goes in as a new
        // entry.
        copy->libraryId = GetNULL_IDENT();
        copy->libraryEntryId = GetNULL_IDENT();
        if (asking) {
            // With four spectra and the answers OK, cancel and `kAddAll`, the first, third and
            // fourth are added, the fourth without a question.
            const int answer = confirm(*copy, *spectrum);
            if (answer != IDOK && answer != kAddAll)
                continue;
            confirmed = true;
            asking = answer != kAddAll;
        }
        // Filled in after the question, and just when the copy has no name of its own.
        if (copy->name.IsEmpty())
            copy->name = DefaultName(*spectrum);
        CWaitCursor wait;
        // A library spectrum of the same name is replaced, in the review at its place.
        int position = -1;
        if (const Spectrum* same = library.FindByName(copy->name)) {
            // The id is read first, as `same` may not outlast the removal below.
            const quint32 entry = same->libraryEntryId;
            if (library.openedForEditing != 0) {
                // Remembers the place in the review list, so the replacement can go where the old
                // spectrum stood.
                position = doc.m_spectra.IndexOf(same);
                if (position >= 0)
                    libraryTakeOut(doc, const_cast<Spectrum*>(same));
            }
            if (library.Remove(entry) != 0)
                return libraryOutcome(IDS_LIBRARY_SPECTRUM_NOT_ADDED, copy->name, library.name);
        }
        // The entry, its signature and its audit record are kept or lost together.
        ModelDb::Transaction transaction;
        // `rc` carries the first error through the steps: each runs only if those before it
        // succeeded, and `End` receives the result.
        int rc = transaction.Status();
        // The signature below needs the copy's entry id, so `Add` has to come first. `entered`
        // notes that the library in memory has grown too, which the failure branch undoes with
        // `pop_back`.
        const bool entered = rc == 0 && (rc = library.Add(*copy)) == 0;
        if (rc == 0)
            rc = signOff.StoreSigned(*transaction.Connection(), copy->libraryEntryId, 0);
        if (rc == 0)
            rc = AuditorBase::Create(kAuditSpectrumAdded, copy->name, library.name, reason);
        if (transaction.End(rc) != 0) {
            if (entered)
                library.spectra.pop_back();
            // Spectra added earlier in this run are already in the review list, so the views must
            // hear of them before the early return.
            if (listed)
                doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
            return libraryOutcome(IDS_LIBRARY_SPECTRUM_NOT_ADDED, copy->name, library.name);
        }
        added = true;
        if (library.openedForEditing != 0) {
            Spectrum& kept = *library.spectra.back();
            SpectrumViewable& record = SpectrumViewable::Attach(&doc, kept);
            record.kind = SpectrumViewable::kLibrary;
            record.SetLabel(kept.name);
            // A replacement goes in at the old index, pushing what stands there back by one. A
            // position of -1, for a new name or a library open for searching, means the end.
            const auto at = position >= 0 && position <= int(doc.m_spectra.size()) ? doc.m_spectra.begin() + position
                                                                                  : doc.m_spectra.end();
            doc.m_spectra.insert(at, std::unique_ptr<Spectrum>(&kept));
            listed = true;
        }
    }
    if (listed)
        doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    // Nothing was added at this point only if every spectrum was declined; failures have returned
    // earlier.
    return added || confirmed ? Outcome{} : libraryOutcome(IDS_LIBRARY_NOTHING_CHOSEN);
}

Outcome RemoveShown(ReviewDoc& doc, int slot)
{
    if (slot < 0 || slot >= int(doc.m_libraries.size()))
        return {};
    Library& library = *doc.m_libraries[std::size_t(slot)];
    // The shown spectra are the library's own only while it is open for editing.
    if (library.kind == Library::kOutsideKind || library.openedForEditing == 0)
        return {};
    const std::vector<Spectrum*> going = libraryListed(doc, library, true);
    if (going.empty())
        return libraryOutcome(IDS_LIBRARY_NOTHING_CHOSEN);
    doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanging);
    Outcome outcome;
    for (Spectrum* spectrum : going) {
        // Id and name are copied while the spectrum surely exists; `Remove` and the message need
        // them afterwards.
        const quint32 entry = spectrum->libraryEntryId;
        const CString name = spectrum->name;
        // Leaves the review list before the library removes it, so the list doesn't keep a pointer
        // to a removed spectrum.
        libraryTakeOut(doc, spectrum);
        // One failure doesn't stop the rest; the first one is reported.
        if (library.Remove(entry) != 0 && outcome.message == 0)
            outcome = libraryOutcome(IDS_LIBRARY_SPECTRUM_NOT_REMOVED, name, library.name);
    }
    doc.UpdateAllViews(nullptr, reviewhint::kSpectraChanged);
    return outcome;
}

} // namespace reviewlibraries
