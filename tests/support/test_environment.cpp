/*
 * Swaps process-wide state for a test: constructors put temporary folders, fixed clocks or a
 * recorded pause in place, destructors undo it. The clock and pause fakes install lambdas that
 * read the object itself, so it must stay where it was built while it lives. Their destructors
 * install an empty function, not the one found before, so fakes of one kind are not meant to nest.
 */
#include "test_environment.h"

#include "platform/clock.h"
#include "platform/dialect.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/skin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

TemporarySettings::TemporarySettings()
    : m_previousProgramFolder(paths::programFolder()), m_previousSettingsFolder(registry::storageFolder())
{
    QDir(m_dir.path()).mkpath(QStringLiteral("program"));
    QDir(m_dir.path()).mkpath(QStringLiteral("settings"));
    paths::setProgramFolder(programFolder());
    registry::setStorageFolder(settingsFolder());
    // Reloaded after both folders have changed; the destructor does the same after putting them
    // back.
    skin::reload();
}

TemporarySettings::~TemporarySettings()
{
    paths::setProgramFolder(m_previousProgramFolder);
    registry::setStorageFolder(m_previousSettingsFolder);
    skin::reload();
}

QString TemporarySettings::programFolder() const
{
    return m_dir.filePath(QStringLiteral("program"));
}

QString TemporarySettings::settingsFolder() const
{
    return m_dir.filePath(QStringLiteral("settings"));
}

void TemporarySettings::writeProgramFile(const QString &name, const QByteArray &bytes) const
{
    const QString path = QDir(programFolder()).filePath(name);
    // A name may hold a subfolder: for "a/b.txt" the folder "a" is made first, since QFile::open
    // creates none.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

FakeServerClock::FakeServerClock(QDateTime now) : m_now(std::move(now))
{
    clocks::setServerClock([this] { return m_now; });
}

FakeServerClock::~FakeServerClock()
{
    clocks::setServerClock({});
}

FakePcClock::FakePcClock(QDateTime now) : m_now(std::move(now))
{
    clocks::setPcClock([this] { return m_now; });
}

FakePcClock::~FakePcClock()
{
    clocks::setPcClock({});
}

FakePause::FakePause()
{
    clocks::setPause([this](int milliseconds) {
        m_lengths << milliseconds;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (m_during)
            m_during(milliseconds);
    });
}

FakePause::~FakePause()
{
    clocks::setPause({});
}

QDateTime at(const QString &canonical)
{
    return Dialect::toDateTime(canonical);
}
