// kw-dialog-gallery <folder>: renders every dialog template of every resource file to <folder>/<name>.png
// as the framework lays it out, with its caption above, so a person can look at each dialog without
// reaching it in the programs. Pages and form views show alone, as they are laid out inside their sheet
// or frame. Every menu's pop-ups go to <folder>/menus/<menu>-<n>-<title>.png, opened one below the
// other as the menu bar opens them, with the menu's name and the pop-up's title above.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <resources/Resources.h>
#include <views/TableControl.h>

using kw::res::DialogResource;
using kw::res::SubsystemTables;

namespace {

constexpr int kCaptionPaddingPx = 6;

// Marks the place of a custom control whose class only a test registers.
class PlaceholderControl : public CWnd
{
public:
    explicit PlaceholderControl(QString className) : m_className(std::move(className)) {}

protected:
    QWidget* CreateWidget(QWidget* pParent, const CREATESTRUCT&) override
    {
        auto* label = new QLabel(m_className, pParent);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        return label;
    }
    void PostNcDestroy() override { delete this; }

private:
    QString m_className;
};

void registerMissingControlClasses()
{
    for (const SubsystemTables* tables : Resources::subsystems()) {
        for (const DialogResource& tpl : tables->dialogs) {
            for (const kw::res::DialogControl& c : tpl.controls) {
                const std::string className(c.className);
                if (c.kind == kw::res::ControlKind::Custom &&
                    !AfxIsControlClassRegistered(className.c_str())) {
                    AfxRegisterControlClass(className.c_str(), [name = QString::fromStdString(className)] {
                        return new PlaceholderControl(name);
                    });
                }
            }
        }
    }
}

// A resource's generated name (IDD_LOGON), or its resource file and number when it has none.
QString nameOf(const SubsystemTables& tables, uint32_t id, uint32_t kind)
{
    for (const kw::res::SymbolInfo& symbol : tables.symbols) {
        if (symbol.id == id && (symbol.kinds & kind) != 0) {
            return QString::fromUtf8(symbol.name.data(), static_cast<qsizetype>(symbol.name.size()));
        }
    }
    return QString::fromUtf8(tables.name.data(), static_cast<qsizetype>(tables.name.size())) + u'-' +
           QString::number(id);
}

// The client area under a caption bar: the offscreen platform draws no window frame of its own.
QImage withCaption(QWidget& window, const QString& caption)
{
    const QImage client = window.grab().toImage();
    const int captionHeight = window.fontMetrics().height() + 2 * kCaptionPaddingPx;
    QImage image(client.width(), client.height() + captionHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPalette palette = window.palette();
    painter.fillRect(0, 0, image.width(), captionHeight, palette.color(QPalette::Highlight));
    painter.setPen(palette.color(QPalette::HighlightedText));
    QFont bold = window.font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.drawText(QRect(kCaptionPaddingPx, 0, image.width() - 2 * kCaptionPaddingPx, captionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.drawImage(0, captionHeight, client);
    return image;
}

bool render(const SubsystemTables& tables, const DialogResource& tpl, const QDir& folder)
{
    const QString name = nameOf(tables, tpl.id, kw::res::kinds::Dialog);
    CDialog dialog;
    if (!dialog.Create(tpl.id)) {
        std::fprintf(stderr, "%s: the dialog cannot be made\n", qPrintable(name));
        return false;
    }
    const QString caption = QString::fromUtf8(tpl.caption.data(), static_cast<qsizetype>(tpl.caption.size()));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = withCaption(*dialog.GetWidget(), caption).save(path);
    dialog.DestroyWindow();
    if (!saved) {
        std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
    }
    return saved;
}

// Each pop-up of the menu as a picture of its own; false when one cannot be written.
bool renderMenu(const SubsystemTables& tables, const kw::res::MenuResource& resource, const QDir& folder)
{
    CMenu menu;
    if (!menu.LoadMenu(resource)) {
        return false;
    }
    const QString name = nameOf(tables, resource.id, kw::res::kinds::Menu);
    bool saved = true;
    for (UINT pos = 0; pos < menu.GetMenuItemCount(); ++pos) {
        CMenu* popup = menu.GetSubMenu(static_cast<int>(pos));
        if (popup == nullptr) {
            continue;
        }
        const QString title = menu.GetMenuString(pos, MF_BYPOSITION).toQString().remove(u'&');
        QMenu shown;
        popup->FillQMenu(
            &shown, [](CMenu*, UINT) {}, [](UINT) {});
        shown.adjustSize();
        const QString path = folder.filePath(
            QStringLiteral("%1-%2-%3.png").arg(name).arg(pos).arg(QString(title).replace(u' ', u'_')));
        if (!withCaption(shown, name + QStringLiteral(": ") + title).save(path)) {
            std::fprintf(stderr, "%s: cannot be written\n", qPrintable(path));
            saved = false;
        }
    }
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kw-dialog-gallery <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "%s: the folder cannot be made\n", argv[1]);
        return 1;
    }
    CWinApp app("KestrawnDialogGallery");
    TableControl::Register();
    registerMissingControlClasses();
    int failures = 0;
    int rendered = 0;
    for (const SubsystemTables* tables : Resources::subsystems()) {
        for (const DialogResource& tpl : tables->dialogs) {
            if (render(*tables, tpl, folder)) {
                ++rendered;
            } else {
                ++failures;
            }
        }
    }
    std::printf("%d dialogs rendered to %s\n", rendered, qPrintable(folder.absolutePath()));
    const QDir menus(folder.filePath(QStringLiteral("menus")));
    if (!menus.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "%s: the folder cannot be made\n", qPrintable(menus.path()));
        return 1;
    }
    int menusRendered = 0;
    for (const SubsystemTables* tables : Resources::subsystems()) {
        for (const kw::res::MenuResource& resource : tables->menus) {
            if (renderMenu(*tables, resource, menus)) {
                ++menusRendered;
            } else {
                ++failures;
            }
        }
    }
    std::printf("%d menus rendered to %s\n", menusRendered, qPrintable(menus.absolutePath()));
    return failures == 0 ? 0 : 1;
}
