#include <model/data/Calib.h>

CString Calib::GetChannelToUse(const CString& chromChannel) const
{
    CString own = channel, other = chromChannel;
    own.Trim();
    other.Trim();
    return own == other ? channel : chromChannel;
}
