#include "DialogLayoutCheck.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/DialogTemplateBuilder.h>
#include <resources/ResourceTypes.h>

using kw::res::ControlKind;
using kw::res::DialogControl;
using kw::res::DialogResource;

namespace dlgtest {
namespace {

// Taller than any dialog, so wrapped text shows the height it needs.
constexpr int kUnboundedHeight = 100000;

// The template's window, made as every dialog, page and form view makes its own.
class TemplateWindow : public CDialog
{
public:
    bool Build(const DialogResource& tpl)
    {
        return CreateEx(0, nullptr, nullptr, WS_POPUP | WS_CAPTION, 0, 0, 0, 0, nullptr, 0) &&
               CreateFromTemplate(tpl);
    }
};

struct Placed
{
    const DialogControl* entry;
    const QWidget* widget;
};

QString textOf(const DialogControl& c)
{
    return QString::fromUtf8(c.text.data(), static_cast<qsizetype>(c.text.size()));
}

std::string describe(const DialogControl& c)
{
    std::string name = "control " + std::to_string(c.id);
    return c.text.empty() ? name : name + " \"" + std::string(c.text) + "\"";
}

// The text as shown: "&" marks the access key and takes no room, "&&" shows one ampersand.
QSize shownSize(const QWidget& w, const QString& text)
{
    return w.fontMetrics().size(Qt::TextShowMnemonic, text);
}

// Where the style draws a button's label.
QRect buttonLabelRoom(const QWidget& w, ControlKind kind)
{
    QStyleOptionButton opt;
    opt.initFrom(&w);
    const QStyle::SubElement element = kind == ControlKind::Check   ? QStyle::SE_CheckBoxContents
                                       : kind == ControlKind::Radio ? QStyle::SE_RadioButtonContents
                                                                    : QStyle::SE_PushButtonContents;
    return w.style()->subElementRect(element, &opt, &w);
}

// A static wraps its text at word breaks, as Win32's left-aligned static does.
bool staticTextFits(const QWidget& w, const QString& text)
{
    const QRect needed = w.fontMetrics().boundingRect(QRect(0, 0, w.width(), kUnboundedHeight),
                                                      Qt::TextWordWrap | Qt::TextShowMnemonic, text);
    return needed.width() <= w.width() && needed.height() <= w.height();
}

// The caption keeps the style's indent on both sides.
bool groupCaptionFits(const QWidget& w, const QString& text)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(&w);
    opt.text = text;
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.textAlignment = Qt::AlignLeft;
    const QRect label = w.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &w);
    return shownSize(w, text).width() + 2 * std::max(label.left(), 0) <= w.width();
}

// A single-line edit must show a whole line of its font inside its frame.
bool editLineFits(const QWidget& w)
{
    const int frame = w.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &w);
    return w.fontMetrics().height() + 2 * frame <= w.height();
}

bool textFits(const Placed& p)
{
    const DialogControl& c = *p.entry;
    const QWidget& w = *p.widget;
    const QString text = textOf(c);
    switch (c.kind) {
    case ControlKind::Static:
        return text.isEmpty() || staticTextFits(w, text);
    case ControlKind::Button:
    case ControlKind::Check:
    case ControlKind::Radio: {
        const QRect room = buttonLabelRoom(w, c.kind);
        const QSize needed = shownSize(w, text);
        return text.isEmpty() || (needed.width() <= room.width() && needed.height() <= room.height());
    }
    case ControlKind::GroupBox:
        return text.isEmpty() || groupCaptionFits(w, text);
    case ControlKind::Edit:
        return c.has(kw::res::Multiline) || editLineFits(w);
    default:
        return true;
    }
}

std::vector<Placed> placedControls(const CWnd& dialog)
{
    std::vector<Placed> placed;
    for (const CWnd* child : dialog.Children()) {
        if (const DialogControl* entry = kw::ui::TemplateEntryOf(*child)) {
            placed.push_back({entry, child->GetWidget()});
        }
    }
    return placed;
}

