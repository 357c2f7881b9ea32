// The other program of the clipboard tests.
//   kw-clipboard-testpeer put <hex>   offers the bytes as "Clipboard ID List", made only when asked for
//                                     (prints "ready", then "rendered" at each request), until stdin ends
//   kw-clipboard-testpeer get         prints the clipboard's "Clipboard ID List" as hex, or "none"
#include "TestPayload.h"

#include <QtCore/QSocketNotifier>
#include <QtWidgets/QApplication>
#include <cstdio>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <unistd.h>

namespace {

class BytesSource : public COleDataSource
{
public:
    explicit BytesSource(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    BOOL OnRenderGlobalData(LPFORMATETC format, HGLOBAL* block) override
    {
        if (format->cfFormat != RegisterClipboardFormat(cliptest::kIdListFormat))
            return FALSE;
        *block = GlobalFromBytes(m_bytes.constData(), static_cast<size_t>(m_bytes.size()));
        std::printf("rendered\n");
        std::fflush(stdout);
        return TRUE;
    }

private:
    QByteArray m_bytes;
};

int put(const QByteArray& hex)
{
    auto* source = new BytesSource(QByteArray::fromHex(hex));
    source->DelayRenderData(RegisterClipboardFormat(cliptest::kIdListFormat));
    source->SetClipboard();
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QCoreApplication::quit();
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

int get()
{
    COleDataObject data;
    std::unique_ptr<CMemFile> file;
    if (data.AttachClipboard())
        file = data.GetFileData(RegisterClipboardFormat(cliptest::kIdListFormat));
    std::printf("%s\n", file ? file->ToByteArray().toHex().constData() : "none");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == "put")
        return put(args[2].toLatin1());
    if (args.size() == 2 && args[1] == "get")
        return get();
    std::fprintf(stderr, "usage: kw-clipboard-testpeer put <hex> | get\n");
    return 2;
}
