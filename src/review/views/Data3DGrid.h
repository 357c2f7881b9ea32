// The review's 3D data as the plots read them: an even grid of spectra over wavelengths or masses.
#pragma once

#include <views/ContourGrid.h>

class Chrom3D;

// The data's values in place (the data keep them alive).
ContourGrid GridOf3D(const Chrom3D& data);
// Whether the data are MS scans rather than PDA spectra.
bool IsMsData(const Chrom3D* data);
