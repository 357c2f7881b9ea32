/*
 * Turns the text of a molfile into a Molecule2D in one forward pass: the counts line fixes how
 * many atom and bond lines follow, and the property lines after them may replace the charges. Read
 * loads the bytes and hands them to Parse, which works through small line readers that report
 * failure as false. Counts and bonds are tried as three-character columns first and as
 * blank-parted words second, while atoms are read as words. The result is built in a local
 * molecule and moved out at the end, so a failure on the way leaves the caller's object alone.
 */
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cmath>
#include <interchange/InterchangeStatus.h>
#include <interchange/MolFile.h>

namespace {

// A field of a fixed-column line, or of its blank-parted words when the writer did not keep the columns.
bool molInt(const QByteArray& line, int from, int width, int& out)
{
    // A blank field, or one that cuts across two numbers such as "1 2", fails here, and that
    // failure is what sends the callers on to molWords.
    bool ok = false;
    out = line.mid(from, width).trimmed().toInt(&ok);
    return ok;
}

QList<QByteArray> molWords(const QByteArray& line)
{
    // An empty line still gives one empty word, so the number of words alone does not prove that a
    // word holds text.
    return line.simplified().split(' ');
}

// The atom block's charge code: 1 to 3 are +3 to +1, 5 to 7 are -1 to -3 (4 marks a radical).
int molChargeOfCode(int code)
{
    return code >= 1 && code <= 3 ? 4 - code : code >= 5 && code <= 7 ? 4 - code : 0;
}

// Words 0 and 1 are x and y, word 3 is the symbol and word 5 the charge code; word 2 is not looked
// at. A missing or unreadable charge code counts as 0, no charge, and does not fail the atom.
bool molAtom(const QByteArray& line, Molecule2D::Atom& atom)
{
    const QList<QByteArray> words = molWords(line);
    if (words.size() < 4)
        return false;
    bool okX = false;
    bool okY = false;
    atom.x = words[0].toDouble(&okX);
    atom.y = words[1].toDouble(&okY);
    if (!okX || !okY || !std::isfinite(atom.x) || !std::isfinite(atom.y) || words[3].isEmpty() ||
        words[3].size() > 3)
        return false;
    atom.symbol = words[3].toStdString();
    int code = 0;
    if (words.size() > 5 && words[5].toInt() != 0)
        code = words[5].toInt();
    atom.charge = molChargeOfCode(code);
    return true;
}

bool molBond(const QByteArray& line, int atoms, Molecule2D::Bond& bond)
{
    int first = 0;
    int second = 0;
    int order = 0;
    // Columns come first because full-width numbers touch: "100101  1" is atoms 100 and 101 with
    // order 1, which splitting at blanks would read as two words.
    if (!molInt(line, 0, 3, first) || !molInt(line, 3, 3, second) || !molInt(line, 6, 3, order)) {
        const QList<QByteArray> words = molWords(line);
        bool ok1 = false;
        bool ok2 = false;
        bool ok3 = false;
        if (words.size() < 3)
            return false;
        first = words[0].toInt(&ok1);
        second = words[1].toInt(&ok2);
        order = words[2].toInt(&ok3);
        if (!ok1 || !ok2 || !ok3)
            return false;
    }
    if (first < 1 || first > atoms || second < 1 || second > atoms || first == second)
        return false;
    // The file numbers atoms from 1 and the vector from 0, so a bond between 3 and 1 is stored as
    // 2 and 0.
    bond.first = first - 1;
    bond.second = second - 1;
    // An order outside 1 to 4 does not fail the file; the bond is kept as a single one.
    bond.order = order >= 1 && order <= 4 ? order : 1;
    return true;
}

// "M  CHG" lines: a count and (atom, charge) pairs; where any is given, it sets every charge.
bool molCharges(const QByteArray& line, std::vector<Molecule2D::Atom>& atoms, bool& first)
{
    const QList<QByteArray> words = molWords(line.mid(6));
    bool ok = false;
    const int count = words.value(0).toInt(&ok);
    if (!ok || count < 0 || words.size() < 1 + 2 * count)
        return false;
    // Only the first such line clears the atom block's charges, so later lines add to it. "M  CHG
    // 2   1   1   3  -1" on the first line leaves atom 1 at +1, atom 3 at -1 and the others at 0.
    if (first)
        for (auto& atom : atoms)
            atom.charge = 0;
    first = false;
    for (int i = 0; i < count; ++i) {
        bool okAtom = false;
        bool okCharge = false;
        const int atom = words[1 + 2 * i].toInt(&okAtom);
        const int charge = words[2 + 2 * i].toInt(&okCharge);
        if (!okAtom || !okCharge || atom < 1 || atom > int(atoms.size()) || std::abs(charge) > 15)
            return false;
        atoms[std::size_t(atom - 1)].charge = charge;
    }
    return true;
}

} // namespace

