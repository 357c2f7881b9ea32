// The settings that automation reads. They are wall-clock I/O limits and paths, never framework-clock
// time: tests set them short.
#pragma once

class QString;

namespace automation::Settings {

// How long an outgoing call, or the start of a program, may take before it fails (milliseconds).
// The same value Environment::GetOleTimeout answers.
int OleTimeoutMs();

// The executable configured for a program, or empty.
QString ProgramPath(const QString& program);

} // namespace automation::Settings
