// The typed parameters of a processing method: integration, components and calibration settings. A
// ProcMeth stores them as one archive block in its parameter field; Decode and Encode are the only way
// in and out of that block, so the block's format lives here and nowhere else.
#pragma once

#include <QByteArray>
#include <model/data/CalibParams.h>
#include <model/data/Component.h>
#include <model/data/IntParam.h>
#include <model/data/NoiseAndDriftParam.h>
#include <model/data/SmoothAndOffsetParams.h>
#include <model/data/SuitParam.h>
#include <model/data/TarnwickIntParam.h>

class CArchive;
class ProcMeth;

struct ProcMethParams
{
    // The parameterFormat a ProcMeth carries when its block is this archive.
    static constexpr int kParameterFormat = 1;

    // Integration: algorithm 0 integrates with the classic parameters, 1 and 2 with the branded ones.
    // The main set serves main results and their sub-results, the auxiliary set light-scattering results.
    int intAlgorithm = 0;
    IntParam intParam;
    TarnwickIntParam tarnwick;
    IntParam auxIntParam;
    TarnwickIntParam auxTarnwick;
    // Smoothing and offset for main entries, sub-result entries and light-scattering results.
    SmoothAndOffsetParams smoothMain;
    SmoothAndOffsetParams smoothSub;
    SmoothAndOffsetParams smoothLs;
    Components components;
    // What the components' default values are given as: 1 amounts, 2 concentrations.
    static constexpr int kAmountBasis = 1, kConcentrationBasis = 2;
    int amountBasis = kAmountBasis;
    // What the method asks of a result's own figures (each component's peak has its own criteria).
    Criteria resultCriteria;
    CalibParams calib;
    // System suitability and the noise-and-drift measurement it may need.
    SuitParam suit;
    NoiseAndDriftParam noiseAndDrift;

    void Serialize(CArchive& ar);

    // The method's parameters: 0; a method that never had any gives the defaults. MODEL_CORRUPT when the
    // block is truncated, of another format or written by a newer program (out is then unchanged).
    static int Decode(const ProcMeth& method, ProcMethParams& out);
    static int FromBytes(const QByteArray& bytes, ProcMethParams& out);
    void Encode(ProcMeth& method) const;
    QByteArray ToBytes() const;

    const Component* Find(const CString& componentName) const;

    bool operator==(const ProcMethParams&) const = default;

private:
    void serializeSchema2(CArchive& ar);
    static void serializeComponentSchema7(CArchive& ar, Component& c);
};
