// How the instrument bars read a channel number from a channel's label, and how plug-in instruments of
// one type are numbered.
#include <editor/StandaloneEditorView.h>
#include <gtest/gtest.h>
#include <methods/editor/ChannelIndex.h>

namespace {

const ChannelLabelWords kWords{"RQL", "Ch", "Channel"};

TEST(ChannelLabelTest, TheBarsReadTheChannelNumberFromTheLabel)
{
    struct Case
    {
        const char* label;
        int tree;
        int toolbar;
    };
    for (const Case& c : {Case{"Channel 3", 2, 2}, Case{"Ch1", 0, 0}, Case{"Ch12", 11, 11},
                          Case{"RQL SIM-4", 3, 0}, Case{"RQL", 0, 0}, Case{"RQL SIM-", 0, 0}, Case{"UV", 0, 0},
                          Case{"Ch", 0, 0}, Case{"Channel", 0, 0}, Case{"", 0, 0}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(ParseChannelIndex(c.label, kWords), c.tree);
        EXPECT_EQ(ParseToolbarChannelIndex(c.label, kWords), c.toolbar);
    }
}

TEST(ChannelLabelTest, PlugInInstrumentsOfATypeAreNumberedOnFromTheHighestShown)
{
    struct Case
    {
        std::vector<CString> present;
        const char* expected;
    };
    for (const Case& c : {Case{{}, "TestPanel"}, Case{{"TestPanel"}, "TestPanel-2"},
                          Case{{"TestPanel", "TestPanel-2"}, "TestPanel-3"}, Case{{"TestPanel-2"}, "TestPanel-3"},
                          Case{{"TestPanel-5", "TestPanel"}, "TestPanel-7"}}) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ComInstrumentName("TestPanel", c.present), CString(c.expected));
    }
    // A hyphen of the type's own name is not a number.
    EXPECT_EQ(ComInstrumentName("UV-Vis", {"UV-Vis"}), CString("UV-Vis-2"));
}

} // namespace