int MolFile::Parse(const QByteArray& text, Molecule2D& out)
{
    if (text.size() > kMaxFileBytes)
        return XFER_TOO_LARGE;
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.size() < 4)
        return XFER_MALFORMED;
    const QByteArray& counts = lines[3];
    // Tested before the numbers, because a V3000 counts line carries zeros in these columns and
    // would otherwise be reported as a file without atoms.
    if (counts.contains("V3000"))
        return XFER_UNSUPPORTED_FORMAT;
    int atoms = 0;
    int bonds = 0;
    if (!molInt(counts, 0, 3, atoms) || !molInt(counts, 3, 3, bonds)) {
        const QList<QByteArray> words = molWords(counts);
        bool ok1 = false;
        bool ok2 = false;
        atoms = words.value(0).toInt(&ok1);
        bonds = words.value(1).toInt(&ok2);
        if (!ok1 || !ok2)
            return XFER_MALFORMED;
    }
    if (atoms < 0 || bonds < 0 || atoms > kMaxAtoms || bonds > kMaxBonds)
        return XFER_MALFORMED;
    if (atoms == 0)
        return XFER_NO_DATA;
    // With the limits above, this asks for at most 4 + 999 + 999 lines, and it lets both loops
    // below index the lines without a test of their own.
    if (lines.size() < 4 + atoms + bonds)
        return XFER_MALFORMED;
    Molecule2D molecule;
    molecule.name = lines[0].trimmed().toStdString();
    molecule.atoms.resize(std::size_t(atoms));
    for (int i = 0; i < atoms; ++i)
        if (!molAtom(lines[4 + i], molecule.atoms[std::size_t(i)]))
            return XFER_MALFORMED;
    molecule.bonds.resize(std::size_t(bonds));
    for (int i = 0; i < bonds; ++i)
        if (!molBond(lines[4 + atoms + i], atoms, molecule.bonds[std::size_t(i)]))
            return XFER_MALFORMED;
    bool firstCharges = true;
    // Other property lines are passed over, and a text without "M  END" is read to its last line.
    for (int i = 4 + atoms + bonds; i < lines.size(); ++i) {
        if (lines[i].startsWith("M  END"))
            break;
        if (lines[i].startsWith("M  CHG") && !molCharges(lines[i], molecule.atoms, firstCharges))
            return XFER_MALFORMED;
    }
    out = std::move(molecule);
    return 0;
}

int MolFile::Read(const QString& path, Molecule2D& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return XFER_CANNOT_OPEN;
    if (file.size() > kMaxFileBytes)
        return XFER_TOO_LARGE;
    // One byte more than the limit is asked for, so a file that grew after the size test comes out
    // too long and Parse refuses it.
    const QByteArray text = file.read(kMaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return XFER_CANNOT_OPEN;
    return Parse(text, out);
}

bool MolFile::IsPlainFileName(const QString& name)
{
    // The backslash is refused on every platform, so a Windows-style path in a library file is
    // turned down elsewhere too.
    return !name.isEmpty() && name.size() <= 255 && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0)) &&
           QFileInfo(name).fileName() == name;
}
