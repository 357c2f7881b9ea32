// The processing type the method editor proposes for a new processing method, from the instrument
// method whose channels it will process.
#pragma once

class InstMeth;

// 7 (PDA) when an instrument acquires spectra, else 10 (MS) when one acquires mass spectra, else 2 for
// the gas chromatographs (types 17, 11 and 30), else 1 (LC); 1 as well without an instrument method.
int DefaultProcessingType(const InstMeth* method);
