// Stores pasted, dropped or copied archive files into target projects: for each target the files in
// order, each skipped when it would go back into the project it came from (told on the message centre),
// its methods and view filters chosen, its custom fields checked, and stored in one transaction. After a
// move, the archive files this program wrote into its own private folder are deleted; files the person
// dragged from a folder of their own are never deleted.
#pragma once

#include <QString>
#include <functional>
#include <interchange/ArchiveCollection.h>
#include <vector>

class ArchivePaste
{
public:
    struct File
    {
        CString path;
        CString origin; // "node$project", "node" or empty (ArchiveFileName::Origin)
    };
    // The drop effect or paste mode: a move (2) deletes this program's archives once handled.
    static constexpr int kMove = 2;

    // Makes the target project's session current; false when the target refuses (the caller has said why).
    std::function<bool(const CString& target)> enterTarget;
    // Back to the project the window works in.
    std::function<void()> leaveTarget;
    // Chooses the archive's methods and view filters for the current target; false stops the paste.
    std::function<bool(ArchiveCollection& archive)> chooseNames;
    // The custom-field check; false stops the paste.
    std::function<bool(ArchiveCollection& archive)> checkCustomFields;
    // A warning about a file: `okCancel` asks whether to go on (answer true), else it only tells.
    std::function<bool(int messageId, const CString& path, bool okCancel)> warn;
    // Whether the person cancelled the progress.
    std::function<bool()> cancelled = [] { return false; };
    // A new target: the answers given for the last one are forgotten.
    std::function<void()> startTarget = [] {};

    CString serviceNode; // the connection's node, for the own-project test
    bool deepCopy = false;
    int mode = 1;

    // Stores every file into every target. Answers whether the last stored archive was a sample set.
    bool Run(const std::vector<File>& files, const std::vector<CString>& targets);
    // Deletes a handled archive after a move, when it is one of this program's own.
    void DeleteAfterMove(const CString& path) const;

private:
    enum class Outcome
    {
        Next,
        Stop
    };
    Outcome storeFile(const File& file, const CString& target, bool& firstStore, bool more);
    bool m_lastWasSampleSet = false;
};
