/*
 * Describes the calibration fields for the wizard, maps fit types to polynomial orders, and stores
 * the GPC values as a second block behind the processing method's body. That block has its own
 * format number, apart from the base body's, and must come last: ReadBody takes the end of the
 * stream after the base body to mean a method without one. Fields that an older format lacks keep
 * the object's values, which in a new object are the header's defaults.
 */
#include <algorithm>
#include <model/data/ModelFields.h>
#include <model/data/ModelStream.h>
#include <model/data/ProcMethGPC.h>

IMPLEMENT_DYNCREATE(ProcMethGPC, ProcMeth)

namespace {
// The GPC block follows the processing method's body; a GPC method stored before it had one reads with
// the defaults. Format 2 adds the peak-time switches and the peak time, format 3 the second virial
// coefficient, format 4 the calibration option and value, the broad peak's window and broad components.
constexpr quint16 kProcMethGpcFormat = 5;

// A field reaches its member by offset. Each entry pairs the number held in the member with the
// text shown for it; these numbers are also what WriteBody stores, so changing one changes the
// meaning of stored methods.
FieldDef choice(int id, int offset, const char* title, std::initializer_list<std::pair<int, const char*>> entries)
{
    FieldDef def(id, FieldTypeEnum, offset, 0, 0, 0.0, 0.0, false, 0, 0, CString(), CString());
    for (const auto& [value, text] : entries)
        def.enumDefs.emplace_back(value, text);
    def.title = title;
    return def;
}

FieldDef number(int id, int offset, int decimals, double minimum, double maximum, bool nullable, const char* title)
{
    FieldDef def(id, FieldTypeDouble, offset, 7, decimals, minimum, maximum, nullable, 0, 0, CString(), CString());
    def.title = title;
    return def;
}
} // namespace

const FieldDefs& ProcMethGPC::GetWizardFieldDefs()
{
    using ModelFields::OffsetOf;
    // Built on the first call and shared afterwards. The offsets are those of ProcMethGPC members,
    // so the definitions must be applied to an object of that class.
    static const FieldDefs defs = [] {
        FieldDefs d;
        d.Append(choice(31162, OffsetOf(&ProcMethGPC::calibrationKind), "Calibration Type",
                        {{1, "Conventional"}, {2, "Universal"}}));
        d.Append(choice(31163, OffsetOf(&ProcMethGPC::fitType), "Calibration Fit",
                        {{kFitLinear, "Linear"},
                         {kFitQuadratic, "Quadratic"},
                         {kFitCubic, "Cubic"},
                         {kFitFirstOrder, "First Order"},
                         {kFitFirstOrder + 1, "Second Order"},
                         {kFitFirstOrder + 2, "Third Order"},
                         {kFitFirstOrder + 3, "Fourth Order"},
                         {kFitFifthOrder, "Fifth Order"}}));
        d.Append(choice(31164, OffsetOf(&ProcMethGPC::calibrationOption), "Calibration Option",
                        {{1, "Standard"}, {2, "Given Value"}}));
        d.Append(number(31165, OffsetOf(&ProcMethGPC::calibrationValue), 4, 0.0, 1.0e6, false, "Calibration Value"));
        // Nullable because the window may be left unset: the member's default, -50000, lies
        // outside the range 0 to 655.
        d.Append(number(31166, OffsetOf(&ProcMethGPC::windowStart), 3, 0.0, 655.0, true, "Broad Peak Start (min)"));
        d.Append(number(31167, OffsetOf(&ProcMethGPC::windowEnd), 3, 0.0, 655.0, true, "Broad Peak End (min)"));
        return d;
    }();
    return defs;
}

int ProcMethGPC::FitOrder(int fitType)
{
    if (fitType == kFitLinear || fitType == kFitQuadratic)
        return fitType;
    if (fitType == kFitCubic)
        return 3;
    // Types 3 to 7 map to orders 1 to 5: type 5 gives 5 - 3 + 1 = 3, the same order as the
    // engine's cubic fit 13. A type outside the known ones, such as 8, falls through to 0.
    if (TakesTypedCoefficients(fitType))
        return fitType - kFitFirstOrder + 1;
    return 0;
}

bool ProcMethGPC::TakesTypedCoefficients(int fitType)
{
    return fitType >= kFitFirstOrder && fitType <= kFitFifthOrder;
}

bool ProcMethGPC::IsEngineFit(int fitType)
{
    return fitType == kFitLinear || fitType == kFitQuadratic || fitType == kFitCubic;
}

bool ProcMethGPC::HasCurve() const
{
    // a0 is skipped, since a constant alone does not vary with time: {4.2, 0, 0, 0, 0, 0} is no
    // curve, {10.5, -0.4, 0, 0, 0, 0} is one.
    return std::any_of(coefficients.begin() + 1, coefficients.end(), [](double a) { return a != 0.0; });
}

void ProcMethGPC::WriteBody(QDataStream& out) const
{
    ProcMeth::WriteBody(out);
    out << kProcMethGpcFormat << qint32(calibrationKind) << qint32(fitType);
    // The six values go out without a count, so the array's size is part of the format.
    for (double a : coefficients)
        out << a;
    out << v0 << vt << k << alpha << dndc;
    out << qint32(peakTimeSwitches[0]) << qint32(peakTimeSwitches[1]) << peakTime;
    out << secondVirial;
    out << qint32(calibrationOption) << calibrationValue << windowStart << windowEnd << broadComponents;
    out << flowRate;
}

bool ProcMethGPC::ReadBody(QDataStream& in)
{
    if (!ProcMeth::ReadBody(in))
        return false;
    // Success, not failure: the base body was read in full and the calibration members stay as
    // they were.
    if (in.atEnd())
        return true;
    quint16 format = 0;
    if (!ReadFormat(in, kProcMethGpcFormat, format))
        return false;
    qint32 kind = 1, fit = kFitCubic;
    in >> kind >> fit;
    for (double& a : coefficients)
        in >> a;
    in >> v0 >> vt >> k >> alpha >> dndc;
    if (format >= 2) {
        qint32 first = 0, second = 0;
        in >> first >> second >> peakTime;
        peakTimeSwitches = {first, second};
    }
    if (format >= 3)
        in >> secondVirial;
    if (format >= 4) {
        qint32 option = 1;
        in >> option >> calibrationValue >> windowStart >> windowEnd >> broadComponents;
        calibrationOption = option;
    }
    // Format 5 adds the flow rate; a format 4 method read into a new object keeps 0, meaning not
    // given.
    if (format >= 5)
        in >> flowRate;
    calibrationKind = kind;
    fitType = fit;
    return in.status() == QDataStream::Ok;
}