void addOverlaps(const std::vector<Placed>& placed, std::vector<std::string>& faults)
{
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const Placed& a = placed[i];
            const Placed& b = placed[j];
            if (a.entry->kind == ControlKind::GroupBox || b.entry->kind == ControlKind::GroupBox) {
                continue;
            }
            // A control made hidden is shown in another's place by the program (one of two at a time).
            if (a.entry->has(kw::res::Hidden) || b.entry->has(kw::res::Hidden)) {
                continue;
            }
            if (a.widget->geometry().intersects(b.widget->geometry())) {
                faults.push_back(describe(*a.entry) + " overlaps " + describe(*b.entry));
            }
        }
    }
}

// The access key a text marks with "&", in lower case; 0 when it marks none ("&&" shows an ampersand).
QChar accessKeyOf(const DialogControl& c)
{
    const QString text = textOf(c);
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') {
            continue;
        }
        if (text[i + 1] != u'&') {
            return text[i + 1].toLower();
        }
        ++i;
    }
    return QChar();
}

bool isLabel(const DialogControl& c)
{
    return c.kind == ControlKind::Static || c.kind == ControlKind::GroupBox;
}

// One key for two controls sends the second press nowhere a person meant; controls the program shows
// one at a time in each other's place may share one.
void addRepeatedAccessKeys(const std::vector<Placed>& placed, std::vector<std::string>& faults)
{
    for (size_t i = 0; i < placed.size(); ++i) {
        const QChar key = accessKeyOf(*placed[i].entry);
        for (size_t j = i + 1; !key.isNull() && j < placed.size(); ++j) {
            const DialogControl& a = *placed[i].entry;
            const DialogControl& b = *placed[j].entry;
            if (accessKeyOf(b) == key && !a.has(kw::res::Hidden) && !b.has(kw::res::Hidden)) {
                faults.push_back(describe(a) + " and " + describe(b) + " share the access key \"" +
                                 QString(key).toStdString() + "\"");
            }
        }
    }
}

// A label's key focuses the first control after it that is not a label itself; that control must be
// the field the label names: on its row to its right, or right under it.
bool reachesItsField(const QWidget& label, const QWidget& field)
{
    const QRect l = label.geometry();
    const QRect f = field.geometry();
    const bool sameRow = f.top() <= l.bottom() && l.top() <= f.bottom() && f.left() >= l.left();
    const bool underIt = f.top() > l.bottom() && f.top() - l.bottom() <= l.height();
    return sameRow || underIt;
}

void addLabelsMissingTheirField(const std::vector<Placed>& placed, std::vector<std::string>& faults)
{
    for (size_t i = 0; i < placed.size(); ++i) {
        const DialogControl& label = *placed[i].entry;
        if (label.kind != ControlKind::Static || accessKeyOf(label).isNull()) {
            continue;
        }
        const Placed* target = nullptr;
        for (size_t j = i + 1; j < placed.size() && target == nullptr; ++j) {
            if (!isLabel(*placed[j].entry) && !placed[j].entry->has(kw::res::Hidden)) {
                target = &placed[j];
            }
        }
        if (target == nullptr) {
            faults.push_back(describe(label) + ": its access key reaches no field");
        } else if (!reachesItsField(*placed[i].widget, *target->widget)) {
            faults.push_back(describe(label) + ": its access key reaches " + describe(*target->entry) +
                             ", not the field beside or under it");
        }
    }
}

} // namespace

std::vector<std::string> LayoutFaults(const DialogResource& tpl)
{
    TemplateWindow window;
    if (!window.Build(tpl)) {
        return {"the dialog's controls cannot all be made"};
    }
    const std::vector<Placed> placed = placedControls(window);
    std::vector<std::string> faults;
    addOverlaps(placed, faults);
    addRepeatedAccessKeys(placed, faults);
    addLabelsMissingTheirField(placed, faults);
    const QRect client = window.GetWidget()->rect();
    for (const Placed& p : placed) {
        if (!client.contains(p.widget->geometry())) {
            faults.push_back(describe(*p.entry) + " reaches outside the dialog");
        }
        if (!textFits(p)) {
            faults.push_back(describe(*p.entry) + ": the text does not fit");
        }
    }
    window.DestroyWindow();
    return faults;
}

} // namespace dlgtest
