#include <model/data/ModelStatus.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>
#include <processing/ProcStatus.h>

bool ProcMethodSet::DoProc(const MethSet& methSet)
{
    for (const MethSetLine& line : methSet.lines)
        if (!line.procMethName.IsEmpty())
            return true;
    return false;
}

CString ProcMethodSet::ProcMethNameFor(const MethSet& methSet, const CString& channel)
{
    for (const MethSetLine& line : methSet.lines)
        if (line.channel == channel)
            return line.procMethName;
    return CString();
}

int ProcMethodSet::Initialize(const CString& userName, const CString& computerName)
{
    if (userName.IsEmpty())
        return METHOD_NO_USER;
    m_user = userName;
    m_computer = computerName;
    m_initialized = true;
    return 0;
}

void ProcMethodSet::AssignSampleInfo(const Chrom2D& chrom, Result& result, const SampleAmounts& sample)
{
    result.chromId = chrom.id;
    result.injId = chrom.injId;
    result.sampleSetId = chrom.sampleSetId;
    result.channel = chrom.channel;
    result.injVolume = sample.injectionVolume;
}

int ProcMethodSet::ProcessChannel(const Chrom2D& chrom, const ProcMeth& method, const SampleAmounts& sample,
                                  bool standard, Calib* calib, std::unique_ptr<Result>& out) const
{
    out.reset();
    if (!m_initialized)
        return METHOD_NO_USER;
    auto result = Result::Make(1);
    AssignSampleInfo(chrom, *result, sample);
    result->processedBy = m_user;
    result->computer = m_computer;
    if (int s = Proc::Integrate(chrom, *result, method))
        return s;
    if (!m_onlyIntegrate && calib && !result->peaks.empty()) {
        const int s = standard ? Proc::QuantStd(*result, method, sample, *calib)
                               : Proc::QuantUnk(*result, method, sample, *calib);
        if (s)
            return s;
    }
    out = std::move(result);
    return 0;
}
