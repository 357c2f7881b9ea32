// What kind of netCDF file a path holds, judged by the variables the two AIA/ANDI standards require.
#pragma once

#include <string>

enum ImportFileType : int
{
    kImportAiaChromatogram = 1, // ASTM E1947: ordinate_values
    kImportAiaMassSpectra = 3,  // ASTM E2077: mass_values, intensity_values and scan_index
    kImportOther = 4,           // not netCDF, unreadable, or netCDF of neither standard
};

ImportFileType DetermineImportFileType(const std::string& path);
