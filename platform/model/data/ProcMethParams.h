// The typed parameters of a processing method: integration, components and calibration settings. A
// ProcMeth stores them as one archive block in its parameter field; Decode and Encode are the only way
// in and out of that block, so the block's format lives here and nowhere else.
#pragma once

#include <QByteArray>
#include <model/data/CalibParams.h>
#include <model/data/Component.h>
#include <model/data/IntParam.h>

class CArchive;
class ProcMeth;

struct ProcMethParams
{
    // The parameterFormat a ProcMeth carries when its block is this archive.
    static constexpr int kParameterFormat = 1;

    IntParam intParam;
    Components components;
    CalibParams calib;

    void Serialize(CArchive& ar);

    // The method's parameters: 0; a method that never had any gives the defaults. MODEL_CORRUPT when the
    // block is truncated, of another format or written by a newer program (out is then unchanged).
    static int Decode(const ProcMeth& method, ProcMethParams& out);
    static int FromBytes(const QByteArray& bytes, ProcMethParams& out);
    void Encode(ProcMeth& method) const;
    QByteArray ToBytes() const;

    const Component* Find(const CString& componentName) const;

    bool operator==(const ProcMethParams&) const = default;
};
