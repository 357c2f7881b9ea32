// Files a program printed: waiting until the print job has written one, and reading a PDF's text back.
#pragma once

#include <QString>
#include <optional>

namespace person {

// The text of a PDF file as pdftotext reads it (pages split by form feeds), or nothing when it cannot be
// read.
std::optional<QString> pdfText(const QString& path);
// Waits until the file exists and stops growing: the print job writes it page by page.
bool waitForWrittenFile(const QString& path);

} // namespace person
