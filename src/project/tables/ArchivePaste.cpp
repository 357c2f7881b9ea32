/*
 * Runs a nested loop, targets outside and files inside, and hands each archive through reading,
 * the custom-field check and the choice of names before it is stored. Dialogs, session changes and
 * warnings come in as callbacks, and enterTarget, leaveTarget, chooseNames, checkCustomFields and
 * warn have no default, so they must be set before Run. A Stop from one file ends the loops for
 * the remaining targets as well.
 */
#include "ArchivePaste.h"

#include "ArchiveFileName.h"
#include "ArchiveRender.h"

#include <base/data/MsgBoard.h>
#include <resources/copypaste_ids.h>

namespace {

constexpr int kPasteSeverity = 3;

} // namespace

void ArchivePaste::DeleteAfterMove(const CString& path) const
{
    // Only what this program wrote goes: a file dragged in from elsewhere stays whatever happened.
    if (mode == kMove)
        ArchiveRender::Delete({{path}, {}});
}

bool ArchivePaste::Run(const std::vector<File>& files, const std::vector<CString>& targets)
{
    m_lastWasSampleSet = false;
    // One flag serves all targets: it stays true until a store succeeds, then false for the rest
    // of the run.
    bool firstStore = true;
    bool stopped = false;
    for (const CString& target : targets) {
        if (stopped || cancelled())
            break;
        startTarget();
        if (!enterTarget(target))
            continue;
        for (size_t i = 0; i < files.size() && !stopped && !cancelled(); ++i)
            stopped = storeFile(files[i], target, firstStore, i + 1 < files.size()) == Outcome::Stop;
        // Reached after a stop or a cancel too, so a target that was entered is also left.
        leaveTarget();
    }
    // Deleting waits until the target loop is over, because every target reads the same files. It
    // also happens after a stop or a cancel.
    for (const File& file : files)
        DeleteAfterMove(file.path);
    return m_lastWasSampleSet;
}

ArchivePaste::Outcome ArchivePaste::storeFile(const File& file, const CString& target, bool& firstStore,
                                              bool more)
{
    if (ArchiveFileName::IsOwnProject(file.origin, target, serviceNode)) {
        MsgBoard::Specific(kPasteSeverity, 0, IDS_COPY_INTO_OWN_PROJECT, {file.origin});
        return Outcome::Next;
    }
    ArchiveCollection archive;
    deepCopy ? archive.SetDeepCopyFlag() : archive.ResetDeepCopyFlag();
    if (archive.OpenForRead(file.path) != 0) {
        warn(IDS_COPY_ARCHIVE_FAILED, file.path, false);
        return Outcome::Stop;
    }
    if (archive.ReadObjectsFromArchive() != 0)
        return warn(IDS_COPY_ARCHIVE_FAILED, file.path, true) ? Outcome::Next : Outcome::Stop;
    if (cancelled() || !checkCustomFields(archive) || !chooseNames(archive))
        return Outcome::Stop;
    // The person is asked only while more files remain for this target. A failure of the last one
    // gives Next, so later targets still get their turn.
    if (archive.StoreObjectsInDatabase(firstStore, false) != 0)
        return !more || warn(IDS_COPY_STORE_FAILED_GO_ON, file.path, true) ? Outcome::Next : Outcome::Stop;
    firstStore = false;
    m_lastWasSampleSet = archive.ObjectKind() == DbClassSampleSet;
    return Outcome::Next;
}
