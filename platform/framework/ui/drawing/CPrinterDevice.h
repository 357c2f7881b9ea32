// A printer for one document: a PDF file or a system printer set up from a CPageSetup, with the
// device context that pages are drawn on (StartDoc … EndDoc through the context).
#pragma once

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPageSetup.h>
#include <memory>
#include <vector>

class CPrinterDevice
{
public:
    ~CPrinterDevice();

    // Pages go to a PDF file that appears only when Finish(true) is called after EndDoc.
    static std::unique_ptr<CPrinterDevice> CreatePdf(const CString& path, const CPageSetup& setup,
                                                     const CString& title = CString());
    // Pages go to the named printer of the setup (the default printer when empty); null when the
    // printing system has no such printer.
    static std::unique_ptr<CPrinterDevice> CreatePrinter(const CPageSetup& setup,
                                                         const CString& title = CString());

    // The printing system's printers by name, its default printer first; empty when it has none.
    static std::vector<CString> PrinterNames();

    CDC* GetDC() { return &m_dc; }
    // Completes the output: keeps the file when ok, discards it otherwise. False when it cannot be kept.
    bool Finish(bool ok);

private:
    CPrinterDevice();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    CDC m_dc;
};
