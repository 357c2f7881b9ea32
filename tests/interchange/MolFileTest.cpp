// Structure files and the outside mass-spectral library: the V2000 layout read with its charges, files
// that cannot be read refused by kind, and a library file whose compounds name structure files beside it.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/MolFile.h>
#include <interchange/OutsideLibrary.h>
#include <model/data/Library.h>
#include <tests/support/TestEnvironment.h>

namespace {

// Acetate: a methyl carbon, the carboxyl carbon with a double-bonded oxygen and a charged one.
const char* const kAcetate = "Acetate\n"
                             "  test\n"
                             "\n"
                             "  4  3  0  0  0  0  0  0  0  0999 V2000\n"
                             "    0.0000    0.0000    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                             "    1.2990    0.7500    0.0000 C   0  0  0  0  0  0  0  0  0  0  0  0\n"
                             "    1.2990    2.2500    0.0000 O   0  0  0  0  0  0  0  0  0  0  0  0\n"
                             "    2.5981    0.0000    0.0000 O   0  5  0  0  0  0  0  0  0  0  0  0\n"
                             "  1  2  1  0\n"
                             "  2  3  2  0\n"
                             "  2  4  1  0\n"
                             "M  END\n";

// A failed ASSERT ends this helper but not the calling test, which then fails on its own checks.
// The file is closed on return, so the text can be read at once.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text), text.size());
}

TEST(MolFileTest, ReadsAtomsBondsAndCharges)
{
    Molecule2D read;
    // The file numbers atoms from 1 and the molecule from 0: the bond line "2 3 2" becomes first
    // 1, second 2, order 2. Charge codes other than 0 count down from 4, so code 5 means 4 - 5 =
    // -1.
    ASSERT_EQ(MolFile::Parse(kAcetate, read), 0);
    EXPECT_EQ(read.name, "Acetate");
    ASSERT_EQ(read.atoms.size(), 4u);
    EXPECT_EQ(read.atoms[2].symbol, "O");
    EXPECT_DOUBLE_EQ(read.atoms[3].x, 2.5981);
    EXPECT_EQ(read.atoms[3].charge, -1) << "charge code 5 of the atom block";
    ASSERT_EQ(read.bonds.size(), 3u);
    EXPECT_EQ(read.bonds[1].first, 1);
    EXPECT_EQ(read.bonds[1].second, 2);
    EXPECT_EQ(read.bonds[1].order, 2);

    // Charge lines replace every charge of the atom block; Windows line ends read alike.
    QByteArray charged = QByteArray(kAcetate).replace("M  END", "M  CHG  2   1   1   3  -2\nM  END");
    // The charge line holds two pairs, atom 1 with +1 and atom 3 with -2. Atom 4 is not listed, so
    // its -1 from the atom block must fall back to 0. The same molecule object is parsed into
    // again, so old contents must be replaced and not added to.
    charged.replace("\n", "\r\n");
    ASSERT_EQ(MolFile::Parse(charged, read), 0);
    EXPECT_EQ(read.atoms[0].charge, 1);
    EXPECT_EQ(read.atoms[2].charge, -2);
    EXPECT_EQ(read.atoms[3].charge, 0);
}

TEST(MolFileTest, RefusesFilesItCannotReadAndKeepsWhatItHad)
{
    const QByteArray good(kAcetate);
    // Each case is the good file with one thing changed. Replacements within a line keep its
    // width, because V2000 fields are found by column: a shifted line would fail for another
    // reason than the one named. The cut file ends after its first atom line while the counts line
    // still announces four.
    const struct
    {
        const char* what;
        QByteArray text;
        int status;
    } cases[] = {
        {"a V3000 file", QByteArray(good).replace("V2000", "V3000"), XFER_UNSUPPORTED_FORMAT},
        {"a bond to a fifth atom", QByteArray(good).replace("  2  4  1  0", "  2  5  1  0"), XFER_MALFORMED},
        {"a bond of an atom to itself", QByteArray(good).replace("  2  4  1  0", "  2  2  1  0"), XFER_MALFORMED},
        {"fewer atom lines than counted", good.left(good.indexOf("    1.2990")), XFER_MALFORMED},
        {"a coordinate that is no number", QByteArray(good).replace("2.5981", "2.59x1"), XFER_MALFORMED},
        {"no atoms", QByteArray(good).replace("  4  3  0", "  0  0  0"), XFER_NO_DATA},
        {"no counts line", "Acetate\n\n", XFER_MALFORMED},
        {"a charge of an atom it does not hold", QByteArray(good).replace("M  END", "M  CHG  1   9   1\nM  END"),
         XFER_MALFORMED},
    };
    for (const auto& c : cases) {
        Molecule2D kept;
        // A fresh molecule with a marker name goes into each case; the marker survives only if a
        // failed parse leaves the output alone.
        kept.name = "kept";
        EXPECT_EQ(MolFile::Parse(c.text, kept), c.status) << c.what;
        EXPECT_EQ(kept.name, "kept") << c.what;
    }
    Molecule2D read;
    EXPECT_EQ(MolFile::Read(QString::fromStdString(kwtest::scratchPath("missing.mol")), read), XFER_CANNOT_OPEN);
    // One byte over the limit. Blanks alone would otherwise be malformed, so the expected status
    // shows that the size is judged before the content.
    EXPECT_EQ(MolFile::Parse(QByteArray(MolFile::kMaxFileBytes + 1, ' '), read), XFER_TOO_LARGE);
}

