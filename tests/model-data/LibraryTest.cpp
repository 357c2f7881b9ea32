// Spectral libraries: made under a name unique within their type, filled, read back with their spectra,
// edited and deleted whole; outside libraries are never changed.
#include "ModelTestDatabase.h"

#include <cmath>
#include <model/data/Library.h>
#include <model/data/ModelStatus.h>
#include <model/data/UVSpectrum.h>

namespace {

// Libraries are made in memory with Library::Make and reach the database with Store; only then are
// spectra added, since an entry refers to the id of its library. Reading goes from the name to an
// id with GetLibId and from there to the library with Fetch. Row counts of the two tables show
// what each call really wrote or removed.
class LibraryTest : public ModelDbTest
{
};

// Builds five points from 240 to 280 in steps of 10, with the value 1 at the peak and less on both
// sides: for a peak at 260 they are 1/21, 1/11, 1, 1/11 and 1/21.
std::unique_ptr<UVSpectrum> uvSpectrum(const char* name, double peakNm)
{
    auto spectrum = std::make_unique<UVSpectrum>();
    spectrum->name = name;
    for (int i = 0; i < 5; ++i) {
        spectrum->x.push_back(240.0 + 10.0 * i);
        spectrum->raw.push_back(1.0 / (1.0 + std::abs(spectrum->x.back() - peakNm)));
    }
    // Has to follow the loop, since it works on the points filled in there.
    spectrum->ReCalc();
    return spectrum;
}

TEST_P(LibraryTest, ALibraryKeepsItsSpectraAndIsDeletedWhole)
{
    std::unique_ptr<Library> made = Library::Make("Steroids", Library::kUV);
    made->comment = "reference standards";
    ASSERT_EQ(made->Store(), 0);
    const auto cortisoneMade = uvSpectrum("Cortisone", 240.0);
    const auto prednisoneMade = uvSpectrum("Prednisone", 260.0);
    UVSpectrum& first = *cortisoneMade;
    UVSpectrum& second = *prednisoneMade;
    ASSERT_EQ(made->Add(first), 0);
    ASSERT_EQ(made->Add(second), 0);
    // Add writes the library's id and a new entry id into the spectrum it is given, which is why
    // the spectra are kept in variables here.
    EXPECT_EQ(first.libraryId, made->id);
    EXPECT_NE(first.libraryEntryId, second.libraryEntryId);

    std::vector<Library::Listing> names;
    ASSERT_EQ(Library::Names(Library::kUV, names), 0);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].name, CString("Steroids"));
    EXPECT_EQ(names[0].comment, CString("reference standards"));
    EXPECT_EQ(names[0].count, 2);
    // The list still holds the UV library; a type without libraries has to leave it empty.
    ASSERT_EQ(Library::Names(Library::kMS, names), 0);
    EXPECT_TRUE(names.empty());

    quint32 id = 0;
    ASSERT_EQ(Library::GetLibId(Library::kUV, "Steroids", id), 0);
    std::unique_ptr<Library> read;
    ASSERT_EQ(Library::Fetch(id, read), 0);
    ASSERT_EQ(read->Count(), 2);
    const Spectrum* cortisone = read->FindByName("Cortisone");
    ASSERT_NE(cortisone, nullptr);
    EXPECT_EQ(cortisone->GetType(), Spectrum::kUV);
    EXPECT_EQ(cortisone->raw, first.raw);
    EXPECT_EQ(cortisone->libraryEntryId, first.libraryEntryId);

    ASSERT_EQ(read->Remove(first.libraryEntryId), 0);
    EXPECT_EQ(read->FindByEntry(first.libraryEntryId), nullptr);
    EXPECT_EQ(read->Remove(first.libraryEntryId), MODEL_NOT_FOUND);
    EXPECT_EQ(Count("SPECLIB_ENTRY"), 1);

    ASSERT_EQ(read->Delete(), 0);
    EXPECT_EQ(Count("SPECLIB_ENTRY"), 0);
    EXPECT_EQ(Count("SPECLIB"), 0);
    // An unknown name is no error: the status is 0 and the id is set to null, so callers have to
    // check the id.
    ASSERT_EQ(Library::GetLibId(Library::kUV, "Steroids", id), 0);
    EXPECT_EQ(id, GetNULL_IDENT());
}

TEST_P(LibraryTest, ATakenNameBadInputAndOutsideLibrariesAreRefused)
{
    ASSERT_EQ(Library::Make("Pesticides", Library::kMS)->Store(), 0);
    EXPECT_EQ(Library::Make("Pesticides", Library::kMS)->Store(), LIBRARY_EXISTS);
    EXPECT_EQ(Library::Make("Pesticides", Library::kUV)->Store(), 0); // names are unique within a type
    EXPECT_EQ(Library::Make("  ", Library::kUV)->Store(), LIBRARY_NAME_INVALID);
    EXPECT_EQ(Library::Make(CString(std::string(251, 'x').c_str()), Library::kUV)->Store(), LIBRARY_NAME_INVALID);
    // Only the two successful stores left a row; the refused ones wrote nothing.
    EXPECT_EQ(Count("SPECLIB"), 2);

    std::unique_ptr<Library> uv = Library::Make("Dyes", Library::kUV);
    ASSERT_EQ(uv->Store(), 0);
    EXPECT_EQ(uv->Add(*uvSpectrum("", 250.0)), LIBRARY_NAME_INVALID);
    std::unique_ptr<Library> ms = Library::Make("Solvents", Library::kMS);
    ASSERT_EQ(ms->Store(), 0);
    EXPECT_EQ(ms->Add(*uvSpectrum("Acetone", 250.0)), MODEL_WRONG_KIND);

    std::unique_ptr<Library> outside = Library::Make("Outside", Library::kMS);
    outside->kind = Library::kOutsideKind;
    // The library was never stored, and yet both calls answer read-only.
    EXPECT_EQ(outside->Store(), LIBRARY_READ_ONLY);
    EXPECT_EQ(outside->Delete(), LIBRARY_READ_ONLY);
    EXPECT_EQ(Count("SPECLIB_ENTRY"), 0);
}

KW_MODEL_BACKENDS(LibraryTest);

} // namespace
