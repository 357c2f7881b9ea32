/*
 * Converts between a setup's parameter text and the light-scattering settings, with one child
 * element for each calibration channel. From takes the root's attributes first and then walks the
 * children, since the XML reader only moves forward. ToSetup writes the same names back and fills
 * the setup's channel list from the same channels. An angle that is not known is NaN in memory and
 * a missing attribute in the text.
 */
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <model/data/InstSetupLS.h>

bool LSCalibChannel::IsValidGeoAngle() const
{
    // NaN, which From stores for an unknown angle, fails here. 90 passes; 0 and 180 do not.
    return std::isfinite(angle) && angle > 0.0 && angle < 180.0;
}

std::optional<InstSetupLS> InstSetupLS::From(const InstSetup& setup)
{
    if (setup.GetType() != kType)
        return std::nullopt;
    QXmlStreamReader xml(setup.parameters.toQString());
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("LightScattering"))
        return std::nullopt;
    const QXmlStreamAttributes a = xml.attributes();
    // The wavelength keeps its default of 658 when neither attribute below is present.
    InstSetupLS ls;
    ls.detectorName = CString(a.value(QLatin1String("detector")).toString());
    ls.concentrationChannel = CString(a.value(QLatin1String("concentrationChannel")).toString());
    ls.modeA = a.value(QLatin1String("modeA")).toInt();
    ls.timeOffset = a.value(QLatin1String("timeOffset")).toDouble();
    // The laser's wavelength; "wavelength" in setups written before it was told apart from the tunable
    // wavelength of an absorbance detector, which instruments act on.
    if (a.hasAttribute(QLatin1String("laserWavelength")))
        ls.wavelengthNm = a.value(QLatin1String("laserWavelength")).toDouble();
    else if (a.hasAttribute(QLatin1String("wavelength")))
        ls.wavelengthNm = a.value(QLatin1String("wavelength")).toDouble();
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Channel")) {
            bool known = false;
            const double angle = xml.attributes().value(QLatin1String("angle")).toDouble(&known);
            ls.calibChannels.push_back({CString(xml.attributes().value(QLatin1String("name")).toString()),
                                        known ? angle : std::nan("")});
        }
        // Moves to the end of this child, so that the next call finds its sibling. Without it the
        // loop would meet the closing tag of the first Channel and stop there. It also passes over
        // elements of other names.
        xml.skipCurrentElement();
    }
    // The loop ends in the same way at the closing root tag and at broken XML. Only this test
    // tells them apart, so a text cut off after two channels is refused, not read as two channels.
    if (xml.hasError())
        return std::nullopt;
    return ls;
}

InstSetup InstSetupLS::ToSetup() const
{
    InstSetup setup(kType);
    QString text;
    QXmlStreamWriter xml(&text);
    xml.writeStartElement(QStringLiteral("LightScattering"));
    xml.writeAttribute(QStringLiteral("detector"), detectorName.toQString());
    xml.writeAttribute(QStringLiteral("concentrationChannel"), concentrationChannel.toQString());
    xml.writeAttribute(QStringLiteral("modeA"), QString::number(modeA));
    xml.writeAttribute(QStringLiteral("timeOffset"), QString::number(timeOffset, 'g', 17));
    xml.writeAttribute(QStringLiteral("laserWavelength"), QString::number(wavelengthNm, 'g', 17));
    for (const LSCalibChannel& channel : calibChannels) {
        // Filling both lists in one loop keeps the setup's channels in the order of the Channel
        // elements.
        setup.channels.push_back(channel.name);
        xml.writeStartElement(QStringLiteral("Channel"));
        xml.writeAttribute(QStringLiteral("name"), channel.name.toQString());
        // Leaving the attribute out lets From restore the NaN.
        if (std::isfinite(channel.angle))
            xml.writeAttribute(QStringLiteral("angle"), QString::number(channel.angle, 'g', 17));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    setup.parameters = CString(text);
    return setup;
}
