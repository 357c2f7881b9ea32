/*
 * Serves exports that go by mail: makes a folder for their files, splits a typed recipient list,
 * and hands the message over, turning a failure into an interchange status.
 */
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <base/data/MailHandOff.h>
#include <interchange/ExportMail.h>
#include <interchange/InterchangeStatus.h>

namespace ExportMail {

QString OutgoingFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // mkpath() makes the missing parents, as QTemporaryDir creates only the last folder of its
    // path.
    if (cache.isEmpty() || !QDir().mkpath(cache + QStringLiteral("/kestrawn")))
        return QString();
    // The mail program reads the files when the person sends, long after the export has ended.
    QTemporaryDir folder(cache + QStringLiteral("/kestrawn/mail-XXXXXX"));
    if (!folder.isValid())
        return QString();
    // Otherwise the destructor would delete the folder on return.
    folder.setAutoRemove(false);
    return folder.path();
}

QStringList Recipients(const CString& list)
{
    QStringList recipients;
    for (const QString& part : list.toQString().split(u';')) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            recipients << trimmed;
    }
    return recipients;
}

int Send(const QStringList& recipients, const QString& subject, const QStringList& files)
{
    MailMessage message;
    message.recipients = recipients;
    message.subject = subject;
    message.attachments = files;
    const int rc = HandOffMail(message);
    if (rc == 0)
        return 0;
    // Any hand-off failure ends here; whether a mail program is installed decides which of the two
    // codes is given.
    return IsMailInstalled() ? XFER_MAIL_REFUSED : XFER_MAIL_UNAVAILABLE;
}

} // namespace ExportMail
