// The channel whose calibration quantitates a chromatogram: the calibration's own when the names agree
// but for blanks around them, else the chromatogram's.
#include <gtest/gtest.h>
#include <model/data/Calib.h>
#include <model/data/CalibChannel.h>

namespace {

TEST(CalibChannelToUse, TheCalibrationsOwnChannelUnlessTheChromatogramsIsAnother)
{
    const struct
    {
        const char* calibration;
        const char* chromatogram;
        const char* used;
    } cases[] = {{"UV1", "UV1", "UV1"}, {"UV1", " UV1 ", "UV1"}, {"UV1 ", "UV1", "UV1 "},
                 {"UV1", "UV2", "UV2"}, {"UV1", "uv1", "uv1"},   {"", "UV1", "UV1"}};
    for (const auto& c : cases) {
        Calib calib;
        calib.channel = c.calibration;
        EXPECT_EQ(GetChannelToUse(calib, c.chromatogram), CString(c.used))
            << '"' << c.calibration << "\" / \"" << c.chromatogram << '"';
    }
}

} // namespace
