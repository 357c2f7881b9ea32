// The text of a PDF file through pdftotext; no value when the tool is missing (a failure under CI).
#pragma once

#include <QtCore/QString>
#include <optional>

namespace drawtest {
std::optional<QString> pdfText(const QString& path);
}
