// A GUI test on the manual framework clock with an application object; the modal hook answers message
// boxes with OK (keeping their texts) and hands other modal windows to the test's script.
#pragma once

#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace uitest {

class BaseUiTest
{
protected:
    void setUpUi(std::unique_ptr<CWinApp> application = nullptr);
    void tearDownUi();
    void script(std::function<void(CWnd&)> script);
    // Presses a dialog's button as a click does.
    static void press(CWnd& dialog, int id);

    std::unique_ptr<CWinApp> app;
    std::vector<std::string> boxes;
};

} // namespace uitest
