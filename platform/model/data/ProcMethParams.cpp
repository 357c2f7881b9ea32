#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <model/data/ModelStatus.h>
#include <model/data/ParamArchive.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>

namespace {
// 2 added the algorithm, the branded and auxiliary parameters and the smoothing sets; 3 the channel
// each component is measured on; 4 each component's criteria and the result's; 5 the suitability and the
// noise-and-drift blocks; 6 the curve each component is quantitated with; 7 each component's amount
// field, quantitation, free text, default values and other-channel switch; 8 the amount basis.
constexpr uint16_t kProcMethParamsSchema = 8;

// A component as made, its names empty, takes the fewest bytes any component can.
size_t smallestComponentBytes()
{
    static const size_t bytes = [] {
        CArchive ar(CArchive::store);
        Component().Serialize(ar);
        return size_t(ar.GetFile()->GetLength());
    }();
    return bytes;
}
} // namespace

void ProcMethParams::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kProcMethParamsSchema;
        intParam.Serialize(ar);
        ar.WriteCount(components.size());
        for (Component& c : components)
            c.Serialize(ar);
        calib.Serialize(ar);
        ar << int32_t(intAlgorithm);
        serializeSchema2(ar);
        for (const Component& c : components)
            ar << c.channel;
        for (Component& c : components)
            c.criteria.Serialize(ar);
        resultCriteria.Serialize(ar);
        suit.Serialize(ar);
        noiseAndDrift.Serialize(ar);
        for (const Component& c : components)
            ar << c.curveReferenceName;
        for (Component& c : components)
            serializeComponentSchema7(ar, c);
        ar << int32_t(amountBasis);
        return;
    }
    const uint16_t schema = ParamArchive::ReadSchema(ar, kProcMethParamsSchema);
    intParam.Serialize(ar);
    // Components are added as they are read: a damaged count costs no more memory than the data holds.
    const size_t count = ar.ReadCount(smallestComponentBytes());
    components.clear();
    for (size_t i = 0; i < count; ++i) {
        Component c;
        c.Serialize(ar);
        components.push_back(std::move(c));
    }
    calib.Serialize(ar);
    if (schema < 2)
        return;
    int32_t algorithm = 0;
    ar >> algorithm;
    intAlgorithm = algorithm;
    serializeSchema2(ar);
    if (schema < 3)
        return;
    for (Component& c : components)
        ar >> c.channel;
    if (schema < 4)
        return;
    for (Component& c : components)
        c.criteria.Serialize(ar);
    resultCriteria.Serialize(ar);
    if (schema < 5)
        return;
    suit.Serialize(ar);
    noiseAndDrift.Serialize(ar);
    if (schema < 6)
        return;
    for (Component& c : components)
        ar >> c.curveReferenceName;
    if (schema < 7)
        return;
    for (Component& c : components)
        serializeComponentSchema7(ar, c);
    if (schema < 8)
        return;
    int32_t basis = kAmountBasis;
    ar >> basis;
    amountBasis = basis;
}

void ProcMethParams::serializeComponentSchema7(CArchive& ar, Component& c)
{
    if (ar.IsStoring()) {
        ar << int32_t(c.amountField) << int32_t(c.quantitation) << c.freeText << c.otherChannel;
        ar.WriteCount(c.defaultValues.size());
        for (DefaultValue& value : c.defaultValues)
            value.Serialize(ar);
        return;
    }
    int32_t amountField = 0, quantitation = 0;
    ar >> amountField >> quantitation >> c.freeText >> c.otherChannel;
    c.amountField = amountField;
    c.quantitation = quantitation;
    // Values are added as they are read: a damaged count costs no more memory than the data holds.
    static const size_t smallestValue = [] {
        CArchive probe(CArchive::store);
        DefaultValue().Serialize(probe);
        return size_t(probe.GetFile()->GetLength());
    }();
    const size_t count = ar.ReadCount(smallestValue);
    c.defaultValues.clear();
    for (size_t i = 0; i < count; ++i) {
        DefaultValue value;
        value.Serialize(ar);
        c.defaultValues.push_back(std::move(value));
    }
}

void ProcMethParams::serializeSchema2(CArchive& ar)
{
    tarnwick.Serialize(ar);
    auxIntParam.Serialize(ar);
    auxTarnwick.Serialize(ar);
    smoothMain.Serialize(ar);
    smoothSub.Serialize(ar);
    smoothLs.Serialize(ar);
}

int ProcMethParams::FromBytes(const QByteArray& bytes, ProcMethParams& out)
{
    ProcMethParams read;
    try {
        CArchive ar(bytes);
        read.Serialize(ar);
        // Trailing bytes mean the block is not what this format wrote.
        if (ar.BytesLeft() != 0)
            return MODEL_CORRUPT;
    } catch (const CException&) {
        return MODEL_CORRUPT;
    }
    out = std::move(read);
    return 0;
}

int ProcMethParams::Decode(const ProcMeth& method, ProcMethParams& out)
{
    if (method.parameterFormat == 0 && method.parameters.isEmpty()) {
        out = ProcMethParams();
        return 0;
    }
    if (method.parameterFormat != kParameterFormat)
        return MODEL_CORRUPT;
    return FromBytes(method.parameters, out);
}

QByteArray ProcMethParams::ToBytes() const
{
    CArchive ar(CArchive::store);
    // Serialize is shared with loading and so not const.
    ProcMethParams copy = *this;
    copy.Serialize(ar);
    return ar.GetFile()->ToByteArray();
}

void ProcMethParams::Encode(ProcMeth& method) const
{
    method.parameterFormat = kParameterFormat;
    method.parameters = ToBytes();
}

const Component* ProcMethParams::Find(const CString& componentName) const
{
    for (const Component& c : components)
        if (c.name == componentName)
            return &c;
    return nullptr;
}
