/*
 * Sets up a PDF writer or a system printer from a page setup, binds the device context to it and
 * decides whether the output is kept. PDF data goes through a QSaveFile, which puts the target
 * file in place only on commit, in Finish. Teardown runs from the context to the writer to the
 * file, since each uses the next.
 */
#include <QtCore/QSaveFile>
#include <QtGui/QPageLayout>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <framework/ui/drawing/CPrinterDevice.h>

struct CPrinterDevice::Impl
{
    // Declared before pdf so that it is destroyed after the writer that refers to it.
    std::unique_ptr<QSaveFile> file;
    std::unique_ptr<QPdfWriter> pdf;
    std::unique_ptr<QPrinter> printer;
};

CPrinterDevice::CPrinterDevice() : m_impl(std::make_unique<Impl>()) {}

CPrinterDevice::~CPrinterDevice()
{
    m_dc.DeleteDC();
    // Reached with a file still held when Finish never committed, so an abandoned document leaves
    // no PDF behind.
    if (m_impl->file)
        m_impl->file->cancelWriting();
}

std::unique_ptr<CPrinterDevice> CPrinterDevice::CreatePdf(const CString& path, const CPageSetup& setup,
                                                          const CString& title)
{
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<CPrinterDevice> device(new CPrinterDevice());
    Impl& im = *device->m_impl;
    im.file = std::make_unique<QSaveFile>(path.toQString());
    if (!im.file->open(QIODevice::WriteOnly))
        return nullptr;
    im.pdf = std::make_unique<QPdfWriter>(im.file.get());
    im.pdf->setResolution(setup.m_nResolution > 0 ? setup.m_nResolution : 600);
    im.pdf->setPageLayout(setup.ToPageLayout());
    im.pdf->setTitle(title.toQString());
    im.pdf->setCreator(QStringLiteral("Kestrawn"));
    if (!device->m_dc.CreateForDevice(im.pdf.get()))
        return nullptr;
    return device;
}

std::unique_ptr<CPrinterDevice> CPrinterDevice::CreatePrinter(const CPageSetup& setup, const CString& title)
{
    const QPrinterInfo info = setup.m_strPrinterName.IsEmpty()
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(setup.m_strPrinterName.toQString());
    if (info.isNull())
        return nullptr;
    std::unique_ptr<CPrinterDevice> device(new CPrinterDevice());
    Impl& im = *device->m_impl;
    im.printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    im.printer->setResolution(setup.m_nResolution > 0 ? setup.m_nResolution : 600);
    im.printer->setPageLayout(setup.ToPageLayout());
    // A copy count of zero or less prints one copy.
    im.printer->setCopyCount(std::max(1, setup.m_nCopies));
    im.printer->setDocName(title.toQString());
    if (!device->m_dc.CreateForDevice(im.printer.get()))
        return nullptr;
    return device;
}

std::vector<CString> CPrinterDevice::PrinterNames()
{
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    std::vector<CString> names;
    if (!defaultName.isEmpty())
        names.emplace_back(defaultName);
    // The default printer is already in front and is skipped here, so it is listed once: with B as
    // default, A, B, C becomes B, A, C.
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        if (name != defaultName)
            names.emplace_back(name);
    }
    return names;
}

bool CPrinterDevice::Finish(bool ok)
{
    m_dc.DeleteDC();
    // A system printer has no file to keep or discard, so the caller's result is passed back.
    if (!m_impl->file)
        return ok;
    // The writer must be gone before the file it writes to is committed and destroyed.
    m_impl->pdf.reset();
    if (!ok) {
        m_impl->file->cancelWriting();
        return false;
    }
    const bool committed = m_impl->file->commit();
    m_impl->file.reset();
    return committed;
}
