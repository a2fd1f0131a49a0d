#include "stock_history.h"

#include "bench_support.h"

#include "platform/transaction.h"

#include <vector>

namespace stock_history {

namespace {

using bench::BulkInsert;
using bench::Random;

const char *const kWords[] = {"啤酒", "可乐", "香烟", "茶叶", "毛巾", "牙刷", "拖鞋", "纸巾", "矿泉水", "咖啡"};
const char *const kCategories[] = {"酒水", "香烟", "茶叶", "客房用品", "饮料"};

// Hundredths as the text a NUMERIC(12,2) column is bound with.
QString decimal(qint64 hundredths)
{
    const QString sign = hundredths < 0 ? QStringLiteral("-") : QString();
    const qint64 size = hundredths < 0 ? -hundredths : hundredths;
    return sign + QStringLiteral("%1.%2").arg(size / 100).arg(size % 100, 2, 10, QLatin1Char('0'));
}

class Generator {
public:
    Generator(Transaction &t, const Settings &settings)
        : t_(t), settings_(settings), random_(quint64(settings.seed) ^ 0x570C4B15ULL), first_(settings.end.addDays(-settings.days))
    {
    }

    std::optional<Summary> run()
    {
        bench::IndexesAside indexes(t_, {QStringLiteral("u_rkb"), QStringLiteral("u_ckb"), QStringLiteral("u_bsb"), QStringLiteral("u_kcb")});
        const bool ok = t_.begin() && indexes.drop() && warehouses() && goods() && lines() && stockTakes() && stockRows()
                     && indexes.restore() && t_.commit();
        if (!ok) {
            t_.rollback();
            return std::nullopt;
        }
        return summary_;
    }

private:
    QString goodsName(int item) const
    {
        if (item == settings_.goods - 1 && item > 0)
            item -= 1;
        return QString::fromUtf8(kWords[item % int(std::size(kWords))]) + QStringLiteral("%1").arg(item + 1, 4, 10, QLatin1Char('0'));
    }
    // A moment of the span, every day alike.
    QDateTime someMoment() { return first_.addSecs(random_.below(qint64(settings_.days) * 86400)); }
    int someWarehouse() { return int(random_.below(settings_.warehouses)); }
    int someGoods() { return int(random_.skewed(settings_.goods)); }

    bool warehouses()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO jd_kfckb (bh, ckmc)"), 2);
        for (int w = 0; w < settings_.warehouses; ++w) {
            if (!rows.add({QString::number(w + 1), warehouseName(w)}))
                return false;
        }
        summary_.warehouses = settings_.warehouses;
        return rows.flush();
    }

    bool goods()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, jg, xmlb, kcjs)"), 5);
        for (int i = 0; i < settings_.goods; ++i) {
            if (!rows.add({goodsName(i), QStringLiteral("SP%1").arg(i + 1), decimal(100 * (1 + random_.below(200))),
                           QString::fromUtf8(kCategories[i % int(std::size(kCategories))]), QStringLiteral("是")}))
                return false;
        }
        if (!rows.flush())
            return false;
        // The keys the goods were given, in their order.
        const std::optional<QStringList> keys = t_.selectTexts(QStringLiteral("SELECT u_id FROM u_xfxmb ORDER BY u_id"));
        for (const QString &key : keys.value_or(QStringList()))
            keys_.push_back(key.toLongLong());
        summary_.goods = qint64(keys_.size());
        return int(keys_.size()) == settings_.goods;
    }

    bool lines()
    {
        BulkInsert receipts(t_, QStringLiteral("INSERT INTO u_rkb (rkdh, spmc, sl, dw, dj, cfck, jsr, jhrq, xfxmid, czr, flag)"), 11);
        BulkInsert issues(t_, QStringLiteral("INSERT INTO u_ckb (ckdh, spmc, sl, dw, jsr, fhrq, shbm, xfxmid, czr, ckmc, flag)"), 11);
        for (qint64 n = 0; n < settings_.lines; ++n) {
            const int item = someGoods();
            const QString warehouse = warehouseName(someWarehouse());
            const QString number = QStringLiteral("D%1").arg(n + 1, 8, 10, QLatin1Char('0'));
            const qint64 quantity = 1 + random_.below(50);
            const QDateTime when = someMoment();
            const bool back = random_.percent(10);
            if (random_.below(5) < 3) {
                if (!receipts.add({number, goodsName(item), quantity, QStringLiteral("个"), decimal(100 + random_.below(5000)), warehouse,
                                   QStringLiteral("经办人"), when, keys_[size_t(item)], QStringLiteral("操作员"),
                                   back ? QStringLiteral("llth") : QStringLiteral("rk")}))
                    return false;
                ++summary_.receiptLines;
            } else {
                if (!issues.add({number, goodsName(item), quantity, QStringLiteral("个"), QStringLiteral("经办人"), when,
                                 QStringLiteral("客房部"), keys_[size_t(item)], QStringLiteral("操作员"), warehouse,
                                 back ? QStringLiteral("rkth") : QStringLiteral("ck")}))
                    return false;
                ++summary_.issueLines;
            }
        }
        return receipts.flush() && issues.flush();
    }

    bool stockTakes()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO u_bsb (xfxmid, spmc, ykc, xkc, czr, rq, ckmc)"), 7);
        for (qint64 n = 0; n < settings_.stockTakes; ++n) {
            const int item = someGoods();
            const qint64 before = random_.below(100000);
            const qint64 after = std::max<qint64>(0, before + random_.below(2001) - 1000);
            if (!rows.add({keys_[size_t(item)], goodsName(item), decimal(before), decimal(after), QStringLiteral("操作员"), someMoment(),
                           warehouseName(someWarehouse())}))
                return false;
            ++summary_.stockTakes;
        }
        return rows.flush();
    }

    bool stockRows()
    {
        BulkInsert rows(t_, QStringLiteral("INSERT INTO u_kcb (kh, spmc, cjf, xfxmid, dw, jhrq, kc, gjsl, ckmc)"), 9);
        for (int w = 0; w < settings_.warehouses; ++w) {
            for (int item = 0; item < settings_.goods; ++item) {
                if (!rows.add({QStringLiteral("B%1").arg(item + 1), goodsName(item), QStringLiteral("SP%1").arg(item + 1), keys_[size_t(item)],
                               QStringLiteral("个"), someMoment(), decimal(random_.below(100000)), 10, warehouseName(w)}))
                    return false;
                ++summary_.stockRows;
            }
        }
        return rows.flush();
    }

    Transaction &t_;
    const Settings &settings_;
    Random random_;
    QDateTime first_;
    std::vector<qint64> keys_;
    Summary summary_;
};

} // namespace

QString warehouseName(int index)
{
    return QStringLiteral("仓库%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

std::optional<Summary> generate(Transaction &t, const Settings &settings)
{
    return Generator(t, settings).run();
}

} // namespace stock_history
