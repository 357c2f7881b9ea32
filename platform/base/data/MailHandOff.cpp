/*
 * Checks a typed recipient against a pattern and hands messages to xdg-email, looked up afresh on
 * each call, so installing it takes effect without a restart. The hand-off turns the message into
 * an argument list, runs the program and blocks the calling thread until it ends or the timeout
 * passes.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <base/data/MailHandOff.h>

namespace {

constexpr int kHandOffTimeoutMs = 30000;

QString mailProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

} // namespace

bool IsMailInstalled()
{
    return !mailProgram().isEmpty();
}

int IsNameValid(const CString& name)
{
    const QString text = name.toQString().trimmed();
    // Dot-atoms on both sides of one "@": enough to catch typing mistakes, which is all it is for.
    static const QRegularExpression address(QStringLiteral(
        R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
        R"(@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*$)"));
    if (address.match(text).hasMatch())
        return 0;
    // Two at-signs alone do not make a list: "a@@b" has no comma or space and is reported as not
    // an address.
    if (text.count(QLatin1Char('@')) > 1 && text.contains(QRegularExpression(QStringLiteral("[,\\s]"))))
        return kMailNameSeveralAddresses;
    return kMailNameNotAnAddress;
}

int HandOffMail(const MailMessage& message)
{
    const QString program = mailProgram();
    if (program.isEmpty())
        return -1;
    QStringList arguments{QStringLiteral("--utf8")};
    if (!message.subject.isEmpty())
        arguments << QStringLiteral("--subject") << message.subject;
    if (!message.body.isEmpty())
        arguments << QStringLiteral("--body") << message.body;
    for (const QString& attachment : message.attachments)
        arguments << QStringLiteral("--attach") << attachment;
    for (const QString& recipient : message.recipients) {
        // A recipient that looks like an option would be read as one.
        if (!recipient.startsWith(QLatin1Char('-')))
            arguments << recipient;
    }
    QProcess process;
    process.start(program, arguments);
    // This also fails when the program could not be started. After the kill, the second wait lets
    // the process end before QProcess is destroyed.
    if (!process.waitForFinished(kHandOffTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    // A crashed program has no meaningful exit code, so it answers -1.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}
