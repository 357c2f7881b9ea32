// SimSystem: its making and its users.
#include "SimSystem.h"

#include "InstrumentBus.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <cstdio>
#include <model/data/acquisition/AcqStatus.h>

namespace {

constexpr std::uint32_t kTickMs = 1000;

} // namespace

SimSystem::SimSystem(const ChromSysConfig& config, std::vector<BusInstrument*> instruments,
                     const RunContext& context)
    : m_config(config), m_instruments(std::move(instruments)), m_context(context)
{
    if (!m_context.simulationFolder.isEmpty()) {
        const QString path =
            QDir(m_context.simulationFolder).filePath(config.name.toQString() + QStringLiteral(".json"));
        QString error;
        if (QFile::exists(path) && !m_model.Load(path, &error))
            std::fprintf(stderr, "kestrawn-acqd: %s: %s; the built-in column model is used\n",
                         qPrintable(path), qPrintable(error));
    }
    refreshChannels(nullptr);
    m_lastFlushMs = FrameworkClock::instance().now();
    // The tick only posts: the run moves when the posted call is delivered, which in manual-clock mode
    // happens inside AdvanceClock.
    m_timer = FrameworkClock::instance().startTimer(kTickMs, [this] {
        QMetaObject::invokeMethod(
            this, [this] { Step(); }, Qt::QueuedConnection);
    });
}

SimSystem::~SimSystem()
{
    FrameworkClock::instance().stopTimer(m_timer);
    // A server that ends mid-run keeps what it acquired, broken off, as a stop would.
    m_endingServer = true;
    if (m_state == SystemStatus::kInjecting || m_state == SystemStatus::kSingleInjection)
        stopNow(FrameworkClock::instance().now());
}

bool SimSystem::Uses(const BusInstrument* instrument) const
{
    return std::find(m_instruments.begin(), m_instruments.end(), instrument) != m_instruments.end();
}

void SimSystem::RemoveUser(const CString& user)
{
    auto it = std::find(m_users.begin(), m_users.end(), user);
    if (it != m_users.end())
        m_users.erase(it);
}

void SimSystem::fail(const QString& what)
{
    m_statusText = CString(what);
    std::fprintf(stderr, "kestrawn-acqd: %s: %s\n", m_config.name.GetString(), qPrintable(what));
}

void SimSystem::changed()
{
    if (m_context.stateChanged)
        m_context.stateChanged();
}
