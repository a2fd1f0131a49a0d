#pragma once

#include <QString>

// How the room-change windows carry a read and show one that failed. The guest panel of those
// windows is read by guest_panel::readGuestByNumber.
namespace replace_reads {

// What a read found, or that it failed (with the database's text).
template <typename T>
struct Read {
    T value{};
    bool failed = false;
    QString databaseText;  // why it failed
};

// A failed read is shown under kReadFailedTitle as failureMessage(databaseText); the window then
// keeps what it showed and what was typed.
inline const QString kReadFailedTitle = QStringLiteral("错误");
inline const QString kReadFailed = QStringLiteral("读取数据出错：");
QString failureMessage(const QString &databaseText);

} // namespace replace_reads
