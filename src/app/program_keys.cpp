#include "app/program_keys.h"

#include "finance/night_audit/program_sequences.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"

#include <QStringList>

namespace program_keys {
namespace {

const QString kLeft = QStringLiteral(
    "下列表的编号未能恢复，向这些表保存数据可能失败：\n%1\n"
    "请等其他电脑保存完这些表的数据后重新登录，程序会再次恢复这些编号。");
const QString kUnread = QStringLiteral(
    "程序表的编号未能读取，向这些表保存数据可能失败：\n%1\n请稍后重新登录，程序会再次读取并恢复这些编号。");

// Whether the last try left keys to set.
bool &left()
{
    static bool keys = [] {
        onResetGlobals([] { left() = false; });
        return false;
    }();
    return keys;
}

} // namespace

void setRight(Transaction &t)
{
    const std::optional<QList<program_objects::Unrestored>> unrestored = program_objects::repairSequences(t);
    left() = !unrestored || !unrestored->isEmpty();
    if (!unrestored) {
        msg::messageBox(QStringLiteral("错误"), kUnread.arg(t.failureReason()), msg::Icon::StopSign);
        return;
    }
    QStringList named;
    for (const program_objects::Unrestored &sequence : *unrestored)
        named << sequence.sequence.tableName + QStringLiteral("（%1）").arg(sequence.reason);
    if (!named.isEmpty())
        msg::messageBox(QStringLiteral("错误"), kLeft.arg(named.join(QLatin1Char('\n'))), msg::Icon::StopSign);
}

void setRightIfLeft(Transaction &t)
{
    if (left())
        setRight(t);
}

} // namespace program_keys
