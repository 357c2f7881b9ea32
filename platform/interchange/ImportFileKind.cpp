#include <interchange/ImportAsc2DFile.h>
#include <interchange/ImportFileKind.h>

namespace {

// The first `a` right after the dot and the first `b` right after that: ".rwx" and ".RW", never ".rW".
bool isLegacyRaw(const CString& e, char a, char b)
{
    return e.Find(a) == 1 && e.Find(b) == 2;
}

} // namespace

ImportFileKind ClassifyImportExtension(const CString& extension)
{
    if (extension == ".cdf" || extension == ".CDF")
        return kImportKindNetCdf;
    if (isLegacyRaw(extension, 'r', 'w') || isLegacyRaw(extension, 'R', 'W'))
        return kImportKindLegacyRaw;
    if (extension == ".mlt" || extension == ".MLT")
        return kImportKindLegacyMulti;
    if (ImportAsc2DFile::IsAsciiFileType(extension))
        return kImportKindAscii;
    return kImportKindUnknown;
}
