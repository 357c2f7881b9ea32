/*
 * Fills the caller's Password from an environment variable or, when that is unset or empty, from a
 * hidden prompt at the terminal. A value from the variable is taken without confirmation; a typed
 * one may be asked for twice and must not be empty. On failure the reason is left in the error
 * text.
 */
#include "SecretInput.h"

#include <cstdio>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace SecretInput {
namespace {

// One line from the terminal with echo off; the characters go straight into the Password.
bool readHidden(const QString& prompt, Password& out)
{
    if (!isatty(STDIN_FILENO))
        return false;
    std::fprintf(stderr, "%s", prompt.toLocal8Bit().constData());
    std::fflush(stderr);
    termios saved{};
    tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // Only echo is turned off, so the terminal's own line editing still works. TCSAFLUSH also
    // drops input typed before this point.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    out.Clear();
    bool ok = true;
    for (;;) {
        char ch = 0;
        const ssize_t n = ::read(STDIN_FILENO, &ch, 1);
        // End of input or a read error abandons the entry, by break so that the saved terminal
        // settings are still restored.
        if (n != 1) {
            ok = false;
            break;
        }
        if (ch == '\n' || ch == '\r')
            break;
        if (!out.Append(ch)) {
            ok = false;
            break;
        }
    }
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fprintf(stderr, "\n");
    return ok;
}

} // namespace

bool Read(const char* variable, const QString& prompt, bool confirm, Password& out, QString& error)
{
    if (const char* value = std::getenv(variable); value && *value) {
        if (!out.Set(value)) {
            error = QStringLiteral("The password in %1 is too long.").arg(QLatin1String(variable));
            return false;
        }
        return true;
    }
    if (!readHidden(prompt, out)) {
        error =
            QStringLiteral("No password given: set %1 or run at a terminal.").arg(QLatin1String(variable));
        return false;
    }
    if (confirm) {
        Password again;
        if (!readHidden(QStringLiteral("Again: "), again) || !again.Equals(out)) {
            out.Clear();
            error = QStringLiteral("The passwords differ.");
            return false;
        }
    }
    if (out.IsEmpty()) {
        error = QStringLiteral("An empty password is not allowed.");
        return false;
    }
    return true;
}

} // namespace SecretInput
