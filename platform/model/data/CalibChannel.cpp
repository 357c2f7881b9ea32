/*
 * Compares trimmed copies of both names but returns the chosen name with its blanks untouched.
 */
#include <model/data/Calib.h>
#include <model/data/CalibChannel.h>

CString GetChannelToUse(const Calib& calib, const CString& chromChannel)
{
    CString own = calib.channel, other = chromChannel;
    own.Trim();
    other.Trim();
    return own == other ? calib.channel : chromChannel;
}
