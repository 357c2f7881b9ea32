// Structure files in the V2000 molfile layout: a header of three lines, a counts line, then one line per
// atom (coordinates, symbol, charge code) and per bond (its two atoms, its order), and property lines up
// to "M  END". A spectral library may name one such file per compound.
#pragma once

#include <QString>
#include <QtGlobal>
#include <base/data/Molecule2D.h>

class MolFile
{
public:
    // What a reader accepts of a file it did not write: the counts line has three digits for each.
    static constexpr qint64 kMaxFileBytes = qint64(1) << 20;
    static constexpr int kMaxAtoms = 999;
    static constexpr int kMaxBonds = 999;

    // 0, XFER_CANNOT_OPEN, XFER_TOO_LARGE, XFER_UNSUPPORTED_FORMAT (a V3000 file), XFER_MALFORMED (a
    // counts, atom or bond line that cannot be read, or a bond naming an atom the file does not hold),
    // XFER_NO_DATA (no atoms). `out` is left as it was unless the file is read.
    static int Read(const QString& path, Molecule2D& out);
    // The same for the text of a file.
    static int Parse(const QByteArray& text, Molecule2D& out);

    // Whether `name` may name a structure file beside a library file: a plain file name, so a library
    // cannot lead the reader to a file elsewhere.
    static bool IsPlainFileName(const QString& name);
};
