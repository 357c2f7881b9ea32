// An application object on the manual framework clock, and the message boxes the tests met.
#pragma once

#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace dlgtest {

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Installs a hook that answers message boxes with OK (recording their texts) and hands every
    // other modal window to script.
    void script(std::function<void(CWnd&)> script);

    CWinApp* app = nullptr;
    std::vector<std::string> boxes;
};

// Sends a key press to a widget the way the user's keyboard does.
void pressKey(CWnd& wnd, int qtKey);

} // namespace dlgtest
