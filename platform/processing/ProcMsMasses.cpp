// The masses of peaks found on a channel of MS data: each peak's apex spectrum names its base-peak ion,
// whose extracted-ion channel becomes a sub-result, so the review shows every peak's own ion trace.
#include <QString>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/ResultSub.h>
#include <processing/Proc.h>
#include <processing/ProcMethodSet.h>

int Proc::CalcMSspectraAndMasses(Result& result, Chrom3DMS& data, const ProcMeth& method,
                                 std::vector<std::unique_ptr<Chrom2DDerived>>& subChroms)
{
    if (!result.subResults.empty())
        return 0;
    int pos = 0;
    for (const Peak& peak : result.peaks) {
        const std::size_t apex = data.ScanAt(peak.retentionTime);
        Chan2DDerived ion;
        ion.value = data.BasePeakMass(apex, apex);
        ion.firstChannel = data.channel;
        ion.name = CString(QStringLiteral("m/z %1").arg(ion.value));
        auto channel = std::make_unique<Chrom2DDerived>();
        channel->SetChromL3D(&data);
        if (int s = channel->ReCompute(&ion))
            return s;
        auto sub = std::make_unique<ResultSub>();
        sub->resultType = result.resultType;
        sub->kind = result.kind;
        sub->vialId = result.vialId;
        sub->injVolume = result.injVolume;
        sub->processedBy = result.processedBy;
        sub->computer = result.computer;
        sub->familyRole = Result::kSubResultRole;
        sub->familyPos = pos++;
        ProcMethodSet::AssignSampleInfo(channel.get(), sub.get(), nullptr);
        if (int s = Integrate(*channel, *sub, method))
            return s;
        sub->derivedChannel = ClonePtr<Chan2DDerived>(std::make_unique<Chan2DDerived>(ion));
        sub->RegisterChrom2D(channel.get());
        result.subResults.Add(sub.release());
        subChroms.push_back(std::move(channel));
    }
    return 0;
}
