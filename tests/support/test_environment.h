#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// Per-PC settings (the registry replacement) and the program folder in a temporary folder for
// the lifetime of the object; both are restored afterwards.
class TemporarySettings {
public:
    TemporarySettings();
    ~TemporarySettings();
    QString programFolder() const;
    QString settingsFolder() const;
    // Writes a file (UTF-8 unless bytes are given) into the program folder.
    void writeProgramFile(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
    QString m_previousProgramFolder;
    QString m_previousSettingsFolder;
};

// Replaces the server clock (f_getdate) while it lives.
class FakeServerClock {
public:
    explicit FakeServerClock(QDateTime now);
    ~FakeServerClock();
    void set(const QDateTime &now) { m_now = now; }
    void advance(qint64 seconds) { m_now = m_now.addSecs(seconds); }
    QDateTime now() const { return m_now; }

private:
    QDateTime m_now;
};

// Replaces the PC clock while it lives.
class FakePcClock {
public:
    explicit FakePcClock(QDateTime now);
    ~FakePcClock();
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

// Replaces the pause (pauseFor) while it lives: a pause takes no time, lets the windows paint
// as the real one does, then calls what whilePausing() gave (what the test sees meanwhile); the
// length of each is recorded.
class FakePause {
public:
    FakePause();
    ~FakePause();
    void whilePausing(std::function<void(int milliseconds)> during) { m_during = std::move(during); }
    const QList<int> &lengths() const { return m_lengths; }

private:
    std::function<void(int)> m_during;
    QList<int> m_lengths;
};

QDateTime at(const QString &canonical);  // "yyyy-MM-dd HH:mm:ss"
