// The acquisition codes a user meets in a message are explained in words; the others show their number.
#include <dialogs/AcqCodeText.h>
#include <gtest/gtest.h>
#include <model/data/acquisition/AcqStatus.h>

namespace {

TEST(AcqCodeText, TheCodesOfRefusalsAndOutagesHaveTextsOfTheirOwn)
{
    for (int code = ACQ_BUSY; code <= ACQ_USER_REFUSED; ++code) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(AcqCodeText(code).IsEmpty());
    }
    for (int code : {int(ACQ_FAILED), int(ACQ_DATABASE_UNREACHABLE), int(ACQ_SIGNATURE_NOT_STORED)}) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(AcqCodeText(code).IsEmpty());
    }
    EXPECT_NE(AcqCodeText(ACQ_NO_PROJECT), AcqCodeText(ACQ_STORE_PENDING));
    for (int code : {int(ACQ_OK), int(ACQ_NO_SYSTEM), ACQ_USER_REFUSED + 1}) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(AcqCodeText(code).IsEmpty());
    }
}

} // namespace
