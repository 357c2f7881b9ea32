// A vial of a sample set: the sample it holds and where it stands on the plate.
#pragma once

#include <base/data/FieldDefs.h>
#include <framework/core/CObject.h>
#include <framework/core/CString.h>
#include <model/data/ModelDb.h>

class VialDB : public CObject
{
    DECLARE_DYNCREATE(VialDB)

public:
    quint32 id = GetNULL_IDENT();
    quint32 sampleSetId = GetNULL_IDENT();
    CString position;
    CString sampleName;
    int sampleType = 0;
    CString label;
    CString solvent;
    CString comments;
    // How much sample the vial was made from, and its dilution factor.
    double sampleAmount = 1.0;
    double dilution = 1.0;

    static const FieldDefs& GetFieldDefs();

    int Fetch(quint32 vialId);
    int Store();

    // The sample type of the vial an injection was made from; -1 when unknown.
    static int GetSampleType(quint32 injectionId);
    // The sample types of calibration standards, and of the controls that check a calibration; every
    // other type is an unknown.
    static bool IsStandardType(int sampleType)
    {
        return sampleType == 2 || sampleType == 4 || sampleType == 6;
    }
    static constexpr int kControlType = 7;
};
