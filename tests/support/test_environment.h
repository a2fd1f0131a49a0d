#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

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

QDateTime at(const QString &canonical);  // "yyyy-MM-dd HH:mm:ss"
