/*
 * Reads the attributes of an XML text's root element into a map of finite numbers, then reads on
 * to the end so that broken text is refused as a whole.
 */
#include "SetupParameters.h"

#include <QXmlStreamReader>
#include <cmath>

bool ReadSetupParameters(const CString& xml, std::map<QString, double>& out, std::set<QString>* texts)
{
    // Both results are emptied first. After a false return they may still hold attributes read
    // before the failure, so they count only on true.
    out.clear();
    if (texts != nullptr)
        texts->clear();
    if (xml.IsEmpty())
        return true;
    QXmlStreamReader reader(xml.toQString());
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (reader.hasError() || !reader.isStartElement())
        return false;
    for (const QXmlStreamAttribute& a : reader.attributes()) {
        bool ok = false;
        const double value = a.value().toDouble(&ok);
        if (!ok || !std::isfinite(value)) {
            if (texts == nullptr)
                return false;
            texts->insert(a.name().toString());
            continue;
        }
        out[a.name().toString()] = value;
    }
    // The rest must be well-formed too; a truncated method is refused rather than half applied.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}
