/*
 * Turns the library file named by the machine settings into a Library of mass spectra in memory.
 * Read resolves the path and hands it to ReadFile, which converts the parsed records one by one
 * and notes which entries name a structure file. ReadStructure later looks an entry up in those
 * notes and parses the file found there, so the entry number given during conversion ties the two
 * steps together.
 */
#include <QDir>
#include <algorithm>
#include <numeric>
#include <QFileInfo>
#include <base/data/Environment.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/MolFile.h>
#include <interchange/NistFile.h>
#include <interchange/OutsideLibrary.h>
#include <model/data/MSSpectrum.h>

QString OutsideLibrary::Path()
{
    return Environment::MachineValue(QString::fromLatin1(kSettingKey)).toString().trimmed();
}

CString OutsideLibrary::Name()
{
    const QString path = Path();
    // Only the last suffix is dropped, so "lib.v2.msp" shows as "lib.v2". ReadFile names the
    // library by the same rule, which keeps the listed and the loaded name alike.
    return path.isEmpty() ? CString() : CString(QFileInfo(path).completeBaseName());
}

int OutsideLibrary::Read(std::unique_ptr<Library>& out, int& skipped)
{
    skipped = 0;
    const QString path = Path();
    if (path.isEmpty())
        return XFER_NOT_FOUND;
    return ReadFile(path, out, skipped);
}

int OutsideLibrary::ReadFile(const QString& path, std::unique_ptr<Library>& out, int& skipped)
{
    std::vector<MsSpectrum> records;
    if (const int rc = NistFile::Read(path.toStdString(), records, skipped); rc != 0)
        return rc;
    const QFileInfo file(path);
    auto library = Library::Make(CString(file.completeBaseName()), Library::kMS);
    library->id = kId;
    library->kind = Library::kOutsideKind;
    library->created = file.lastModified();
    const QDir folder = file.absoluteDir();
    quint32 entry = 0;
    for (MsSpectrum& record : records) {
        auto spectrum = std::make_unique<MSSpectrum>();
        spectrum->name = CString(QString::fromStdString(record.name));
        spectrum->description = CString(QString::fromStdString(record.comment));
        // The library's files need not list the masses in order; a spectrum holds them ascending.
        std::vector<std::size_t> order(record.masses.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        // Sorting indices keeps each intensity with its mass, and a stable sort keeps equal masses
        // in file order: masses 50, 41, 43 give the order 1, 2, 0.
        std::stable_sort(order.begin(), order.end(),
                         [&record](std::size_t a, std::size_t b) { return record.masses[a] < record.masses[b]; });
        for (const std::size_t i : order) {
            spectrum->x.push_back(record.masses[i]);
            spectrum->raw.push_back(record.intensities[i]);
        }
        spectrum->ReCalc();
        spectrum->libraryId = kId;
        spectrum->libraryEntryId = ++entry;
        // A relative name is taken from the library file's own folder. Entries that name no file
        // get no key here, which is how ReadStructure tells that there is none.
        if (!record.structureFile.empty())
            library->structureFiles[entry] = folder.filePath(QString::fromStdString(record.structureFile));
        library->spectra.push_back(std::move(spectrum));
    }
    // `out` is replaced only here, so a refused file leaves the caller's library as it was.
    out = std::move(library);
    return 0;
}

int OutsideLibrary::ReadStructure(const Library& library, quint32 entryId, Molecule2D& out)
{
    const auto file = library.structureFiles.find(entryId);
    if (file == library.structureFiles.end())
        return XFER_NOT_FOUND;
    return MolFile::Read(file->second, out);
}
