/*
 * Carries the shared steps of the GUI tests: setUpUi comes first, script replaces the modal hook
 * for the windows that follow, and tearDownUi removes it, since the hook captures the fixture.
 */
#include "BaseUiTest.h"

#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/Messages.h>
#include <resources/common_ids.h>

namespace uitest {

void BaseUiTest::setUpUi(std::unique_ptr<CWinApp> application)
{
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    app = application ? std::move(application) : std::make_unique<CWinApp>("KestrawnBaseUiTests");
    AfxSetModalHook({});
}

void BaseUiTest::tearDownUi()
{
    AfxSetModalHook({});
    // Posted work is delivered while the application object still exists; once app is reset it
    // would run without one.
    FrameworkClock::instance().deliverPosted();
    app.reset();
    kw::ui::MessageQueue::instance().resetQuit();
}

void BaseUiTest::script(std::function<void(CWnd&)> script)
{
    AfxSetModalHook([this, script = std::move(script)](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            boxes.push_back(box->GetText().str());
            box->Answer(IDOK);
            return;
        }
        script(modal);
    });
}

void BaseUiTest::press(CWnd& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

} // namespace uitest
