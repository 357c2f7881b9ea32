// The import of interchange files into the current project: a file dialog that chooses one or more
// files and then imports them by the kind of the first one's extension, each kind by its own importer
// only. The injections imported open as a new sample set (sample sets, for multi-chromatogram files)
// through the opener the owning table gives; nothing imported is said.
#pragma once

#include <base/data/Ids.h>
#include <dialogs/MFileDialog.h>
#include <functional>
#include <vector>

class ImportData : public MFileDialog
{
public:
    // The sample-table modes the imported objects open in.
    static constexpr int kModeImportedSampleSets = 3;
    static constexpr int kModeImportedInjections = 4;
    // Opens imported ids in the sample table: (ids, mode, object kind 11 injections or 12 sample sets).
    using Opener = std::function<void(const Ids& ids, int mode, int kind)>;

    ImportData(UINT titleId, const char* filter, Opener opener, CWnd* parent = nullptr);

    // Every chosen path in the dialog's order, and the extension of the first ("" without any).
    void GetSelectedFiles(std::vector<CString>& paths, CString& extension) const;
    // Imports `paths` by the kind of `extension`; the injections imported end in GetImportedIds.
    void ImportFiles(const std::vector<CString>& paths, const CString& extension);
    const Ids& GetImportedIds() const { return m_ids; }

private:
    // Stores an instrument method when the project has none, so that the new sample set can name one.
    static void EnsureInstrumentMethod();
    void OpenImportedAsSampleSet(const Ids& ids, int kind) const;
    void ImportMultiChromatogramFiles(const std::vector<CString>& paths);

    Ids m_ids;
    Opener m_opener;
};
