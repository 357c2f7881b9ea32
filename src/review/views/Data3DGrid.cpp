/*
 * Describes 3D data as an even grid without copying the values, and tells MS data by class or by
 * data type.
 */
#include "Data3DGrid.h"

#include <algorithm>
#include <model/data/Chrom3DMS.h>

ContourGrid GridOf3D(const Chrom3D& data)
{
    ContourGrid grid;
    grid.values = data.values.data();
    grid.spectra = data.SpectrumCount();
    // Clamped before the cast, since -1 would become a huge unsigned count.
    grid.channels = std::size_t(std::max(data.wavelengthCount, 0));
    grid.xStart = data.startTime;
    grid.xStep = data.sampleInterval;
    grid.yStart = data.wavelengthStart;
    grid.yStep = data.wavelengthStep;
    return grid;
}

bool IsMsData(const Chrom3D* data)
{
    return dynamic_cast<const Chrom3DMS*>(data) != nullptr || (data != nullptr && data->dataType == ChromDB::kMS);
}
