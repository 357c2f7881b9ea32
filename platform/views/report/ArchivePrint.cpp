/*
 * Sends a report's finished pages to an archive target and returns a Status code. A report without
 * pages is refused first; then a target that is the absolute path of an existing folder gets a PDF
 * named through FileFor, and anything else is opened as a printer and played to it page by page.
 */
#include "ArchivePrint.h"

#include "RgRepGen.h"

#include <QDir>
#include <QFileInfo>
#include <base/data/Environment.h>
#include <framework/ui/drawing/CPrinterDevice.h>

QString ArchivePrint::Fetch()
{
    return Environment::MachineValue(QString::fromLatin1(kSetting)).toString().trimmed();
}

QString ArchivePrint::FileFor(const QString& folder, quint32 signOffId)
{
    return QDir(folder).filePath(QStringLiteral("signoff-%1.pdf").arg(signOffId));
}

int ArchivePrint::PrintReport(const RgRepGen& report, const QString& target, quint32 signOffId,
                              const CString& methodName)
{
    if (report.NumPages() == 0)
        return kNoPages;
    const QFileInfo folder(target);
    // A relative name counts as a printer, even where a folder of that name exists.
    if (folder.isAbsolute() && folder.isDir()) {
        // An archived copy is never replaced.
        const QString path = FileFor(target, signOffId);
        if (QFileInfo::exists(path))
            return kNotWritten;
        return report.SendToFile(CString(path), RgRepGen::kPdf) ? kPrinted : kNotWritten;
    }
    CPageSetup setup;
    setup.m_strPrinterName = CString(target);
    std::unique_ptr<CPrinterDevice> printer = CPrinterDevice::CreatePrinter(setup, methodName);
    if (!printer)
        return kNoPrinter;
    CDC* dc = printer->GetDC();
    bool ok = dc->StartDoc(methodName.IsEmpty() ? "Report" : methodName.GetString()) > 0;
    const CRect area(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    for (int i = 0; ok && i < report.NumPages(); ++i) {
        ok = dc->StartPage() > 0;
        if (ok)
            PlayEnhMetaFile(dc, report.GetPage(i), &area);
        ok = ok && dc->EndPage() > 0;
    }
    // EndDoc stands first so that it runs even after a failed page; the earlier failure still
    // decides the result.
    ok = dc->EndDoc() > 0 && ok;
    return printer->Finish(ok) && ok ? kPrinted : kNotWritten;
}
