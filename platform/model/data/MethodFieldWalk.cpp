/*
 * Flattens a method into item, field and value texts for comparison. Fields starts with the
 * comments, then picks a function by the method's run-time class, and that function feeds a Walk,
 * which appends to the result list. Walk remembers the current item, so a function must name the
 * item before it adds the fields that belong to it. The item and field texts serve as the pairing
 * key in MethodDiffs, so changing a label changes what is matched.
 */
#include <QXmlStreamReader>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/MethodFieldWalk.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetMethod.h>

namespace {

class Walk
{
public:
    // The list belongs to the caller and must outlive the walk, which holds just a reference to
    // it.
    explicit Walk(std::vector<MethodField>& out) : m_out(out) {}

    // Stays in force for the adds that follow, until the next call replaces it.
    void item(const QString& name) { m_item = CString(name); }
    void add(const QString& field, const CString& value) { m_out.push_back({m_item, CString(field), value}); }
    void add(const QString& field, const QString& value) { add(field, CString(value)); }
    // Twelve significant digits hide rounding noise in the last bits: 0.30000000000000004 and 0.3
    // both become "0.3" and compare as equal.
    void add(const QString& field, double value) { add(field, QString::number(value, 'g', 12)); }
    void add(const QString& field, int value) { add(field, QString::number(value)); }
    // A plain string literal given as the value would land here, since C++ prefers turning a
    // pointer into bool over building a string object. Text values are therefore passed as QString
    // or CString, as the two literals below are.
    void add(const QString& field, bool value)
    {
        add(field, value ? QStringLiteral("Yes") : QStringLiteral("No"));
    }
    // An element path and its attributes and texts, item by item.
    void xml(const QString& owner, const CString& text)
    {
        QXmlStreamReader reader(text.toQString());
        QStringList path;
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                path.push_back(reader.name().toString());
                // The path makes nested settings distinct. With owner "Pump (13)", <Flow
                // unit="ml">1.5</Flow> inside <Pump> gives the item "Pump (13) / Pump/Flow" with
                // the fields unit = ml and Text = 1.5.
                item(owner + QStringLiteral(" / ") + path.join(u'/'));
                for (const QXmlStreamAttribute& attribute : reader.attributes())
                    add(attribute.name().toString(), attribute.value().toString());
                break;
            case QXmlStreamReader::Characters:
                // Line breaks and indentation between elements are not settings, so a different
                // layout of the same XML makes no difference in the comparison.
                if (!reader.isWhitespace())
                    add(QStringLiteral("Text"), reader.text().toString());
                break;
            case QXmlStreamReader::EndElement:
                path.pop_back();
                break;
            default:
                break;
            }
        }
        // The reader finds an error only when it gets there, so fields taken from the part before
        // it are already in the list and stay there beside the whole text.
        if (reader.hasError()) {
            // Settings an instrument editor wrote that are no XML still compare as one text.
            item(owner);
            add("Settings", text);
        }
    }

private:
    std::vector<MethodField>& m_out;
    CString m_item;
};

void instrumentFields(const InstMeth& method, Walk& walk)
{
    for (const InstSetup& setup : method.setups) {
        // The type is part of the owner text, so two setups with the same name but different types
        // are not compared with each other.
        const QString owner = QStringLiteral("%1 (%2)").arg(setup.GetName().toQString()).arg(setup.GetType());
        walk.item(owner);
        walk.add("Model", setup.model);
        walk.add("Instance", setup.instanceNumber);
        walk.add("Flow A", setup.flows[0]);
        walk.add("Flow B", setup.flows[1]);
        QStringList channels;
        for (const CString& channel : setup.channels)
            channels.push_back(channel.toQString());
        // The channels form one value in their stored order, so the same channels in another order
        // show as a difference.
        walk.add("Channels", channels.join(QStringLiteral(", ")));
        // This comes after the fixed fields because the XML walk moves on to items of its own.
        if (!setup.parameters.IsEmpty())
            walk.xml(owner, setup.parameters);
    }
}

// The set name starts the item texts, which keeps the main and the auxiliary integration apart
// although their field names are the same.
void integrationFields(const char* set, const IntParam& p, Walk& walk, bool withEvents)
{
    walk.item(set);
    walk.add("Peak width", p.peakWidth);
    walk.add("Threshold", p.threshold);
    walk.add("Minimum area", p.minArea);
    walk.add("Minimum height", p.minHeight);
    walk.add("Valley to valley", p.valleyToValley);
    walk.add("Skim", p.skim);
    walk.add("Skim ratio", p.skimRatio);
    if (!withEvents)
        return;
    // Events are matched by position, counted from 1. If the first of three events is removed,
    // event 1 is compared with the old event 2, event 2 with the old event 3, and event 3 appears
    // on one side alone.
    for (size_t i = 0; i < p.events.size(); ++i) {
        walk.item(QStringLiteral("%1 / Timed event %2").arg(QLatin1String(set)).arg(i + 1));
        walk.add("Event", p.events[i].kind);
        walk.add("Time", p.events[i].time);
        walk.add("Value", p.events[i].value);
    }
}

