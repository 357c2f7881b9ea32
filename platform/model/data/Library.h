// A spectral library of the project: UV spectra (for PDA data) or mass spectra under names, searched with
// a review spectrum and edited from the review. A library of the outside kind is read from a file the
// machine settings name and is never changed.
#pragma once

#include <QDateTime>
#include <framework/core/CString.h>
#include <map>
#include <memory>
#include <model/data/Spectrum.h>
#include <vector>

class Library
{
public:
    enum LibraryType
    {
        kUV = 1,
        kMS = 2
    };
    static constexpr int kOwnKind = 0;
    static constexpr int kOutsideKind = 3;
    static constexpr int kMaxNameLength = 250;
    static constexpr int kMaxCommentLength = 255;

    struct Listing
    {
        CString name;
        CString comment;
        int count = 0; // spectra
    };

    quint32 id = 0;
    int type = kUV;
    int kind = kOwnKind;
    CString name;
    CString comment;
    QDateTime created;
    // 1: its spectra are listed in the review and can be removed; 0: opened for searching only.
    int openedForEditing = 0;
    // Each carries this library's id, its entry id and its name.
    std::vector<std::unique_ptr<Spectrum>> spectra;
    // The outside kind: the structure file of an entry that names one.
    std::map<quint32, QString> structureFiles;

    // The project's libraries of a type, by name.
    static int Names(int type, std::vector<Listing>& out);
    // The id of the library of that type and name; the null id when there is none.
    static int GetLibId(int type, const CString& name, quint32& id);
    // The library with its spectra.
    static int Fetch(quint32 id, std::unique_ptr<Library>& out);
    // One spectrum of a library, as a view of a library hit needs it; MODEL_NOT_FOUND when the entry is gone.
    static int FetchEntry(quint32 libraryId, quint32 entryId, std::unique_ptr<Spectrum>& out);
    static std::unique_ptr<Library> Make(const CString& name, int type);

    // A new library: LIBRARY_EXISTS when its type holds the name, LIBRARY_NAME_INVALID for an empty or
    // too long name or too long a comment.
    int Store();
    // Its spectra and the library itself, in one transaction.
    int Delete();
    // Stores a copy of the spectrum (of the library's type, named) and keeps it; the spectrum learns its
    // library and entry ids.
    int Add(Spectrum& spectrum);
    // The spectrum of that entry leaves the library and the database.
    int Remove(quint32 entryId);

    int Count() const { return int(spectra.size()); }
    const Spectrum* FindByName(const CString& spectrumName) const;
    const Spectrum* FindByEntry(quint32 entryId) const;
};
