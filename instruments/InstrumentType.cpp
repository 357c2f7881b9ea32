/*
 * Checks an injection volume against its type's range and step, and turns a tube number into its
 * rack position.
 */
#include "InstrumentType.h"

#include <cmath>

bool InstrumentType::IsVolumeValid(double microlitres) const
{
    if (!CanInject() || !std::isfinite(microlitres))
        return false;
    if (microlitres < injector.minVolume || microlitres > injector.maxVolume)
        return false;
    // Without a step, the range alone decides.
    if (injector.step <= 0.0)
        return true;
    // Volumes are typed in decimal; compare with a tolerance far below the step.
    const double steps = (microlitres - injector.minVolume) / injector.step;
    return std::fabs(steps - std::round(steps)) < 1e-6;
}

QString CollectorRack::Position(int tube) const
{
    if (columns <= 0 || tube < 1 || tube > Tubes())
        return {};
    // With 12 columns, tube 14 gives row 1 and "B2".
    const int row = (tube - 1) / columns;
    return QChar(u'A' + row) + QString::number((tube - 1) % columns + 1);
}
