// A vial's known amounts: stored by component name, read back in name order, replaced as a whole, and
// kept apart from other vials'.
#include "ModelTestDatabase.h"

#include <model/data/VialAmounts.h>

namespace {

class VialAmountsTest : public ModelDbTest
{
};

TEST_P(VialAmountsTest, StoringReplacesTheVialsAmountsAndLeavesOtherVialsAlone)
{
    ASSERT_EQ(VialAmounts::Store(41, {{"Caffeine", 2.5}, {"Benzoate", 0.75}}), 0);
    ASSERT_EQ(VialAmounts::Store(42, {{"Caffeine", 9.0}}), 0);

    VialAmounts::Amounts read;
    ASSERT_EQ(VialAmounts::Fetch(41, read), 0);
    EXPECT_EQ(read, (VialAmounts::Amounts{{"Benzoate", 0.75}, {"Caffeine", 2.5}}));

    ASSERT_EQ(VialAmounts::Store(41, {{"Caffeine", 3.0}}), 0);
    ASSERT_EQ(VialAmounts::Fetch(41, read), 0);
    EXPECT_EQ(read, (VialAmounts::Amounts{{"Caffeine", 3.0}}));
    ASSERT_EQ(VialAmounts::Fetch(42, read), 0);
    EXPECT_EQ(read, (VialAmounts::Amounts{{"Caffeine", 9.0}}));
    ASSERT_EQ(VialAmounts::Fetch(43, read), 0);
    EXPECT_TRUE(read.empty());
}

TEST_P(VialAmountsTest, ARefusedStoreKeepsTheAmountsStoredBefore)
{
    ASSERT_EQ(VialAmounts::Store(41, {{"Caffeine", 2.5}}), 0);
    // The same name twice breaks the key: nothing of the new list is kept.
    EXPECT_NE(VialAmounts::Store(41, {{"Benzoate", 1.0}, {"Benzoate", 2.0}}), 0);
    VialAmounts::Amounts read;
    ASSERT_EQ(VialAmounts::Fetch(41, read), 0);
    EXPECT_EQ(read, (VialAmounts::Amounts{{"Caffeine", 2.5}}));
}

KW_MODEL_BACKENDS(VialAmountsTest);

} // namespace
