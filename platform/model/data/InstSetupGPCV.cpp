/*
 * Reads the viscometer settings from the attributes of one XML element in a setup's parameter
 * text, and builds such a setup again. From refuses another instrument type or root element, while
 * missing attributes fall back to defaults. The attribute names ToSetup writes must stay those
 * From looks up.
 */
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <model/data/InstSetupGPCV.h>

std::optional<InstSetupGPCV> InstSetupGPCV::From(const InstSetup& setup)
{
    if (setup.GetType() != kType)
        return std::nullopt;
    QXmlStreamReader xml(setup.parameters.toQString());
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Viscometer"))
        return std::nullopt;
    const QXmlStreamAttributes a = xml.attributes();
    InstSetupGPCV v;
    v.concentrationChannel = CString(a.value(QLatin1String("concentrationChannel")).toString());
    v.modeA = a.value(QLatin1String("modeA")).toInt();
    v.firstChannel = CString(a.value(QLatin1String("firstChannel")).toString());
    v.secondChannel = CString(a.value(QLatin1String("secondChannel")).toString());
    v.timeOffset = a.value(QLatin1String("timeOffset")).toDouble();
    v.firstFactor =
        a.hasAttribute(QLatin1String("firstFactor")) ? a.value(QLatin1String("firstFactor")).toDouble() : 1.0;
    v.secondFactor = a.hasAttribute(QLatin1String("secondFactor"))
                         ? a.value(QLatin1String("secondFactor")).toDouble()
                         : 1.0;
    v.modeB = a.value(QLatin1String("modeB")).toInt();
    return v;
}

InstSetup InstSetupGPCV::ToSetup() const
{
    // Starts from a new setup: name, model, instance number and flags have their defaults, not the
    // values of a setup that From read.
    InstSetup setup(kType);
    setup.channels = {firstChannel};
    // An empty second name means a single channel. It is left out of the channel list, though its
    // attribute is still written below.
    if (!secondChannel.IsEmpty())
        setup.channels.push_back(secondChannel);
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("Viscometer"));
    xml.writeAttribute(QStringLiteral("concentrationChannel"), concentrationChannel.toQString());
    xml.writeAttribute(QStringLiteral("modeA"), QString::number(modeA));
    xml.writeAttribute(QStringLiteral("firstChannel"), firstChannel.toQString());
    xml.writeAttribute(QStringLiteral("secondChannel"), secondChannel.toQString());
    // Seventeen significant digits bring a double back exactly; the default of six would turn
    // 0.12345678 into 0.123457.
    xml.writeAttribute(QStringLiteral("timeOffset"), QString::number(timeOffset, 'g', 17));
    xml.writeAttribute(QStringLiteral("firstFactor"), QString::number(firstFactor, 'g', 17));
    xml.writeAttribute(QStringLiteral("secondFactor"), QString::number(secondFactor, 'g', 17));
    xml.writeAttribute(QStringLiteral("modeB"), QString::number(modeB));
    xml.writeEndElement();
    setup.parameters = CString(text);
    return setup;
}
