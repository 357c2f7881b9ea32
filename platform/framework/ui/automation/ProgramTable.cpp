#include "ProgramTable.h"

#include "AutomationSettings.h"
#include "BusNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <array>

namespace automation::ProgramTable {

namespace {

// "Review" is the review document of a new Kestrawn; "Kestrawn:" + system is the run-samples document
// of the instance connected to that system. The sibling programs are separate products.
constexpr std::array kPrograms{
    ProgramInfo{"Kestrawn", "Kestrawn:", "Kestrawn"},
    ProgramInfo{"Kestrawn", "Review", "Kestrawn"},
    ProgramInfo{"Merivane", "InstrumentEditor", "merivane"},
    ProgramInfo{"Druscan", "Druscan", "druscan"},
    ProgramInfo{"Yarrel", "Yarrel", "yarrel"},
    ProgramInfo{"Ombrey", "Ombrey", "ombrey"},
    ProgramInfo{"Fenwise", "Fenwise", "fenwise"},
    ProgramInfo{"Compare", "Compare", "compare"},
    ProgramInfo{"Paxlow", "Paxlow", "paxlow"},
    ProgramInfo{"Quarlet", "Quarlet", "quarlet"},
    ProgramInfo{"Stibbon", "Stibbon", "stibbon"},
    ProgramInfo{"Crelling", "Crelling", "crelling"},
    ProgramInfo{"Harlind", "Harlind", "harlind"},
    ProgramInfo{"Morrant", "Morrant", "morrant"},
    ProgramInfo{"Venbrook", "Venbrook:", "venbrook"},
    ProgramInfo{"Sorrelby", "Sorrelby:", "sorrelby"},
    ProgramInfo{"quintell", "quintell:", "quintell"},
    ProgramInfo{"Dorlake", "Dorlake", "dorlake"},
};

bool matches(const ProgramInfo& p, const std::string& name)
{
    const std::string_view tableName(p.tableName);
    if (!tableName.empty() && tableName.back() == ':') {
        return name.size() > tableName.size() && name.compare(0, tableName.size(), tableName) == 0;
    }
    return name == tableName;
}

} // namespace

std::optional<ProgramInfo> Find(const CString& name)
{
    const std::string canonical = BusNames::CanonicalName(name).str();
    for (const ProgramInfo& p : kPrograms) {
        if (matches(p, canonical)) {
            return p;
        }
    }
    return std::nullopt;
}

QString ExecutablePath(const ProgramInfo& program)
{
    const QString configured = Settings::ProgramPath(QString::fromLatin1(program.program));
    if (!configured.isEmpty()) {
        const QFileInfo info(configured);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    // Never a search of the PATH: the sibling products' short names ("compare") are also the names of
    // unrelated system commands, which would be started with our arguments.
    const QString nextToUs =
        QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(program.executable));
    const QFileInfo info(nextToUs);
    return info.isFile() && info.isExecutable() ? nextToUs : QString();
}

} // namespace automation::ProgramTable
