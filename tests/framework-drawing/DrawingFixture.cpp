/*
 * Builds the blank images that drawing tests paint on, reads and compares their pixels, and gets
 * the text of a PDF by running pdftotext. Pixels come back as COLORREF, so tests can compare them
 * with RGB values directly.
 */
#include "DrawingFixture.h"

#include <cmath>

namespace drawtest {

QImage whiteImage(int width, int height, int dpi)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per inch become dots per metre: 96 / 0.0254 = 3779.5, rounded to 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

COLORREF pixel(const QImage& image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The masks drop the unused top byte of RGB32. The loop runs over the size of a, so b must be at
// least as large.
int differingPixels(const QImage& a, const QImage& b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                ++n;
    return n;
}

} // namespace drawtest

#include "../support/TestEnvironment.h"
#include "PdfText.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <gtest/gtest.h>

namespace drawtest {

std::optional<QString> pdfText(const QString& path)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        EXPECT_FALSE(kwtest::servicesRequired()) << "pdftotext (poppler-utils) is required under CI";
        return std::nullopt;
    }
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // waitForFinished also returns false when the process could not start. The empty string,
    // unlike nullopt, tells callers that the tool exists but gave nothing.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace drawtest
