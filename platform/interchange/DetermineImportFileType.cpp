/*
 * Opens the file as netCDF and looks for variable names; ordinate_values is tested first, so a
 * file with both sets counts as a chromatogram.
 */
#include <interchange/DetermineImportFileType.h>
#include <interchange/NetCdfFile.h>

ImportFileType DetermineImportFileType(const std::string& path)
{
    NetCdfFile file;
    if (!file.Open(path))
        return kImportOther;
    if (file.HasVar("ordinate_values"))
        return kImportAiaChromatogram;
    if (file.HasVar("mass_values") && file.HasVar("intensity_values") && file.HasVar("scan_index"))
        return kImportAiaMassSpectra;
    return kImportOther;
}
