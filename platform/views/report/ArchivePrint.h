// Archive printing after a signature: the report as signed goes to the printer or the folder this
// workstation's machine settings name (Report/ArchivePrint). A value that is an absolute path of an
// existing folder gets a PDF named after the signature; any other value names a printer; none prints
// nothing.
#pragma once

#include <QString>
#include <framework/core/CString.h>

class RgRepGen;

class ArchivePrint
{
public:
    enum Status
    {
        kPrinted = 0,
        kNoPages = 1,
        kNoPrinter = 2,  // the printing system has no printer of that name
        kNotWritten = 3, // the file or print job could not be made (or the file exists already)
    };
    static constexpr const char* kSetting = "Report/ArchivePrint";

    // The printer or folder; empty when archive printing is off.
    static QString Fetch();
    // Prints the report's pages for the signature `signOffId` to `target`.
    static int PrintReport(const RgRepGen& report, const QString& target, quint32 signOffId,
                           const CString& methodName);
    // The file a folder target receives for a signature.
    static QString FileFor(const QString& folder, quint32 signOffId);
};
