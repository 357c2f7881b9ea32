// The mail outputs of an export: the files an export wrote, handed to the desktop's mail program for the
// person to check and send. Files that go by mail only are written into a folder of their own under the
// user's cache first, where they stay for the mail program to read whenever the message is sent.
#pragma once

#include <QStringList>
#include <framework/core/CString.h>

namespace ExportMail {

// A new folder, closed to others, for the files of one mailed export; empty when none can be made.
QString OutgoingFolder();
// The recipients of a typed list, "a; b ;c": the parts between the ";", trimmed, empty ones left out.
QStringList Recipients(const CString& list);
// Hands `files` to the mail program, addressed to `recipients`, with the subject given: 0,
// XFER_MAIL_UNAVAILABLE without a mail program, or XFER_MAIL_REFUSED when it did not take the message.
int Send(const QStringList& recipients, const QString& subject, const QStringList& files);

} // namespace ExportMail
