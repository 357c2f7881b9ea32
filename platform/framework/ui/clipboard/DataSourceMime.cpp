/*
 * Serves a data source's formats to Qt as mime data in two modes. While linked to a source, it
 * answers from the source's entries and renders delayed ones on request; once the source is
 * forgotten, the same calls fall back to bytes stored in the mime data itself. Source and mime
 * data point at each other, so the link is cut on both sides before either goes.
 */
#include <QtGui/QDrag>
#include <algorithm>
#include <framework/ui/clipboard/ClipboardFormats.h>
#include <framework/ui/clipboard/DataSourceMime.h>
#include <framework/ui/clipboard/MimeConversion.h>
#include <framework/ui/windows/ExceptionBarrier.h>

namespace kw::clipboard {

DataSourceMime::DataSourceMime(COleDataSource* source, bool ownsSource)
    : m_source(source), m_ownsSource(ownsSource)
{
    m_source->m_mimes.push_back(this);
}

DataSourceMime::~DataSourceMime()
{
    COleDataSource* source = m_source;
    // Unlinks first, so the source being deleted no longer lists this half-destroyed object.
    ForgetSource();
    if (m_ownsSource)
        delete source;
}

void DataSourceMime::ForgetSource()
{
    if (m_source == nullptr)
        return;
    auto& mimes = m_source->m_mimes;
    mimes.erase(std::remove(mimes.begin(), mimes.end(), this), mimes.end());
    m_source = nullptr;
}

void DataSourceMime::KeepRendered()
{
    if (m_source == nullptr)
        return;
    // Has to run while the source is still linked. The bytes are stored only after unlinking, when
    // the overrides below start to answer from them.
    const auto rendered = RenderEveryFormat(*this);
    COleDataSource* source = m_source;
    ForgetSource();
    if (m_ownsSource)
        delete source;
    m_ownsSource = false;
    for (const auto& [type, bytes] : rendered)
        setData(type, bytes);
}

std::vector<std::pair<QString, QByteArray>> RenderEveryFormat(const QMimeData& mime)
{
    std::vector<std::pair<QString, QByteArray>> rendered;
    for (const QString& type : mime.formats()) {
        QByteArray bytes = mime.data(type);
        if (!bytes.isEmpty())
            rendered.emplace_back(type, std::move(bytes));
    }
    return rendered;
}

QStringList DataSourceMime::formats() const
{
    if (m_source == nullptr)
        return QMimeData::formats();
    QStringList types;
    // Formats sharing types are listed once: CF_TEXT and CF_UNICODETEXT together give two types,
    // not four.
    for (const auto& entry : m_source->m_entries)
        for (const QString& type : MimeTypesOf(entry.format.cfFormat))
            if (!types.contains(type))
                types.append(type);
    return types;
}

bool DataSourceMime::hasFormat(const QString& mimeType) const
{
    if (m_source == nullptr)
        return QMimeData::hasFormat(mimeType);
    return m_source->EntryFor(mimeType) != nullptr;
}

QVariant DataSourceMime::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (m_source == nullptr)
        return QMimeData::retrieveData(mimeType, type);
    const COleDataSource::Entry* entry = m_source->EntryFor(mimeType);
    if (entry == nullptr)
        return {};
    if (!entry->delayed)
        return MediumToMime(entry->format.cfFormat, entry->medium, mimeType);
    // Only a cancel stops the render; both a drop and a continuing drag go on to it.
    if (m_dropSource != nullptr &&
        m_dropSource->QueryContinueDrag(FALSE, CurrentKeyState()) == DRAGDROP_S_CANCEL) {
        QDrag::cancel();
        return {};
    }
    // A render runs the program's own code inside Qt's dispatch (another program asking for the
    // clipboard, a drop): a framework exception ends here as a failed render.
    FORMATETC format = entry->format;
    // Copied, like the format above, because the render may offer formats again and move the
    // entries, or change the format it is given.
    const CLIPFORMAT cf = format.cfFormat;
    COleDataSource* source = m_source;
    return kw::ui::callGuarded(nullptr, [&]() -> QVariant {
        STGMEDIUM medium;
        if (!source->OnRenderData(&format, &medium)) {
            // Released after a failure too, as an override may have filled the medium before
            // giving up.
            ReleaseStgMedium(&medium);
            return {};
        }
        QByteArray bytes = MediumToMime(cf, medium, mimeType);
        ReleaseStgMedium(&medium);
        return bytes;
    });
}

} // namespace kw::clipboard
