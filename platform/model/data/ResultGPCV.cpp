/*
 * Extends the GPC result's figures, stored body and clearing with three viscometry values, leaving
 * the distributions to ResultGPC.
 */
#include <model/data/ResultGPCV.h>

IMPLEMENT_DYNCREATE(ResultGPCV, ResultGPC)

void ResultGPCV::UpdateFigures()
{
    ResultGPC::UpdateFigures();
    setFigure(kFigureIntrinsicViscosity, intrinsicViscosity);
    setFigure(kFigureMhK, markHouwinkK);
    setFigure(kFigureMhAlpha, markHouwinkAlpha);
}

// ResultGPC::storeContent calls this after the distributions; readMore must take the three doubles
// in this same order.
void ResultGPCV::writeMore(QDataStream& out) const
{
    out << intrinsicViscosity << markHouwinkK << markHouwinkAlpha;
}

void ResultGPCV::readMore(QDataStream& in)
{
    in >> intrinsicViscosity >> markHouwinkK >> markHouwinkAlpha;
}

void ResultGPCV::clearCalculated()
{
    ResultGPC::clearCalculated();
    intrinsicViscosity = markHouwinkK = markHouwinkAlpha = 0.0;
}
