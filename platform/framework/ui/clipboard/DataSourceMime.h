// The mime data that stands for a COleDataSource on the clipboard or in a drag: it lists the source's
// formats as MIME types and renders a delayed format when a receiver asks for it.
#pragma once

#include <QtCore/QMimeData>
#include <framework/ui/clipboard/COleDataSource.h>
#include <utility>
#include <vector>

namespace kw::clipboard {

class DataSourceMime : public QMimeData
{
public:
    // With ownsSource the source is deleted with this mime data (the clipboard's copy).
    DataSourceMime(COleDataSource* source, bool ownsSource);
    ~DataSourceMime() override;

    COleDataSource* Source() const { return m_source; }
    bool OwnsSource() const { return m_ownsSource; }
    // The drag that this mime data is running in asks its drop source before each render.
    void SetDropSource(COleDropSource* dropSource) { m_dropSource = dropSource; }
    // The source is going away: offer nothing from now on.
    void ForgetSource();
    // Renders every format of the source now and offers those bytes from then on, without the source.
    void KeepRendered();

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    COleDataSource* m_source;
    bool m_ownsSource;
    COleDropSource* m_dropSource = nullptr;
};

// Every format the mime data offers, rendered now; a format that renders to nothing is left out.
std::vector<std::pair<QString, QByteArray>> RenderEveryFormat(const QMimeData& mime);

} // namespace kw::clipboard
