/*
 * Reads and writes goods rows of u_spb through one shared grid definition and a few free
 * functions. An entry goes through setRow into a buffer row, and writeGoods then sends whatever
 * the buffer holds to the database, so setRow has to come first. Deletion does not pass through a
 * buffer: it runs its own statement by u_id, and a caller that shows the row must take it off its
 * list itself.
 */
#include "stock/goods/goods_data.h"

#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/pinyin.h"

namespace stock_goods {

namespace {

QVariant trimmedText(const QString &typed)
{
    // Qt tells a null QString from an empty one, so the null case is swapped for "" before it
    // reaches the buffer.
    const QString text = text::trimSpaces(typed);
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

} // namespace

const dw::Definition &dw_spb()
{
    using dw::Column;
    auto text = [](const char *name, const char *heading, int widthUnits, int limitBytes) {
        return Column(QLatin1String(name))
            .heading(QString::fromUtf8(heading))
            .width(units::toPixelsX(widthUnits))
            .editable(limitBytes);
    };
    static const dw::Definition d = dw::Definition(QStringLiteral("dw_spb"))
                                        .select(QStringLiteral("SELECT u_id, spmc, gg, cd, cjf FROM u_spb"))
                                        .column(Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
                                        .column(text("spmc", "商品名称", 700, kNameBytes))
                                        .column(text("gg", "规    格", 400, kSpecBytes))
                                        .column(text("cd", "产    地", 400, kOriginBytes))
                                        .column(text("cjf", "助记符", 500, kShortCodeBytes))
                                        .updateTable(QStringLiteral("u_spb"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
    return d;
}

QString shortCodeOf(const QString &name)
{
    // The cut comes last because the limit is on the code, not on the name: 20 initials would be
    // shortened to the first 15.
    return text::leftGbkBytes(uf_getfirstletter(text::trimSpaces(name)), kShortCodeBytes);
}

void setRow(dw::DataStore &buffer, int row, const GoodsEntry &typed)
{
    buffer.setItem(row, QStringLiteral("spmc"), trimmedText(typed.name));
    buffer.setItem(row, QStringLiteral("gg"), trimmedText(typed.model));
    buffer.setItem(row, QStringLiteral("cd"), trimmedText(typed.origin));
    buffer.setItem(row, QStringLiteral("cjf"), trimmedText(typed.shortCode));
}

bool writeGoods(dw::DataStore &buffer)
{
    Operation op(db::sqlca(), QStringLiteral("错误："));
    // A failed update skips the commit, so a commit follows only a complete write.
    if (!buffer.update(op, kSaveFailed) || !op.commit(kSaveFailed))
        return false;
    // The change marks go only after the commit; cleared earlier, a row that never reached the
    // database would count as saved.
    buffer.resetUpdate();
    return true;
}

QString deleteQuestion(const QString &name)
{
    return QStringLiteral("确认删除") + name + QStringLiteral("的记录吗?");
}

bool deleteGoods(Operation &op, qint64 id)
{
    // No commit here: the caller's Operation decides when the deletion becomes final, as
    // removeGoods does.
    return op.execute(QStringLiteral("DELETE FROM u_spb WHERE u_id = ?"), {id}, kDeleteFailed);
}

bool removeGoods(qint64 id)
{
    Operation op(db::sqlca());
    return deleteGoods(op, id) && op.commit(kDeleteFailed);
}

} // namespace stock_goods