void processingFields(const ProcMeth& method, Walk& walk)
{
    walk.item(QStringLiteral("Processing"));
    walk.add("Processing type", method.processingType);
    ProcMethParams params;
    // Parameters that cannot be decoded leave one row saying so, and the fields below are skipped
    // because there are no values to show. Against a method that decodes, the other's fields then
    // appear as one-sided rows.
    if (ProcMethParams::Decode(method, params) != 0) {
        walk.add("Parameters", QStringLiteral("(cannot be read)"));
        return;
    }
    walk.add("Integration algorithm", params.intAlgorithm);
    integrationFields("Integration", params.intParam, walk, true);
    integrationFields("Auxiliary integration", params.auxIntParam, walk, true);
    // The pointers refer to the local params, so the table is usable only within this function.
    const std::pair<const char*, const SmoothAndOffsetParams*> smoothing[] = {
        {"Smoothing (main)", &params.smoothMain},
        {"Smoothing (sub-results)", &params.smoothSub},
        {"Smoothing (light scattering)", &params.smoothLs}};
    for (const auto& [name, s] : smoothing) {
        walk.item(QString::fromLatin1(name));
        walk.add("Offset", s->offset);
        walk.add("Kind", s->kind);
        walk.add("Width", s->width);
    }
    // The item carries the name and not the position, so reordering components changes no value,
    // while renaming one gives one-sided rows under both the old and the new name.
    for (const Component& c : params.components) {
        walk.item(QStringLiteral("Component ") + c.name.toQString());
        walk.add("Retention time", c.retentionTime);
        walk.add("Window", c.windowAbsolute);
        walk.add("Window percent", c.windowPercent);
        walk.add("Peak choice", c.choice);
        walk.add("Reference", c.referenceName);
        walk.add("Internal standard", c.internalStandardName);
        walk.add("Use height", c.useHeight);
        walk.add("Channel", c.channel);
        walk.add("Curve reference", c.curveReferenceName);
        walk.add("Amount field", c.amountField);
        walk.add("Quantitation", c.quantitation);
        walk.add("Free text", c.freeText);
        walk.add("Other channel", c.otherChannel);
        // The value's name is part of the field text, because all default values of a component
        // share its item.
        for (const DefaultValue& value : c.defaultValues) {
            walk.add(QStringLiteral("Default value ") + value.name.toQString(), value.value);
            walk.add(QStringLiteral("Second value ") + value.name.toQString(), value.secondValue);
        }
    }
    walk.item(QStringLiteral("Calibration"));
    walk.add("Fit type", params.calib.fitType);
    walk.add("Weighting", params.calib.weighting);
    walk.add("Unknown component", params.calib.unknownComponent);
}

void methodSetFields(const MethSet& method, Walk& walk)
{
    walk.item(QStringLiteral("Method set"));
    walk.add("Instrument method", method.instMethName);
    walk.add("Default processing method", method.defaultProcMethName);
    // Lines are keyed by channel, so moving a line within the method set does not show as a change
    // of its processing method.
    for (const MethSetLine& line : method.lines) {
        walk.item(QStringLiteral("Channel ") + line.channel.toQString());
        walk.add("Processing method", line.procMethName);
    }
}

void sampleSetFields(const SampleSetMethod& method, Walk& walk)
{
    walk.item(QStringLiteral("Sample set method"));
    walk.add("Dual tower", method.dualTower);
    // The plates are fields of the item "Sample set method", so they have to be added before the
    // loop below switches to the line items.
    for (size_t i = 0; i < method.plateLayouts.size(); ++i)
        walk.add(QStringLiteral("Plate %1").arg(i + 1), method.plateLayouts[i]);
    // Lines have no name to match by, so a line inserted at the top shifts the later ones and each
    // is compared with its new neighbour in the same position.
    for (size_t i = 0; i < method.lines.size(); ++i) {
        const SampleSetLine& line = method.lines[i];
        walk.item(QStringLiteral("Line %1").arg(i + 1));
        walk.add("Function", line.function);
        walk.add("Method set", line.methSetName);
        walk.add("Vial", line.platePosition);
        walk.add("Injections", line.injections);
        walk.add("Injection volume", line.injVolume);
        walk.add("Run time", line.runTime);
        walk.add("Sample name", line.sampleName);
        walk.add("Sample amount", line.sampleAmount);
        walk.add("Dilution", line.dilution);
    }
}

} // namespace

namespace MethodFieldWalk {

std::vector<MethodField> Fields(const Method& method)
{
    std::vector<MethodField> out;
    Walk walk(out);
    // Added before the class is looked at, so the list has at least the comments row for a method
    // of any class.
    walk.item(QStringLiteral("Method"));
    walk.add("Comments", method.GetComment());
    // A class that none of these casts recognizes yields the comments alone; a new kind of method
    // needs its own branch and function here.
    if (const auto* inst = dynamic_cast<const InstMeth*>(&method))
        instrumentFields(*inst, walk);
    else if (const auto* proc = dynamic_cast<const ProcMeth*>(&method))
        processingFields(*proc, walk);
    else if (const auto* set = dynamic_cast<const MethSet*>(&method))
        methodSetFields(*set, walk);
    else if (const auto* ssm = dynamic_cast<const SampleSetMethod*>(&method))
        sampleSetFields(*ssm, walk);
    return out;
}

} // namespace MethodFieldWalk
