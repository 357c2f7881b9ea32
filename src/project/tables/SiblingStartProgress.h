// The working window of a sibling program that has to be started: it appears only when the running-object
// table starts the program, not when the program already runs, and goes with this object.
#pragma once

#include <dialogs/OleProgress.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <memory>
#include <resources/Resources.h>
#include <resources/handoff_ids.h>

class SiblingStartProgress : public automation::ConnectProgress
{
public:
    // `shownName` completes "Starting %1...".
    explicit SiblingStartProgress(CString shownName) : m_shownName(std::move(shownName)) {}
    void Starting(const CString&) override
    {
        m_progress = std::make_unique<OleProgress>(IDS_HANDOFF_STARTING);
        m_progress->SetText(Resources::format(IDS_HANDOFF_STARTING, m_shownName));
    }

private:
    CString m_shownName;
    std::unique_ptr<OleProgress> m_progress;
};
