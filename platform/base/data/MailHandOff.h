// Mail through the desktop: a message with attachments is handed to the user's mail program with
// xdg-email, which opens it for the user to check and send. Nothing is sent behind the user's back, and
// no mail session is kept, so there is nothing to log off from.
#pragma once

#include <QStringList>
#include <framework/core/CString.h>

// Codes of IsNameValid besides 0 (they are the string ids of the messages the callers show).
inline constexpr int kMailNameNotAnAddress = 16619;
inline constexpr int kMailNameSeveralAddresses = 16620;

// Whether the desktop's mail hand-off (xdg-email) is on the PATH.
bool IsMailInstalled();

// Checks the syntax of one recipient, "name@domain" (an address book is not consulted): 0 when valid,
// kMailNameSeveralAddresses when the text holds more than one address, else kMailNameNotAnAddress.
int IsNameValid(const CString& name);

struct MailMessage
{
    QStringList recipients;
    QString subject;
    QString body;
    QStringList attachments; // paths of files
};

// Hands the message to the mail program and waits for the hand-off to finish (not for the mail to be
// sent). 0 when handed over; -1 when no mail program is installed, else the hand-off's exit code.
// Every part travels as its own argument; no shell sees them.
int HandOffMail(const MailMessage& message);
