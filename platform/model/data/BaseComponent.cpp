/*
 * Replaces control characters with blanks, then trims twice, since cutting to 30 characters can
 * leave a blank at the end.
 */
#include <model/data/BaseComponent.h>

CString BaseComponent::CheckName(const CString& name)
{
    QString text = name.toQString();
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    CString checked(text.trimmed());
    checked.TruncateChars(kNameChars);
    checked.Trim();
    return checked;
}
