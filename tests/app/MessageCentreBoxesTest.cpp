// The messages the program sends to the message centre reach the person at the workstation as message
// boxes, once each and after the sending command returns; notices and the "who works where" records
// stay in the store only.
#include "AppTestSupport.h"

#include <app/MessageCentreBoxes.h>
#include <base/data/MsgBoard.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/Resources.h>
#include <resources/import_ids.h>
#include <resources/viewas_ids.h>
#include <string>
#include <vector>

namespace {

class MessageCentreBoxesTest : public apptest::AppTest
{
protected:
    std::vector<std::string> shown;

    void SetUp() override
    {
        AppTest::SetUp();
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                shown.emplace_back(box->GetText().GetString());
                box->Answer(IDOK);
            }
        });
        LogOn();
        CreateShell();
        Deliver();
        shown.clear();
    }
};

TEST_F(MessageCentreBoxesTest, WarningsAndErrorsShowOnceEachWithTheirArgumentsAfterTheCommandReturns)
{
    MsgBoard::General(MsgBoard::Error, IDS_IMPORT_MS_NO_OPTION, {"run7.cdf"});
    MsgBoard::General(MsgBoard::Error, IDS_IMPORT_MS_NO_OPTION, {"run7.cdf"});
    MsgBoard::General(MsgBoard::Warning, IDS_DELETE_REFUSED);
    EXPECT_TRUE(shown.empty()) << "a box must not open inside the command that sent the message";
    Deliver();
    const std::string expected =
        std::string(Resources::format(IDS_IMPORT_MS_NO_OPTION, QStringLiteral("run7.cdf")).GetString());
    const std::string refused(Resources::string(IDS_DELETE_REFUSED).GetString());
    EXPECT_EQ(shown, (std::vector<std::string>{expected, refused}));
}

TEST_F(MessageCentreBoxesTest, NoticesAndAnnouncementsAreOnlyStored)
{
    MsgBoard::General(MsgBoard::Information, IDS_DELETE_REFUSED);
    MsgBoard::Specific(MsgBoard::Error, 1, IDS_DELETE_REFUSED);
    MsgBoard::General(MsgBoard::Error, 0);
    Deliver();
    EXPECT_TRUE(shown.empty());
}

} // namespace
