// The method set follows a processing method that goes by a new name: the current channel's line at once,
// the other lines that named the former name after the user agrees, and the set's own method name.
#include "AddProcNameMS.h"
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/ProjectContext.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CWinApp.h>
#include <resources/common_ids.h>
#include <model/data/ChromDB.h>

namespace {

constexpr int kMethodSetNamesPrivilege = 39;

// This right only decides whether a changed default name marks the set modified; the names
// themselves follow without it.
bool methodSetNamesPrivilege()
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(kMethodSetNamesPrivilege);
}

} // namespace

// Say "A" becomes "B" and the current channel's line names "C": that line takes "B" without a
// question, while other lines naming "A" go through followMethodSetLines. Loaded results, an
// unchanged or empty new name, or no method set end the call before anything changes.
void ReviewDoc::UpdateMethodSetNames(const CString& newName, const CString& oldName, bool otherChannel)
{
    if (m_eLoadedClass == kLoadedResults || m_eLoadedClass == kLoadedResultSets)
        return;
    if (m_eLoadedClass == kLoadedChroms && !CanProcessCurrent() &&
        (m_pCurrentEntry == nullptr || m_pCurrentEntry->m_pChrom == nullptr))
        return;
    if (newName == oldName || newName.IsEmpty() || !m_pMethSet)
        return;
    CWaitCursor wait;
    ViewsAgree(reviewhint::kQueryBeforeProcessing);
    MethSet& set = *m_pMethSet;
    const ChromDB* chrom = m_pCurrentEntry != nullptr ? m_pCurrentEntry->m_pChromDB : nullptr;
    // The calibration belongs to another channel, so the current channel's line is not touched;
    // only the default name changes, and the modified flag is kept as it was.
    if (chrom != nullptr && otherChannel) {
        if (set.defaultProcMethName != newName) {
            const int modified = m_bMethSetModified;
            set.defaultProcMethName = newName;
            UpdateAllViews(nullptr, reviewhint::kMethodSetNamesChanged);
            m_bMethSetModified = modified;
            return;
        }
    } else if (chrom != nullptr) {
        for (MethSetLine& line : set.lines) {
            if (!LineMatchesChannel(chrom->channel, line, set))
                continue;
            if (line.procMethName != newName) {
                line.procMethName = newName;
                UpdateAllViews(nullptr, reviewhint::kMethodSetLineRenamed, &line);
                // An untitled name is no reason to offer the set for saving, as SaveMethodSet
                // would refuse it.
                if (CanProcessCurrent() && !IsUntitledMethodName(newName))
                    m_bMethSetModified = 1;
                if (m_pModFlags != nullptr)
                    m_pModFlags->m_nKind = PMModFlags::kCached;
            }
            // Only the first line matching the channel is considered, even when it already has the
            // new name.
            break;
        }
        // Runs after the current line was renamed, so that line no longer matches oldName and
        // raises no question.
        if (!oldName.IsEmpty())
            followMethodSetLines(newName, oldName);
    }
    if (set.defaultProcMethName != newName) {
        const int modified = m_bMethSetModified;
        set.defaultProcMethName = newName;
        UpdateAllViews(nullptr, reviewhint::kMethodSetNamesChanged);
        m_bMethSetModified = modified;
        // A changed default name counts as a change to save only when the set has no lines, where
        // that name is all it has to suggest a method, and the user may save the set.
        if (CanProcessCurrent() && !IsUntitledMethodName(newName) && set.HasNoLines() &&
            methodSetNamesPrivilege())
            m_bMethSetModified = 1;
    }
}

// The user is asked at most once, at the first line that matches. With lines "A", "C", "A" and old
// name "A", one OK renames the first and third; with no match no dialog appears. Lines with an
// untitled old name follow without asking.
void ReviewDoc::followMethodSetLines(const CString& newName, const CString& oldName)
{
    const bool ask = !IsUntitledMethodName(oldName);
    bool asked = false;
    bool follow = !ask;
    for (MethSetLine& line : m_pMethSet->lines) {
        if (line.procMethName != oldName)
            continue;
        if (ask && !asked) {
            asked = true;
            follow = AddProcNameMS().DoModal() == IDOK;
            CWinApp::DoWaitCursorStatic(0);
        }
        // A refusal comes at the first match, before any line was changed, so leaving here keeps
        // all of them.
        if (!follow)
            return;
        line.procMethName = newName;
        UpdateAllViews(nullptr, reviewhint::kMethodSetLineRenamed, &line);
        // The set in memory now differs from the stored one: it is offered for saving.
        m_bMethSetModified = 1;
    }
}
