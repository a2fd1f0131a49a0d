#include "settings/database/initialisation_data.h"

#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/settings.h"
#include "platform/transaction.h"

namespace initialisation {

namespace {

const QString kSettingsTable = QStringLiteral("系统设置表");

// The business tables, emptied in this order (a delete of no rows succeeds).
const char *const kEmptiedBeforeRooms[] = {
    "jd_gffb", "jd_gffzb", "jd_gzqb", "jd_gzyb", "jd_gzmxb", "jd_hysjzb", "jd_hysydb", "客房客人入住表备份",
    "杂费详单表", "u_dhfqd", "u_cyfqd", "u_krxxtt", "u_kfydb", "u_szb", "u_bzb", "u_krhx", "jd_krtz",
    "jd_yhjz", "jd_yjb", "冲帐费用表", "u_xfsyb", "期内发生明细表", "业务员提成表", "交缴接表", "入住临时表",
    "员工登录表", "客人信息表", "客房历史表", "客房客人入住表",
};
const char *const kEmptiedAfterRooms[] = {
    "客房客人入住历史表", "u_djb", "u_bsb", "u_ckb", "u_rkb", "u_kcb", "签单结账表", "物品寄存表", "附加费用表",
};

Statement emptied(const char *table)
{
    const QString name = QString::fromUtf8(table);
    return {.label = name, .sql = QStringLiteral("DELETE FROM ") + name};
}

// A price type's settings row: the count of types in use (row 2) or the price and stay names.
Statement settingsRow(int row, const QString &set, const QVariantList &binds)
{
    const QString label = kSettingsTable + QStringLiteral(" 编号%1").arg(row);
    QVariantList all = binds;
    all << row;
    return {.label = label, .sql = QStringLiteral("UPDATE 系统设置表 SET %1 WHERE 编号 = ?").arg(set), .binds = all,
            .mustChange = true, .noRowText = label + QStringLiteral(" 没有这一行")};
}

} // namespace

QList<Statement> statements(const QDateTime &now)
{
    QList<Statement> list;
    for (const char *table : kEmptiedBeforeRooms)
        list << emptied(table);
    // The stays are gone: no room stays occupied by them.
    list << Statement{.label = QStringLiteral("客房信息表"),
                      .sql = QStringLiteral("UPDATE 客房信息表 SET 当前状态 = 0 WHERE 当前状态 IN (1, 5)")};
    for (const char *table : kEmptiedAfterRooms)
        list << emptied(table);

    const QString names = QStringLiteral("整型值 = ?, 字串值30 = ?, 字串值200 = ?, 金币值 = 0");
    list << settingsRow(2, QStringLiteral("整型值 = 5, 字串值200 = ?, 时间值 = ?, 金币值 = 0"),
                        {QStringLiteral("系统管理员"), now});
    list << settingsRow(3, names, {1, QStringLiteral("标准价"), QStringLiteral("标准入住")});
    list << settingsRow(4, names + QStringLiteral(", 时间值 = ?"), {0, QStringLiteral("会员价"), QStringLiteral("会员入住"), now});
    list << settingsRow(5, names + QStringLiteral(", 时间值 = ?"), {0, QStringLiteral("团体价"), QStringLiteral("团体入住"), now});
    // Row 6's time is the daily housekeeping time: it stays.
    list << settingsRow(6, names, {0, QStringLiteral("钟点价"), QStringLiteral("钟点入住")});
    list << settingsRow(7, names + QStringLiteral(", 时间值 = ?"), {0, QStringLiteral("包月价"), QStringLiteral("包月入住"), now});

    list << emptied("u_zdszb") << emptied("u_zbyb");
    list << Statement{.label = QStringLiteral("u_zdszb"), .sql = QStringLiteral("INSERT INTO u_zdszb (zdh, zc) VALUES (?, ?)"),
                      .binds = {QStringLiteral("总台一号机"), QStringLiteral("否")}};
    return list;
}

QStringList tables()
{
    QStringList names;
    for (const Statement &statement : statements(QDateTime()))
        names << statement.label.section(QLatin1Char(' '), 0, 0);
    names.removeDuplicates();
    return names;
}

bool initialise(Operation &op)
{
    // Every statement runs, so that the log names each one that failed.
    bool ok = true;
    for (const Statement &s : statements(f_getdate())) {
        const bool done = s.mustChange ? op.executeChanging(s.sql, s.binds, s.label, s.noRowText)
                                       : op.execute(s.sql, s.binds, s.label);
        ok = done && ok;
    }
    return ok && !op.failed();
}

QString failureMessage(const FailureLog &log)
{
    return QStringLiteral("初始化数据库出现如下错误：") + QString::number(log.failures().size()) + QLatin1Char('\n') +
           log.text();
}

Result run(Transaction &t, const std::function<bool()> &confirm)
{
    FailureLog log(t);
    {
        Operation op(log);
        if (!initialise(op)) {
            log.rollback();
            return {Outcome::Failed, failureMessage(log)};
        }
        if (!confirm()) {
            log.rollback();
            return {Outcome::Cancelled, {}};
        }
        if (!op.commit())
            return {Outcome::Failed, failureMessage(log)};
    }
    setTerminalName(QString());
    return {Outcome::Done, {}};
}

} // namespace initialisation
