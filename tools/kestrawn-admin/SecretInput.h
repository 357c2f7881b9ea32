// Passwords for kestrawn-admin: from an environment variable, or typed at the terminal without echo.
// None is ever built in, taken from the command line (where other users could read it) or printed.
#pragma once

#include <QString>
#include <base/data/Password.h>

namespace SecretInput {

// Reads the password named by `variable`, or asks `prompt` at the terminal (twice when `confirm`).
// Answers false, with `error` set, when neither gives one.
bool Read(const char* variable, const QString& prompt, bool confirm, Password& out, QString& error);

} // namespace SecretInput
