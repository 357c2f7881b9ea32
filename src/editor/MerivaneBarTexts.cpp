/*
 * Supplies the shared instrument bars with this program's text ids and tool bar pictures. The
 * table is built once and handed out by reference, and it carries a pointer to the picture lookup,
 * so the bars can turn an instrument type into a picture without knowing the numbers here.
 */
#include "MerivaneBarTexts.h"

#include <resources/Resources.h>
#include <resources/merivane_ids.h>
#include <utility>

namespace {

// The tool bar's picture of each instrument type; types not listed share the generic picture.
int toolbarPicture(int type)
{
    // Several types may share a picture, as 5 and 10 share 20011, but each type stands here once.
    static constexpr std::pair<int, int> kPictures[] = {
        {1, 20015},  {32, 20015}, {2, 20009},  {3, 20016},  {4, 20020},  {5, 20011},  {10, 20011},
        {6, 20021},  {7, 20022},  {8, 20006},  {9, 20023},  {11, 20012}, {30, 20012}, {12, 20025},
        {31, 20025}, {13, 20010}, {14, 20004}, {15, 20008}, {17, 20026}, {18, 20005}, {19, 20017},
        {21, 20014}, {38, 20014}, {23, 20019}, {33, 20019}, {34, 20019}, {29, 20024}, {35, 20001},
        {36, 20018}, {37, 20002}, {39, 20029}, {40, 20030}, {42, 20031}};
    // The first match wins: type 31 gives 20025, while type 16 is not listed and falls through to
    // 20027.
    for (const auto& [known, picture] : kPictures)
        if (known == type)
            return picture;
    return 20027;
}

} // namespace

const InstrumentBarTexts& MerivaneBarTexts()
{
    // Built on the first call and kept until the program ends. The channel words are read as
    // strings at that moment, so the resources must be ready before then; the other texts stay
    // ids.
    static const InstrumentBarTexts texts{
        .enable = IDS_MV_ENABLE,
        .disable = IDS_MV_DISABLE,
        .remove = IDS_MV_DELETE,
        .add = IDS_MV_ADD,
        .instrumentList = IDS_MV_INSTRUMENT_LIST,
        .channelList = IDS_MV_CHANNEL_LIST,
        .channelsSubmenu = IDS_MV_CHANNELS,
        .treeCaption = IDS_MV_TREE_CAPTION,
        .instrumentsRoot = IDS_MV_TREE_INSTRUMENTS,
        .channelsRoot = IDS_MV_TREE_CHANNELS,
        .enabledSuffix = IDS_MV_ENABLED_SUFFIX,
        .disabledSuffix = IDS_MV_DISABLED_SUFFIX,
        .toolbarCaption = IDS_MV_TOOLBAR_CAPTION,
        .toolbarText = IDS_MV_TOOLBAR_TEXT,
        .tipPrefix = IDS_MV_TIP_PREFIX,
        .tipEnabled = IDS_MV_TIP_ENABLED,
        .tipDisabled = IDS_MV_TIP_DISABLED,
        .channelWords = {Resources::string(IDS_MV_DETECTOR_MARKER), Resources::string(IDS_MV_CHANNEL_SHORT),
                         Resources::string(IDS_MV_CHANNEL_LONG)},
        .toolbarPicture = &toolbarPicture,
    };
    return texts;
}
