/*
 * Supplies the preset texts of a category, from the settings or, when nothing is set there, from
 * string resources. GetStrings picks the source and drops blank texts; FillCombo and
 * GetMethodRevision both build on it, so a configured list reaches them alike. Nothing is kept
 * between calls, as each one asks for the setting again.
 */
#include <QStringList>
#include <algorithm>
#include <base/data/Environment.h>
#include <base/ui/DefaultStrings.h>
#include <framework/ui/windows/CComboBox.h>
#include <resources/Resources.h>
#include <resources/baseui_ids.h>

namespace {

// The built-in texts of a category, one per line of their string.
QStringList builtIn(int category)
{
    CString texts;
    switch (category) {
    case DefaultStrings::SignOffReasons:
    case DefaultStrings::SignOffReasons2:
    case DefaultStrings::DataSignOff:
        texts = Resources::string(IDS_DEFSTR_SIGNOFF);
        break;
    case DefaultStrings::SystemSignOff:
        texts = Resources::string(IDS_DEFSTR_SYSTEM);
        break;
    case DefaultStrings::RevisionComments:
        texts = Resources::string(IDS_DEFSTR_REVISION);
        break;
    case DefaultStrings::ChangeComments:
        texts = Resources::string(IDS_DEFSTR_CHANGE);
        break;
    default:
        // Component names end here: they have no built-in texts, so only a configured list gives
        // them some.
        return {};
    }
    return texts.toQString().split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

std::vector<CString> DefaultStrings::GetStrings(int category)
{
    const QVariant configured = Environment::Value(QStringLiteral("DefaultStrings/%1").arg(category));
    // Being set decides, not being filled: a list configured as empty gives no texts instead of
    // the built-in ones.
    const QStringList texts = configured.isValid() ? configured.toStringList() : builtIn(category);
    std::vector<CString> result;
    for (const QString& text : texts) {
        if (!text.trimmed().isEmpty())
            result.emplace_back(text.trimmed());
    }
    return result;
}

void DefaultStrings::FillCombo(CComboBox& combo, int category, bool sorted)
{
    std::vector<CString> texts = GetStrings(category);
    if (sorted)
        std::sort(texts.begin(), texts.end(),
                  [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (const CString& text : texts)
        combo.AddString(text);
}

CString DefaultStrings::GetMethodRevision(int)
{
    // The order of the list matters here, so it is taken unsorted.
    const std::vector<CString> texts = GetStrings(RevisionComments);
    return texts.empty() ? CString() : texts.front();
}
