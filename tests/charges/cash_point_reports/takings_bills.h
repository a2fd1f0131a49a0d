#pragma once

#include "platform/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariant>

// The bills of a cash system for the takings summaries, written on either transaction (the
// sauna's in the hotel's database, the restaurant's in its own). Day D = kDay, times D 12:00
// unless written; cashiers 张 and 李 (and 王 in the restaurant only):
//   dh   czy jjfs        gzjz  bz          zkhje  ss    lines: item sl xmzj
//   B01  张  现金结帐                       90    100   桑拿 2 60; 按摩 1 40
//   B02  李  银行卡                         50     50   桑拿 1 30; 啤酒 2 20
//   B03  张  退单                            0    999   桑拿 5 500
//   B04  李  挂帐        null               35     40   双名 1 20; 空类 1 20
//   B05  张  挂帐        1                  70     70   茶 1 70
//   B06  李  挂帐        0                  15     15   啤酒 null 15
//   B07  张  计次卡                         null   25   按摩 1 25
//   B08  李  现金结帐          "  客房充值"   0    200   桑拿 9 900
//   B09  张  会员结帐          "餐饮"         0     33   按摩 1 33
//   B10  李  免费                            0     12   啤酒 1 0; 果盘 1 12
//   B11  张  转客房结帐                      60     60   果盘 -1 -12; 桑拿 2 72
//   B12  张  现金结帐                         8      8   (no lines)
//   B13  李  现金结帐  D+1 00:00:00           0   1000   桑拿 1 1000
//   B14  张  现金结帐  D-1 23:59:59           0   1000   桑拿 1 1000
//   B15  张  银行卡    D 23:59:59             5      5   青岛"纯生" 1 5
//   R01  王  现金结帐  (restaurant only)     null    7   (no lines)
// Items: 桑拿 洗浴类, 按摩 服务类, 啤酒 and 青岛"纯生" 酒水类, 果盘 水果类, 双名 twice (酒水类,
// 服务类), 空类 with an empty category; 茶 is no item.
namespace takings_bills {

inline const QDate kDay(2026, 5, 18);

inline bool add(Transaction &t, bool restaurant)
{
    struct Bill {
        const char *dh, *czy, *jjfs;
        QVariant gzjz;
        const char *bz;
        QVariant zkhje;
        const char *ss;
        QDateTime sj;
    };
    const QDateTime noon(kDay, QTime(12, 0));
    const QVariant null;
    const QList<Bill> bills{
        {"B01", "张", "现金结帐", null, "", "90", "100", noon},
        {"B02", "李", "银行卡", null, "", "50", "50", noon},
        {"B03", "张", "退单", null, "", "0", "999", noon},
        {"B04", "李", "挂帐", null, "", "35", "40", noon},
        {"B05", "张", "挂帐", "1", "", "70", "70", noon},
        {"B06", "李", "挂帐", "0", "", "15", "15", noon},
        {"B07", "张", "计次卡", null, "", null, "25", noon},
        {"B08", "李", "现金结帐", null, "  客房充值", "0", "200", noon},
        {"B09", "张", "会员结帐", null, "餐饮", "0", "33", noon},
        {"B10", "李", "免费", null, "", "0", "12", noon},
        {"B11", "张", "转客房结帐", null, "", "60", "60", noon},
        {"B12", "张", "现金结帐", null, "", "8", "8", noon},
        {"B13", "李", "现金结帐", null, "", "0", "1000", QDateTime(kDay.addDays(1), QTime(0, 0))},
        {"B14", "张", "现金结帐", null, "", "0", "1000", QDateTime(kDay.addDays(-1), QTime(23, 59, 59))},
        {"B15", "张", "银行卡", null, "", "5", "5", QDateTime(kDay, QTime(23, 59, 59))},
    };
    struct Line {
        const char *dh, *xfxm;
        QVariant sl;
        const char *xmzj;
    };
    const QList<Line> lines{
        {"B01", "桑拿", "2", "60"},   {"B01", "按摩", "1", "40"},  {"B02", "桑拿", "1", "30"},
        {"B02", "啤酒", "2", "20"},   {"B03", "桑拿", "5", "500"}, {"B04", "双名", "1", "20"},
        {"B04", "空类", "1", "20"},   {"B05", "茶", "1", "70"},    {"B06", "啤酒", null, "15"},
        {"B07", "按摩", "1", "25"},   {"B08", "桑拿", "9", "900"}, {"B09", "按摩", "1", "33"},
        {"B10", "啤酒", "1", "0"},    {"B10", "果盘", "1", "12"},  {"B11", "果盘", "-1", "-12"},
        {"B11", "桑拿", "2", "72"},   {"B13", "桑拿", "1", "1000"}, {"B14", "桑拿", "1", "1000"},
        {"B15", "青岛\"纯生\"", "1", "5"},
    };
    const QList<std::pair<const char *, const char *>> items{
        {"桑拿", "洗浴类"}, {"按摩", "服务类"}, {"啤酒", "酒水类"}, {"青岛\"纯生\"", "酒水类"},
        {"果盘", "水果类"}, {"双名", "酒水类"}, {"双名", "服务类"}, {"空类", ""}};
    const auto text = [](const char *s) { return QString::fromUtf8(s); };
    for (const Bill &b : bills)
        if (!t.execute(QStringLiteral("INSERT INTO xy_jz (dh, czy, jjfs, gzjz, bz, zkhje, ss, sj) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {text(b.dh), text(b.czy), text(b.jjfs), b.gzjz, text(b.bz), b.zkhje, text(b.ss), b.sj}))
            return false;
    if (restaurant
        && !t.execute(QStringLiteral("INSERT INTO xy_jz (dh, czy, jjfs, ss, sj) VALUES ('R01', ?, ?, 7, ?)"),
                      {text("王"), text("现金结帐"), noon}))
        return false;
    for (const Line &l : lines)
        if (!t.execute(QStringLiteral("INSERT INTO xy_jzzd (dh, xfxm, sl, xmzj) VALUES (?, ?, ?, ?)"),
                       {text(l.dh), text(l.xfxm), l.sl, text(l.xmzj)}))
            return false;
    for (const auto &[name, category] : items)
        if (!t.execute(QStringLiteral("INSERT INTO xy_splb_spxmsz (xmmc, xmlb) VALUES (?, ?)"), {text(name), text(category)}))
            return false;
    const QStringList operators = restaurant ? QStringList{QStringLiteral("李"), QStringLiteral("王"), QStringLiteral("张")}
                                             : QStringList{QStringLiteral("张"), QStringLiteral("李")};
    for (const QString &name : operators)
        if (!t.execute(QStringLiteral("INSERT INTO A_OPERLOGIN (opername) VALUES (?)"), {name}))
            return false;
    return t.commit();
}

} // namespace takings_bills
