// The outside mass-spectral library: a library file in the MSP layout that the machine settings name
// (Libraries/OutsideMsFile), read whole when it is opened and never changed. Its compounds may name
// structure files beside it. Without the setting there is no outside library.
#pragma once

#include <QString>
#include <base/data/Molecule2D.h>
#include <framework/core/CString.h>
#include <memory>
#include <model/data/Library.h>

class OutsideLibrary
{
public:
    static constexpr const char* kSettingKey = "Libraries/OutsideMsFile";
    // The outside library's id: one the project's database never gives, so hits name it unmistakably.
    static constexpr quint32 kId = 0xFFFFFFF0u;

    // The file the machine settings name; empty without the setting.
    static QString Path();
    // The name the library lists show: the file's name without its suffix; empty without the setting.
    static CString Name();
    // The library with its spectra (mass spectra named as the records, entries numbered from 1), of the
    // outside kind; `skipped` counts the damaged records left out. The reader's status (XFER_...) when
    // the file is refused; XFER_NOT_FOUND without the setting.
    static int Read(std::unique_ptr<Library>& out, int& skipped);
    // Reads the library at `path` (as Read does for the setting's file).
    static int ReadFile(const QString& path, std::unique_ptr<Library>& out, int& skipped);
    // The structure of an entry of an outside library; XFER_NOT_FOUND when the entry names none.
    static int ReadStructure(const Library& library, quint32 entryId, Molecule2D& out);
};
