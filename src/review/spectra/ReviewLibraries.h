// The spectral libraries of the review: opened for searching or for editing (their spectra then join the
// review's spectra, not shown), made, deleted, searched with the one shown spectrum (the hits join the
// review's spectra, shown and labelled by their value), filled with the shown spectra and emptied of them.
// The review window asks the questions and shows the messages; what a command leaves to say comes back
// as an outcome.
#pragma once

#include <framework/core/CString.h>
#include <functional>
#include <model/data/Library.h>
#include <vector>

class ReviewDoc;
class SysObjSignOff;

namespace reviewlibraries {

inline constexpr int kMaxOpen = 10;
inline constexpr int kAuditLibraryMade = 56;
inline constexpr int kAuditSpectrumAdded = 1001;
// The answer that adds this spectrum and every further one without asking, replacing library spectra
// of the same names.
inline constexpr int kAddAll = 20594;

// A message to show (a string id; 0 for none) with what it names.
struct Outcome
{
    int message = 0;
    CString name;
    CString second;
    int number = 0;
};

// The library type of the current data: UV for PDA data, MS otherwise.
int LibraryType(const ReviewDoc& doc);
// The slot of the open library of that name, -1 when none.
int SlotOf(const ReviewDoc& doc, const CString& name);

// The outside library joins a listing of MS libraries to open for searching, when the machine settings
// name one and no library of the project has its name.
void ListOutside(const ReviewDoc& doc, std::vector<Library::Listing>& listing);

// Opens a library of the current type; one open already for editing turns to searching only (its
// spectra leave the review), one open for searching turns to editing (the search hits leave). The outside
// library opens for searching only; a file it cannot read is refused with the reader's reason, and the
// damaged records it left out are counted.
Outcome Open(ReviewDoc& doc, const CString& name, bool forEditing);
// Makes a new library (the name must be free) and opens it for editing; audited.
Outcome Make(ReviewDoc& doc, const CString& name, const CString& comment);
// Deletes a library, closing it first when it is open; nothing is closed when it cannot be fetched.
Outcome Delete(ReviewDoc& doc, const CString& name);
// The spectra of the library at `slot` leave the review (its own for a library open for editing,
// else the search hits); for good, it also leaves the open list.
void Close(ReviewDoc& doc, int slot, bool forGood);
// Searches the library at `slot` with the one shown spectrum; the hits replace the earlier ones.
Outcome Search(ReviewDoc& doc, int slot);
// The name a shown spectrum proposes for a library: its label, and for one taken at a marker its
// retention time after it.
CString DefaultName(const Spectrum& listed);
// Asks about one spectrum before it joins the library: its copy (whose name and description the user
// may change) and the listed spectrum it was made from. IDOK, IDCANCEL (this one is left out) or kAddAll.
using AddConfirm = std::function<int(Spectrum& copy, const Spectrum& listed)>;
// Adds each shown spectrum of the current type to the library at `slot`, asking `confirm` about each
// until it answers kAddAll (without it, none is asked about): confirmed under the name it was given, the
// rest under their own names or else the default one, replacing a library spectrum of the same name.
// Each addition is stored with the signature the caller obtained, naming the new library entry, and
// audited with its reason.
Outcome AddShown(ReviewDoc& doc, int slot, SysObjSignOff& signOff, const AddConfirm& confirm = {});
// Removes the shown spectra of the library at `slot` (open for editing) from it and from the review.
Outcome RemoveShown(ReviewDoc& doc, int slot);

} // namespace reviewlibraries
