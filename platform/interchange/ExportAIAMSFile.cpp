/*
 * Turns stored spectra into the sparse scan arrays of AiaMsData and hands them to AiaMsFile.
 * Export() fetches the object, checks its kind and copies the sample's texts before scansOf()
 * fills the arrays.
 */
#include <interchange/AiaMsFile.h>
#include <interchange/ExportAIAMSFile.h>
#include <interchange/InterchangeStatus.h>
#include <interchange/StoredChannel.h>
#include <model/data/Chrom3D.h>
#include <model/data/ModelStatus.h>
#include <new>

namespace {

// The points of all scans lie end to end; scanIndex tells where a scan begins and pointCount how
// many it has. Spectra with 3, 0 and 2 non-zero points give indexes 0, 3, 3 and counts 3, 0, 2, so
// an empty scan keeps its entry.
void scansOf(const Chrom3D& spectra, AiaMsData& out)
{
    const std::size_t width = std::size_t(spectra.wavelengthCount);
    for (std::size_t s = 0; s < spectra.SpectrumCount(); ++s) {
        out.scanMinutes.push_back(spectra.startTime + double(s) * spectra.sampleInterval);
        out.scanIndex.push_back(std::int32_t(out.masses.size()));
        const double* spectrum = spectra.Spectrum(s);
        for (std::size_t m = 0; m < width; ++m) {
            if (spectrum[m] == 0.0)
                continue;
            out.masses.push_back(spectra.wavelengthStart + double(m) * spectra.wavelengthStep);
            out.intensities.push_back(spectrum[m]);
        }
        out.pointCount.push_back(std::int32_t(out.masses.size()) - out.scanIndex.back());
    }
}

} // namespace

namespace ExportAIAMSFile {

int Export(IDENT chromId, const CString& path)
{
    int rc = 0;
    std::unique_ptr<ChromDB> chrom = ChromDB::FetchPoly(chromId, &rc);
    if (rc != 0)
        return rc == MODEL_NOT_FOUND ? XFER_NOT_FOUND : rc;
    // The cast gives null for any other class, so the data type is read only from 3D data.
    const auto* spectra = dynamic_cast<const Chrom3D*>(chrom.get());
    if (!spectra || spectra->dataType != ChromDB::kMS)
        return XFER_WRONG_KIND;
    AiaChromatogram sample;
    StoredChannel::LoadSample(spectra->injId, sample);
    AiaMsData data;
    data.experimentTitle = sample.experimentTitle;
    data.sampleName = sample.sampleName;
    data.operatorName = sample.operatorName;
    data.injectionStamp = sample.injectionStamp;
    try {
        scansOf(*spectra, data);
    } catch (const std::bad_alloc&) {
        return XFER_OUT_OF_MEMORY;
    }
    return AiaMsFile::Write(path.GetString(), data);
}

} // namespace ExportAIAMSFile
