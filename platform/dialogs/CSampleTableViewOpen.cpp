// The sample table opened beside a project window on a stored sample set or on selected injections.
#include "CSampleTableView.h"

#include <algorithm>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>

namespace {

// How long the injection was acquired (minutes): the time of the last point of its longest channel.
double acquiredMinutes(quint32 injectionId)
{
    Ids channels;
    if (ChromDB::GetInjectionOfChroms(injectionId, channels) != 0)
        return 0.0;
    double minutes = 0.0;
    for (IDENT channelId : channels) {
        ChromDB channel;
        if (channel.Fetch(channelId) == 0 && channel.pointCount > 0)
            minutes = std::max(minutes,
                               channel.startTime + channel.sampleInterval * double(channel.pointCount - 1));
    }
    return minutes;
}

// The line that would make the injection again: its vial and sample, method set, volume and run time.
SampleSetLine lineOfInjection(const InjectionDB& injection)
{
    VialDB vial;
    const bool hasVial = injection.vialId != GetNULL_IDENT() && vial.Fetch(injection.vialId) == 0;
    SampleSetLine line(hasVial && VialDB::IsStandardType(vial.sampleType) ? SampleSetLine::kInjectStandards
                                                                          : SampleSetLine::kInjectSamples);
    line.methSetName = injection.methSetName;
    line.injVolume = injection.volume;
    line.runTime = acquiredMinutes(injection.id);
    line.injections = 1;
    if (hasVial) {
        line.platePosition = vial.position;
        line.sampleName = vial.sampleName;
        line.sampleType = vial.sampleType;
        line.label = vial.label;
    }
    return line;
}

} // namespace

bool CSampleTableView::OpenSampleSet(quint32 setId, const CString& name)
{
    SampleSetDB set;
    if (set.Fetch(setId) != 0)
        return false;
    m_openedIds = Ids{IDENT(setId)};
    if (set.methodId != GetNULL_IDENT() && OpenSampleSetMethod(set.methodId)) {
        m_method.SetName(name.IsEmpty() ? set.name : name);
        UpdateTitle();
        return true;
    }
    // A set stored without a method (an imported one) shows the lines its injections ran as.
    Ids injections;
    SampleSetDB::GetInjIds(setId, injections);
    ShowInjections(injections);
    m_openedIds = Ids{IDENT(setId)};
    m_method.SetName(name.IsEmpty() ? set.name : name);
    UpdateTitle();
    return true;
}

bool CSampleTableView::OpenSampleSet(const Ids& injectionIds)
{
    ShowInjections(injectionIds);
    return true;
}

void CSampleTableView::ShowInjections(const Ids& injectionIds)
{
    OnNewMethod();
    SampleSetMethod untitled;
    untitled.SetName(Resources::string(AFX_IDS_UNTITLED));
    for (IDENT injectionId : injectionIds) {
        InjectionDB injection;
        if (injection.Fetch(injectionId) != 0)
            continue;
        untitled.lines.push_back(lineOfInjection(injection));
        untitled.lines.back().number = int(untitled.lines.size());
    }
    m_openedIds = injectionIds;
    SetSampleSetMethod(&untitled, false, 0, 0, false);
}
