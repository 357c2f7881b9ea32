// The desktop's mail program (xdg-email) stood in for, first on PATH while the object lives: a script that
// records the arguments of each hand-off and answers 0. Programs started meanwhile inherit it too.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace testsupport {

class MailStandIn
{
public:
    MailStandIn() : m_path(qgetenv("PATH"))
    {
        QFile script(m_bin.filePath(QStringLiteral("xdg-email")));
        if (!script.open(QIODevice::WriteOnly))
            return;
        // Each argument on its own line, and "." after the last one of a call.
        script.write(QStringLiteral(
                         "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; echo .; } >> '%1'\n")
                         .arg(record())
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_bin.path().toUtf8() + ":" + m_path);
    }
    ~MailStandIn() { qputenv("PATH", m_path); }
    MailStandIn(const MailStandIn&) = delete;
    MailStandIn& operator=(const MailStandIn&) = delete;

    // The folder that holds the stand-in, for a program's own PATH.
    QString Folder() const { return m_bin.path(); }

    // The arguments of each hand-off so far, in order.
    std::vector<QStringList> Calls() const
    {
        QFile file(record());
        std::vector<QStringList> calls;
        if (!file.open(QIODevice::ReadOnly))
            return calls;
        QStringList call;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
            if (line == QLatin1String(".")) {
                calls.push_back(call);
                call.clear();
            } else {
                call << line;
            }
        }
        return calls;
    }

private:
    QString record() const { return m_bin.filePath(QStringLiteral("calls")); }

    QTemporaryDir m_bin;
    QByteArray m_path;
};

} // namespace testsupport