TEST(MolFileTest, OnlyAPlainFileNameNamesAStructureBesideALibrary)
{
    for (const char* name : {"acetate.mol", "Acetic acid (2).mol"})
        EXPECT_TRUE(MolFile::IsPlainFileName(name)) << name;
    // Refused are the empty name, the two directory names and anything with a separator. The
    // backslash counts as a separator on every platform.
    for (const char* name : {"", ".", "..", "../acetate.mol", "/etc/passwd", "sub/acetate.mol", "a\\b.mol"})
        EXPECT_FALSE(MolFile::IsPlainFileName(name)) << name;
}

TEST(OutsideLibraryTest, ReadsALibraryFileWithItsStructuresAndSkipsDamagedRecords)
{
    const QString folder = QString::fromStdString(kwtest::scratchPath("outside"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeFile(folder + "/acetate.mol", kAcetate);
    // The file that the third record points to by a path really exists, so a missing file cannot
    // be the reason when its structure is not found.
    writeFile(folder + "/secret.mol", kAcetate);
    // Three records: one complete with its masses out of order, one whose single pair is no number
    // though two are announced, and one with good peaks but a path in place of a plain file name.
    writeFile(folder + "/mainlib.msp", "Name: Acetic acid\nMolFile: acetate.mol\nComments: NIST 123\nNum Peaks: 3\n"
                                       "60 800\n43 999\n45 900\n\n"
                                       "Name: Damaged\nNum Peaks: 2\n15 x\n\n"
                                       "Name: Escaping\nMolFile: ../outside/secret.mol\nNum Peaks: 1\n44 999\n\n");
    std::unique_ptr<Library> library;
    int skipped = -1;
    ASSERT_EQ(OutsideLibrary::ReadFile(folder + "/mainlib.msp", library, skipped), 0);
    // Only the damaged record is skipped. The one with the path keeps its place among the spectra,
    // because its peaks are good; just its structure is out of reach.
    EXPECT_EQ(skipped, 1);
    // The library takes its name from the file name without the extension.
    EXPECT_EQ(library->name, CString("mainlib"));
    EXPECT_EQ(library->kind, Library::kOutsideKind);
    EXPECT_EQ(library->type, Library::kMS);
    ASSERT_EQ(library->Count(), 2);
    const Spectrum& acid = *library->spectra[0];
    EXPECT_EQ(acid.name, CString("Acetic acid"));
    EXPECT_EQ(acid.libraryId, OutsideLibrary::kId);
    // Entry ids start at 1 while the spectra are indexed from 0, and ReadStructure below is called
    // with the entry id.
    EXPECT_EQ(acid.libraryEntryId, 1u);
    // Sorting has to move both lists together: 60/800, 43/999, 45/900 becomes 43/999, 45/900,
    // 60/800.
    EXPECT_EQ(acid.x, (std::vector<double>{43, 45, 60})) << "masses ascending, intensities with them";
    EXPECT_EQ(acid.raw, (std::vector<double>{999, 900, 800}));

    Molecule2D structure;
    ASSERT_EQ(OutsideLibrary::ReadStructure(*library, 1, structure), 0);
    EXPECT_EQ(structure.atoms.size(), 4u);
    // A structure named by a path is not followed out of the library's folder.
    EXPECT_EQ(OutsideLibrary::ReadStructure(*library, 2, structure), XFER_NOT_FOUND);

    // The library is changed by nothing.
    EXPECT_NE(library->Store(), 0);
    // Store and Delete must both report an error, since the outside file is only read.
    EXPECT_NE(library->Delete(), 0);
}

TEST(OutsideLibraryTest, WithoutTheMachineSettingThereIsNone)
{
    // Nothing here clears the setting, so the test relies on running where none is made. Without a
    // path the name is empty too, and Read reports not found and leaves the pointer null.
    EXPECT_TRUE(OutsideLibrary::Path().isEmpty());
    EXPECT_TRUE(OutsideLibrary::Name().IsEmpty());
    std::unique_ptr<Library> library;
    int skipped = 0;
    EXPECT_EQ(OutsideLibrary::Read(library, skipped), XFER_NOT_FOUND);
    EXPECT_EQ(library, nullptr);
}

} // namespace
