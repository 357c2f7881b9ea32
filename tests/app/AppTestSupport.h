// The Kestrawn application object on the manual framework clock, logged on to a fresh SQLite laboratory
// database as the chemist of its demonstration project, with the main frame and the twelve templates.
#pragma once

#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWnd.h>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

class CDrummelinDoc;
class ExtractFrame;

namespace apptest {

// Notes whether a command's update handler enabled it.
class EnableProbe : public CCmdUI
{
public:
    void Enable(BOOL bOn) override { enabled = bOn; }
    BOOL enabled = -1;
};

class AppTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Logs on as the demonstration project's chemist and makes the context current.
    void LogOn();
    // Logs on to the demonstration project as another user of the database.
    void LogOnAs(const char* user, const char* password);
    // The main frame (shown) and the templates, as a normal start makes them.
    void CreateShell();
    // A run-samples document in its template, with or without a connected system; no window.
    CDrummelinDoc* AddRunSamplesDocument(bool withSystem);
    // Logged on as the chemist, the shell made, a run-samples document with its system and the review
    // document open, posted messages delivered; the run-samples document into `run` when asked.
    void StartWithReview(CDrummelinDoc** run = nullptr);
    // Logged on as the chemist with these options of the demonstration project on or off, the shell made
    // and review opened: its window, with its panes, into `review`.
    void OpenReviewWithOptions(std::initializer_list<std::pair<int, bool>> options, ExtractFrame** review);
    // Delivers posted messages.
    static void Deliver();
    // Whether the main frame's update handlers enable the command now.
    bool CommandEnabled(UINT command);
    // Counts audit records of the action in the project's trail and the shared one.
    int AuditCount(int action);

    TolvaneApp* app = nullptr;
    MDIFrameWnd* frame = nullptr;
    CWnd::Guard frameGuard;
    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
};

} // namespace apptest
