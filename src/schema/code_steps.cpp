#include "schema/code_steps.h"

#include "platform/text.h"

#include <QHash>

namespace schema {
namespace {

// The card passwords kept as given become their digests; an empty password stays empty.
bool cardPasswordDigests(Transaction &t)
{
    const QList<Row> cards = t.select(QStringLiteral("SELECT hybh, password FROM xy_hygl WHERE password <> ''"));
    if (t.sqlcode == -1)
        return false;
    for (const Row &card : cards) {
        if (!t.execute(QStringLiteral("UPDATE xy_hygl SET password = ? WHERE hybh = ?"),
                       {text::passwordDigest(card.text(QStringLiteral("password"))), card.value(QStringLiteral("hybh"))}))
            return false;
    }
    return true;
}

// A table whose changes the room boards show, and the columns whose updates count.
struct BoardTable {
    QString table;
    QStringList columns;
};

QList<BoardTable> boardTables()
{
    return {
        {QStringLiteral("客房信息表"),
         {QStringLiteral("房间名称"), QStringLiteral("楼层名称"), QStringLiteral("当前状态"), QStringLiteral("床位数"),
          QStringLiteral("规格名称")}},
        {QStringLiteral("客房规格表"), {QStringLiteral("规格名称"), QStringLiteral("价格一")}},
        {QStringLiteral("客房客人入住表"), {QStringLiteral("房间名称"), QStringLiteral("入住时间"), QStringLiteral("记价方式")}},
        {QStringLiteral("客房客人入住历史表"), {QStringLiteral("退房时间")}},
        {QStringLiteral("u_kfydb"), {QStringLiteral("fjh")}},
    };
}

// "OLD.a <differs> NEW.a OR ..." over the columns.
QString anyChanged(const QStringList &columns, const QString &differs)
{
    QStringList tests;
    for (const QString &column : columns)
        tests << QStringLiteral("OLD.%1 %2 NEW.%1").arg(column, differs);
    return tests.join(QStringLiteral(" OR "));
}

// The boards' change mark: 房态变更次数 of 系统设置表 row 1 counts the committed changes of what
// the room boards show, so that a board's poll reads one row. On PostgreSQL the count goes up
// once per transaction as it commits (a deferred trigger), so two PCs wait on the row no longer
// than a commit; the embedded database has one writer at a time and counts each changed row.
// Other servers keep the column at 0 and the boards poll their tables.
bool roomBoardMark(Transaction &t)
{
    if (!t.execute(QStringLiteral("ALTER TABLE 系统设置表 ADD 房态变更次数 BIGINT NOT NULL DEFAULT 0")))
        return false;
    const Dialect::Backend backend = t.dialect().backend();
    if (backend == Dialect::Backend::Postgres) {
        if (!t.execute(QStringLiteral(
                "CREATE FUNCTION 房态变更计数() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                "BEGIN\n"
                "    IF current_setting('hotel.room_board_counted', true) IS DISTINCT FROM 'y' THEN\n"
                "        PERFORM set_config('hotel.room_board_counted', 'y', true);\n"
                "        UPDATE 系统设置表 SET 房态变更次数 = 房态变更次数 + 1 WHERE 编号 = 1;\n"
                "    END IF;\n"
                "    RETURN NULL;\n"
                "END\n"
                "$$")))
            return false;
        for (const BoardTable &watched : boardTables()) {
            const QString deferred = QStringLiteral(" ON %1 DEFERRABLE INITIALLY DEFERRED FOR EACH ROW ").arg(watched.table);
            if (!t.execute(QStringLiteral("CREATE CONSTRAINT TRIGGER tr_%1_房态 AFTER INSERT OR DELETE").arg(watched.table)
                           + deferred + QStringLiteral("EXECUTE FUNCTION 房态变更计数()"))
                || !t.execute(QStringLiteral("CREATE CONSTRAINT TRIGGER tr_%1_房态_修改 AFTER UPDATE OF %2")
                                  .arg(watched.table, watched.columns.join(QStringLiteral(", ")))
                              + deferred
                              + QStringLiteral("WHEN (%1) EXECUTE FUNCTION 房态变更计数()")
                                    .arg(anyChanged(watched.columns, QStringLiteral("IS DISTINCT FROM")))))
                return false;
        }
        return true;
    }
    if (backend != Dialect::Backend::Sqlite)
        return true;
    const QString count = QStringLiteral(" BEGIN UPDATE 系统设置表 SET 房态变更次数 = 房态变更次数 + 1 WHERE 编号 = 1; END");
    for (const BoardTable &watched : boardTables()) {
        if (!t.execute(QStringLiteral("CREATE TRIGGER tr_%1_房态_新增 AFTER INSERT ON %1").arg(watched.table) + count)
            || !t.execute(QStringLiteral("CREATE TRIGGER tr_%1_房态_删除 AFTER DELETE ON %1").arg(watched.table) + count)
            || !t.execute(QStringLiteral("CREATE TRIGGER tr_%1_房态_修改 AFTER UPDATE OF %2 ON %1 WHEN %3")
                              .arg(watched.table, watched.columns.join(QStringLiteral(", ")),
                                   anyChanged(watched.columns, QStringLiteral("IS NOT")))
                          + count))
            return false;
    }
    return true;
}

// Letters inside a guest's name are found through a trigram index on the embedded database: an
// FTS5 table over 客人信息表.姓名 (its rows by rowid, the names read from the table itself),
// kept by triggers and filled from the names already there. The servers use their own indexes.
bool guestNameTrigrams(Transaction &t)
{
    if (t.dialect().backend() != Dialect::Backend::Sqlite)
        return true;
    const QString index = QStringLiteral("ix_客人信息表_姓名_trigram");
    const QString removeOld = QStringLiteral("INSERT INTO %1 (%1, rowid, 姓名) VALUES ('delete', OLD.rowid, OLD.姓名);").arg(index);
    const QString addNew = QStringLiteral("INSERT INTO %1 (rowid, 姓名) VALUES (NEW.rowid, NEW.姓名);").arg(index);
    return t.execute(QStringLiteral("CREATE VIRTUAL TABLE %1 USING fts5(姓名, content='客人信息表', tokenize='trigram')").arg(index))
        && t.execute(QStringLiteral("CREATE TRIGGER tr_客人信息表_姓名_新增 AFTER INSERT ON 客人信息表 BEGIN %1 END").arg(addNew))
        && t.execute(QStringLiteral("CREATE TRIGGER tr_客人信息表_姓名_删除 AFTER DELETE ON 客人信息表 BEGIN %1 END").arg(removeOld))
        && t.execute(QStringLiteral("CREATE TRIGGER tr_客人信息表_姓名_修改 AFTER UPDATE OF 姓名 ON 客人信息表 "
                                    "WHEN OLD.姓名 IS NOT NEW.姓名 BEGIN %1 %2 END")
                         .arg(removeOld, addNew))
        && t.execute(QStringLiteral("INSERT INTO %1 (%1) VALUES ('rebuild')").arg(index));
}

} // namespace

CodeStep codeStep(const QString &name)
{
    static const QHash<QString, CodeStep> steps{
        {QStringLiteral("card_password_digests"), &cardPasswordDigests},
        {QStringLiteral("room_board_mark"), &roomBoardMark},
        {QStringLiteral("guest_name_trigrams"), &guestNameTrigrams},
    };
    return steps.value(name, nullptr);
}

QList<MadeColumns> madeByCodeStep(const QString &name, Dialect::Backend backend)
{
    if (name == QLatin1String("room_board_mark"))
        return {{QStringLiteral("系统设置表"), {QStringLiteral("房态变更次数")}}};
    if (name == QLatin1String("guest_name_trigrams") && backend == Dialect::Backend::Sqlite)
        return {{QStringLiteral("ix_客人信息表_姓名_trigram"), {QStringLiteral("姓名")}}};
    return {};
}

} // namespace schema
