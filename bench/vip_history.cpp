#include "vip_history.h"

#include "history_extension.h"

#include "platform/dialect.h"
#include "platform/money.h"
#include "platform/transaction.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <vector>

namespace vip_history {

namespace {

using bench::BulkInsert;
using bench::Random;

const QString kMarkerTable = QStringLiteral("bench_vip_history");
// The card numbers of the VIPs' accounts: the prefix and six digits (other extensions have cards too).
const QString kCardPrefix = QStringLiteral("8800");
const QString kPeopleTable = QStringLiteral("bench_guest_people");

// Surnames, the common ones first and repeated by weight; given-name characters.
const QStringList kSurnames = [] {
    QStringList list;
    const QStringList common{QStringLiteral("王"), QStringLiteral("李"), QStringLiteral("张"), QStringLiteral("刘"),
                             QStringLiteral("陈"), QStringLiteral("杨"), QStringLiteral("黄"), QStringLiteral("赵"),
                             QStringLiteral("吴"), QStringLiteral("周")};
    for (int weight = 0; weight < 5; ++weight)
        list += common;
    list += QString::fromUtf8("徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛闫段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤")
                .split(QString(), Qt::SkipEmptyParts);
    return list;
}();
const QStringList kGiven = QString::fromUtf8("伟芳娜秀英敏静丽强磊军洋勇艳杰娟涛明超秀兰霞平刚桂英华建国文辉玲红波鹏飞斌宇浩凯健俊帆帅旭宁龙林欢佳"
                                             "阳雪梅琳晨瑞博鑫昊然子涵欣怡雨轩思远志勇海燕春梅金凤秋菊振东宏伟晓东立新永刚")
                                 .split(QString(), Qt::SkipEmptyParts);

struct Region {
    const char *code;
    const char *place;  // 籍贯
};
const Region kRegions[] = {{"110101", "北京"}, {"310101", "上海"}, {"440103", "广州"}, {"440303", "深圳"}, {"330102", "杭州"},
                           {"320102", "南京"}, {"420102", "武汉"}, {"510104", "成都"}, {"500103", "重庆"}, {"610102", "西安"},
                           {"370102", "济南"}, {"210102", "大连"}, {"350203", "厦门"}, {"430102", "长沙"}, {"120101", "天津"},
                           {"410102", "郑州"}, {"530102", "昆明"}, {"450102", "南宁"}, {"220102", "长春"}, {"230102", "哈尔滨"}};
constexpr int kRegionCount = int(sizeof kRegions / sizeof kRegions[0]);

// The items of the cash points: name, price in cents, cash point. Some are part of others'
// names (茶 of 红茶 and 绿茶), as a hotel's list has them.
struct Item {
    const char *name;
    qint64 price;
    const char *point;
};
const Item kItems[] = {{"红茶", 3800, "茶艺吧"},   {"茶", 1800, "茶艺吧"},      {"绿茶", 3200, "茶艺吧"},  {"咖啡", 2800, "大堂吧"},
                       {"早餐", 4800, "西餐厅"},   {"自助晚餐", 16800, "西餐厅"}, {"中餐", 22000, "中餐厅"}, {"啤酒", 1500, "大堂吧"},
                       {"红酒", 38800, "中餐厅"},  {"果盘", 6800, "KTV"},        {"KTV包厢", 48000, "KTV"},  {"桑拿", 18800, "桑拿中心"},
                       {"足浴", 12800, "桑拿中心"}, {"按摩", 19800, "桑拿中心"},  {"游泳", 5000, "健身中心"}, {"健身", 6000, "健身中心"},
                       {"洗衣", 3000, "客房中心"},  {"干洗", 6000, "客房中心"},   {"送餐", 2000, "中餐厅"},  {"矿泉水", 500, "商场"},
                       {"香烟", 2500, "商场"},      {"纪念品", 8800, "商场"},     {"鲜花", 12000, "商场"},   {"停车", 2000, "前台"},
                       {"租车", 30000, "商务中心"}, {"复印", 200, "商务中心"},    {"打印", 300, "商务中心"}, {"传真", 1000, "商务中心"},
                       {"会议室", 80000, "商务中心"}, {"宵夜", 8800, "中餐厅"}};
constexpr int kItemCount = int(sizeof kItems / sizeof kItems[0]);

struct Person {
    QString name;
    QString id;  // empty: none
    int sex;
    QDate birth;
    int region;
    int street;
    int firstGuest = -1;  // the index of the person's first guest record
};

struct Guest {
    QString number;
    QString room;
    QDateTime registered;
    bool departed;
    int person;
};

QString idNumber(const Region &region, const QDate &birth, int sequence)
{
    const QString body = QLatin1String(region.code) + birth.toString(QStringLiteral("yyyyMMdd"))
                       + QStringLiteral("%1").arg(sequence % 1000, 3, 10, QLatin1Char('0'));
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (body.at(i).unicode() - '0') * weights[i];
    return body + QString(QStringLiteral("10X98765432")).at(sum % 11);
}

QStringList settingsTexts(const Settings &s)
{
    return {QStringLiteral("1"), QString::number(s.seed), QString::number(s.consumptionLines), QString::number(s.vips),
            QString::number(s.cards), QString::number(s.regulars), QString::number(s.returningShare), QString::number(s.withoutId)};
}

QJsonObject toJson(const Summary &s)
{
    QJsonObject o;
    o.insert(QStringLiteral("people"), double(s.people));
    o.insert(QStringLiteral("guests"), double(s.guests));
    o.insert(QStringLiteral("consumptionLines"), double(s.consumptionLines));
    o.insert(QStringLiteral("vips"), double(s.vips));
    o.insert(QStringLiteral("cards"), double(s.cards));
    o.insert(QStringLiteral("regularName"), s.regularName);
    o.insert(QStringLiteral("regularId"), s.regularId);
    o.insert(QStringLiteral("regularGuest"), s.regularGuest);
    o.insert(QStringLiteral("regularRecords"), double(s.regularRecords));
    return o;
}

Summary fromJson(const QJsonObject &o)
{
    using history_extension::count;
    Summary s;
    s.people = count(o, "people");
    s.guests = count(o, "guests");
    s.consumptionLines = count(o, "consumptionLines");
    s.vips = count(o, "vips");
    s.cards = count(o, "cards");
    s.regularName = o.value(QStringLiteral("regularName")).toString();
    s.regularId = o.value(QStringLiteral("regularId")).toString();
    s.regularGuest = o.value(QStringLiteral("regularGuest")).toString();
    s.regularRecords = count(o, "regularRecords");
    s.seconds = o.value(QStringLiteral("seconds")).toDouble();
    return s;
}

QDateTime wallClock(const QVariant &value)
{
    QString text = value.toString().left(19);
    text.replace(QLatin1Char('T'), QLatin1Char(' '));
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

class Generator {
public:
    Generator(Transaction &t, const Settings &settings) : t_(t), settings_(settings), random_(quint64(settings.seed) ^ 0x51F0C0FFEE5EEDULL) {}

    std::optional<Summary> run()
    {
        bench::IndexesAside indexes(t_, {QStringLiteral("客人信息表"), QStringLiteral("u_xfsyb"), QStringLiteral("u_vipkh")});
        const bool ok = t_.begin() && clear() && readGuests() && indexes.drop() && people() && consumption() && vips()
                     && indexes.restore();
        if (!ok)
            return std::nullopt;
        return summary_;
    }

private:
    bool clear()
    {
        return t_.execute(QStringLiteral("DELETE FROM u_xfsyb"))
            && t_.execute(QStringLiteral("DELETE FROM xy_hygl WHERE hybh LIKE ?"), {kCardPrefix + QLatin1Char('%')}) && t_.execute(QStringLiteral("DELETE FROM u_vipkh"));
    }

    bool readGuests()
    {
        QSqlQuery query(t_.database());
        query.setForwardOnly(true);
        if (!query.exec(QStringLiteral("SELECT 客人编号, 房间名称, 登记时间, 离开 FROM 客人信息表 ORDER BY 客人编号"))) {
            t_.sqlerrtext = query.lastError().text();
            return false;
        }
        while (query.next())
            guests_.push_back({query.value(0).toString(), query.value(1).toString(), wallClock(query.value(2)), query.value(3).toInt() == 1, -1});
        return true;
    }

    Person newPerson()
    {
        Person p;
        p.sex = int(random_.below(2));
        p.name = kSurnames.at(random_.below(kSurnames.size())) + kGiven.at(random_.skewed(kGiven.size()));
        if (random_.percent(60))
            p.name += kGiven.at(random_.below(kGiven.size()));
        p.birth = QDate(1950, 1, 1).addDays(random_.below(50 * 365));
        p.region = int(random_.below(kRegionCount));
        p.street = int(random_.below(500)) + 1;
        if (!random_.percent(settings_.withoutId))
            p.id = idNumber(kRegions[p.region], p.birth, int(people_.size()));
        return p;
    }

    // Each guest record a person: a regular coming back, or someone new. The people's data go
    // into the guest records through a table of their own, one update.
    bool people()
    {
        const QVariant none;
        if (!t_.execute(QStringLiteral("CREATE TABLE %1 (客人编号 VARCHAR(16) PRIMARY KEY, 姓名 VARCHAR(30), 性别 INTEGER, "
                                       "出生日期 TIMESTAMP(0), 民族 VARCHAR(50), 籍贯 VARCHAR(50), 证件类型 VARCHAR(30), "
                                       "证件号码 VARCHAR(50), 住址 VARCHAR(200))")
                            .arg(kPeopleTable)))
            return false;
        BulkInsert rows(t_, QStringLiteral("INSERT INTO %1 (客人编号, 姓名, 性别, 出生日期, 民族, 籍贯, 证件类型, 证件号码, 住址)").arg(kPeopleTable), 9);
        std::vector<int> records;
        for (int g = 0; g < int(guests_.size()); ++g) {
            Guest &guest = guests_[size_t(g)];
            const qint64 pool = std::min<qint64>(settings_.regulars, qint64(people_.size()));
            if (pool > 0 && random_.percent(settings_.returningShare)) {
                guest.person = int(random_.skewed(pool));
            } else {
                guest.person = int(people_.size());
                people_.push_back(newPerson());
                people_.back().firstGuest = g;
                records.push_back(0);
            }
            ++records[size_t(guest.person)];
            const Person &p = people_[size_t(guest.person)];
            const Region &region = kRegions[p.region];
            if (!rows.add({guest.number, p.name, p.sex, p.birth.startOfDay().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                           QStringLiteral("汉族"), QString::fromUtf8(region.place), p.id.isEmpty() ? none : QVariant(QStringLiteral("身份证")),
                           p.id.isEmpty() ? none : QVariant(p.id),
                           QString::fromUtf8(region.place) + QStringLiteral("市人民路%1号").arg(p.street)}))
                return false;
        }
        if (!rows.flush())
            return false;
        const bool sqlite = t_.dialect().backend() == Dialect::Backend::Sqlite;
        const QString set = QStringLiteral("姓名 = p.姓名, 性别 = p.性别, 出生日期 = p.出生日期, 民族 = p.民族, 籍贯 = p.籍贯, "
                                           "证件类型 = p.证件类型, 证件号码 = p.证件号码, 住址 = p.住址");
        const QString update = sqlite ? QStringLiteral("UPDATE 客人信息表 SET %1 FROM %2 p WHERE p.客人编号 = 客人信息表.客人编号")
                                      : QStringLiteral("UPDATE 客人信息表 g SET %1 FROM %2 p WHERE p.客人编号 = g.客人编号");
        if (!t_.execute(update.arg(set, kPeopleTable)) || !t_.execute(QStringLiteral("DROP TABLE ") + kPeopleTable))
            return false;

        // The regular with the most guest records, and ID number, for the take-over.
        int top = -1;
        for (int i = 0; i < int(people_.size()); ++i) {
            if (!people_[size_t(i)].id.isEmpty() && (top < 0 || records[size_t(i)] > records[size_t(top)]))
                top = i;
        }
        for (int g = int(guests_.size()) - 1; g >= 0 && top >= 0; --g) {
            if (guests_[size_t(g)].person == top && guests_[size_t(g)].departed) {
                summary_.regularGuest = guests_[size_t(g)].number;
                break;
            }
        }
        if (top >= 0) {
            summary_.regularName = people_[size_t(top)].name;
            summary_.regularId = people_[size_t(top)].id;
            summary_.regularRecords = records[size_t(top)];
        }
        summary_.people = qint64(people_.size());
        summary_.guests = qint64(guests_.size());
        return true;
    }

    // The lines spread over the guest records, each guest's on one bill of the day after the
    // check-in, about as many per guest as the total allows.
    bool consumption()
    {
        BulkInsert lines(t_, QStringLiteral("INSERT INTO u_xfsyb (krbh, krxm, fjmc, xmmc, gg, dj, je, zk, syy, rq, dh, jzfs, syd, sl, xfxmid)"), 15);
        QHash<QString, int> bills;
        qint64 left = settings_.consumptionLines;
        const qint64 count = qint64(guests_.size());
        for (qint64 g = 0; g < count && left > 0; ++g) {
            const Guest &guest = guests_[size_t(g)];
            const qint64 remainingGuests = count - g;
            const qint64 n = g + 1 == count ? left : std::min(left, qint64((left * 2 * random_.below(1000)) / (remainingGuests * 1000)));
            if (n == 0)
                continue;
            const QDateTime at = guest.registered.addSecs(3600 + random_.below(20 * 3600));
            const QString day = at.toString(QStringLiteral("yyMMdd"));
            const QString bill = day + QStringLiteral("01") + QStringLiteral("%1").arg(++bills[day], 4, 10, QLatin1Char('0'));
            const QString name = people_[size_t(guest.person)].name;
            for (qint64 k = 0; k < n; ++k) {
                const int i = int(random_.skewed(kItemCount));
                const Item &item = kItems[i];
                const int quantity = 1 + int(random_.below(3));
                if (!lines.add({guest.number, name, guest.room, QString::fromUtf8(item.name), QStringLiteral("份"),
                                Money::fromCents(item.price).toSql(), Money::fromCents(item.price * quantity).toSql(), 100,
                                QStringLiteral("收银员%1").arg(1 + random_.below(9), 2, 10, QLatin1Char('0')),
                                at.addSecs(k * 60).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), bill,
                                random_.percent(80) ? QStringLiteral("2") : QStringLiteral("1"), QString::fromUtf8(item.point), quantity,
                                i + 1}))
                    return false;
            }
            left -= n;
        }
        summary_.consumptionLines = settings_.consumptionLines - left;
        return lines.flush();
    }

    // The first regulars are the VIPs, numbered on the day of their first stay; every fourth
    // (up to the cards wanted) has a member card and its account.
    bool vips()
    {
        BulkInsert profiles(t_, QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, khdj, lb, csrq, xb, mc, jg, sfz, lxdh, qq, email, dwmc, dwdz, "
                                               "jtzz, ah, xf, zf, hykh, hyjb, ljjf, ljxf, xfcs, pic_flag)"),
                            24);
        BulkInsert accounts(t_, QStringLiteral("INSERT INTO xy_hygl (hybh, hyxm, hyklx, dqzt, dqjf, czje, xfje, hydj, hyxb, csrq, lxdh, cs, xfcs)"), 13);
        const QVariant none;
        QHash<QString, int> numbers;
        const int wanted = std::min(settings_.vips, int(people_.size()));
        for (int v = 0; v < wanted; ++v) {
            const Person &p = people_[size_t(v)];
            const QString day = guests_[size_t(p.firstGuest)].registered.toString(QStringLiteral("yyMMdd"));
            const QString number = day + QStringLiteral("%1").arg(++numbers[day], 3, 10, QLatin1Char('0'));
            const bool card = v % 4 == 0 && summary_.cards < settings_.cards;
            const QString cardNumber = kCardPrefix + QStringLiteral("%1").arg(v, 6, 10, QLatin1Char('0'));
            const QString sex = p.sex == 1 ? QStringLiteral("男") : QStringLiteral("女");
            const QString phone = QStringLiteral("13%1").arg(random_.below(1000000000), 9, 10, QLatin1Char('0'));
            const QString birth = p.birth.startOfDay().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            const qint64 points = random_.below(20000);
            const qint64 spent = random_.below(5000000);
            const int visits = int(random_.below(200));
            if (!profiles.add({number, p.name, QStringLiteral("普通"), QStringLiteral("个人"), birth, sex, QStringLiteral("汉族"),
                               QString::fromUtf8(kRegions[p.region].place), p.id.isEmpty() ? none : QVariant(p.id), phone, none, none,
                               QStringLiteral("协议单位%1").arg(1 + random_.below(40)), none, none, none, QStringLiteral("红茶;早餐;"),
                               QStringLiteral("0101;0205;"), card ? QVariant(cardNumber) : none, card ? QStringLiteral("金卡") : QString(),
                               points, Money::fromCents(spent).toSql(), visits, QStringLiteral("0")}))
                return false;
            if (card) {
                ++summary_.cards;
                if (!accounts.add({cardNumber, p.name, QStringLiteral("积分卡"), QStringLiteral("正常"), random_.below(30000),
                                   Money::fromCents(random_.below(1000000)).toSql(), Money::fromCents(random_.below(8000000)).toSql(),
                                   QStringLiteral("金卡"), sex, birth, phone, int(random_.below(300)), int(random_.below(300))}))
                    return false;
            }
            ++summary_.vips;
        }
        return profiles.flush() && accounts.flush();
    }

    Transaction &t_;
    const Settings settings_;
    Random random_;
    std::vector<Guest> guests_;
    std::vector<Person> people_;
    Summary summary_;
};

} // namespace

std::optional<Summary> ensureOn(const bench::Backend &backend, const Settings &settings)
{
    const history_extension::Extension extension{
        QStringLiteral("the VIP customers"), kMarkerTable, settingsTexts(settings), QStringLiteral("客人信息表, u_xfsyb, u_vipkh, xy_hygl"),
        {}, [&](Transaction &t) -> std::optional<QJsonObject> {
            const std::optional<Summary> summary = Generator(t, settings).run();
            return summary ? std::optional<QJsonObject>(toJson(*summary)) : std::nullopt;
        }};
    const std::optional<QJsonObject> summary = history_extension::ensureOn(backend, extension);
    return summary ? std::optional<Summary>(fromJson(*summary)) : std::nullopt;
}

} // namespace vip_history
