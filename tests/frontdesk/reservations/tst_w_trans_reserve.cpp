#include "app/all_windows.h"
#include "frontdesk/check_in/entry_fields_data.h"
#include "frontdesk/boards/names.h"
#include "frontdesk/guest_finder/names.h"
#include "frontdesk/reservations/names.h"
#include "frontdesk/reservations/reserve_form.h"
#include "frontdesk/reservations/w_trans_reserve.h"
#include "hotel/handover.h"
#include "hotel/pending_windows.h"
#include "hotel/room_prices.h"
#include "hotel/session.h"
#include "hotel_builder.h"
#include "message_recorder.h"
#include "misplaced.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/globals.h"
#include "platform/units.h"
#include "refused_updates.h"
#include "response_script.h"
#include "test_database.h"
#include "test_environment.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "window_driver.h"
#include "counting_board.h"
#include "date_growth.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QTest>

using driver::child;
using reservations::Language;

Q_DECLARE_METATYPE(Language)

// The reservation window in both editions: the guest it shows, the rooms it offers and their
// prices, the basket lines it adds and removes (only its own), and the completion from the
// window to the reservations written, the basket emptied and the window closed. The checks of
// the completion itself are tested with the action.
namespace {

const QDateTime kServerNow = at(QStringLiteral("2026-05-10 14:30:00"));
const QDateTime kPcNow = at(QStringLiteral("2026-03-31 09:15:00"));
const QString kDesk = QStringLiteral("总台1");
const QString kClerk = QStringLiteral("张三");
const QString kStandard = QStringLiteral("标准间");
const QString kSuite = QStringLiteral("豪华套房");
const QString kGuest = QStringLiteral("26-05-10001");
const QString kGuestName = QStringLiteral("赵一");
const QString kOther = QStringLiteral("26-05-10002");
const QString kOtherName = QStringLiteral("钱二");
const QString kContractUnit = QStringLiteral("远大公司");
const QString kConflict = QStringLiteral("该房间该日期段已有预定或在住客!");

// Settings rows 3..10: the stay types and their price names, price columns 价格一..价格八.
const QList<std::pair<QString, QString>> kStayTypes = {
    {QStringLiteral("散客"), QStringLiteral("标准价")}, {QStringLiteral("会员"), QStringLiteral("会员价")},
    {QStringLiteral("团体"), QStringLiteral("团体价")}, {QStringLiteral("钟点入住"), QStringLiteral("钟点价")},
    {QStringLiteral("包月"), QStringLiteral("包月价")}, {QStringLiteral("长包"), QStringLiteral("长包价")},
    {QStringLiteral("网络"), QStringLiteral("网络价")}, {QStringLiteral("钟点客房"), QStringLiteral("钟点房价")},
};

Money yuan(const char *text)
{
    return Money::parseOrZero(QString::fromLatin1(text));
}

const char *windowName(Language language)
{
    return language == Language::Chinese ? names::w_trans_reserve : names::w_trans_reserve_e;
}

struct Fixture {
    TemporarySettings settings;
    FakeServerClock serverClock{kServerNow};
    FakePcClock pcClock{kPcNow};
    TestDatabase database;
    MessageRecorder messages;
    ResponseScript responses;
    std::optional<fixtures::Hotel> hotel;

    Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
        session::logIn(kClerk, QStringLiteral("前台"), QString(), kServerNow);
        session::setTerminal(kDesk);
        session::setFrontDesk(kClerk, kServerNow);
        if (!database.isReady())
            return;
        hotel.emplace(database.sqlca());
        hotel->setting(2, {.integer = 8});
        for (int row = 3; row <= 10; ++row)
            hotel->setting(row, {.text200 = kStayTypes[row - 3].first, .text30 = kStayTypes[row - 3].second});
        hotel
            ->type(kStandard,
                   {yuan("100"), yuan("95"), yuan("90"), yuan("30"), yuan("80"), yuan("70"), yuan("60"), yuan("40")})
            .type(kSuite, {yuan("199"), yuan("168")})
            .floor(QStringLiteral("一楼"))
            .room(QStringLiteral("101"), {.type = kStandard, .beds = 2})
            .room(QStringLiteral("102"), {.type = kStandard, .beds = 1})
            .room(QStringLiteral("201"), {.type = kSuite, .beds = 2})
            .room(QStringLiteral("301"), {.type = kStandard, .state = room_state::PartlyOccupied, .beds = 2})
            .room(QStringLiteral("401"), {.type = kSuite, .state = room_state::OutOfOrder})
            .guest(kGuestName, {.number = kGuest,
                                .left = 3,
                                .payment = 2,
                                .idType = QStringLiteral("身份证"),
                                .idNumber = QStringLiteral("110101199003071233")})
            .guest(kOtherName, {.number = kOther, .left = 0})
            .stay(kOtherName, QStringLiteral("301"), {.checkIn = at(QStringLiteral("2026-05-09 23:50:00")), .days = 3, .beds = 1});
        guestIs(QStringLiteral("散客"));
    }
    ~Fixture()
    {
        driver::closeWorkWindows();
        resetGlobals();
    }

    Transaction &t() { return database.sqlca(); }

    bool write(const QString &sql, const QVariantList &binds = {})
    {
        const bool ok = t().execute(sql, binds) && t().commit();
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(t().sqlerrtext));
        return ok;
    }
    // The guest's stay type, payment, sign-bill unit and contract unit.
    bool guestIs(const QString &stayType, int payment = 2, const QString &unit = kContractUnit)
    {
        return write(QStringLiteral("UPDATE 客人信息表 SET 客人类型 = ?, 付费方式 = ?, 签单部门 = ?, 具体签单人 = ?, "
                                    "协议单位 = ? WHERE 客人编号 = ?"),
                     {stayType, payment, QStringLiteral("财务部"), QStringLiteral("王五"), unit, kGuest});
    }
    bool agreement(const QString &type, const QString &from, const QString &to, Money byDay)
    {
        return write(QStringLiteral("INSERT INTO u_xyfjb (xydwmc, qsrq, cjrq, gg, bzj, zdj) VALUES (?, ?, ?, ?, ?, 20)"),
                     {kContractUnit, from, to, type, QVariant::fromValue(byDay)});
    }
    // A basket line put there by another window (or PC), of any guest.
    bool inBasket(const QString &guest, const QString &room, const QString &type = kStandard)
    {
        return write(QStringLiteral("INSERT INTO 入住临时表 (房间名称, 规格名称, 预住天数, 预定价格, 折扣, 说明, 使用床位数, "
                                    "记价方式, krbh) VALUES (?, ?, 1, 100, 100, '', 1, '1', ?)"),
                     {room, type, guest});
    }
    bool reserved(const QString &room, const QString &from, const QString &to)
    {
        return write(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, xm, ksrq, jcrq, ts, fj, zk) "
                                    "VALUES (?, ?, ?, ?, ?, 1, 100, 100)"),
                     {room, kOther, kOtherName, at(from + QStringLiteral(" 00:00:00")),
                      at(to + QStringLiteral(" 00:00:00"))});
    }

    QPointer<w_trans_reserve> open(Language language = Language::Chinese, const QString &guest = kGuest,
                                   const QString &name = kGuestName)
    {
        handover::handToRegistration(guest, name);
        QPointer<w_trans_reserve> w =
            qobject_cast<w_trans_reserve *>(windows::openByName(QString::fromLatin1(windowName(language))));
        driver::settle();
        return w;
    }

    // The basket rows of a guest: "room type days amount discount beds note".
    QStringList basketOf(const QString &guest)
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT 房间名称, 规格名称, 预住天数, 预定价格, 折扣, 使用床位数, "
                                                        "记价方式, 说明 FROM 入住临时表 WHERE krbh = ? ORDER BY 房间名称"),
                                         {guest}))
            rows << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                        .arg(row.text(QStringLiteral("房间名称")), row.text(QStringLiteral("规格名称")))
                        .arg(row.integer(QStringLiteral("预住天数")))
                        .arg(row.money(QStringLiteral("预定价格")).toPlain())
                        .arg(row.integer(QStringLiteral("折扣")))
                        .arg(row.integer(QStringLiteral("使用床位数")))
                        .arg(row.text(QStringLiteral("记价方式")), row.text(QStringLiteral("说明")))
                        .trimmed();
        t().rollback();
        return rows;
    }
    QStringList basketRooms(const QString &guest)
    {
        QStringList rooms;
        for (const QString &row : basketOf(guest))
            rooms << row.section(QLatin1Char(' '), 0, 0);
        return rooms;
    }
    // The reservations: "room guest name booker phone clerk arrival departure days amount discount note".
    QStringList reservations()
    {
        QStringList rows;
        for (const Row &row : t().select(QStringLiteral("SELECT fjh, krbh, xm, ydr, lxdh, ydczy, ksrq, jcrq, ts, fj, zk, bz "
                                                        "FROM u_kfydb ORDER BY fjh, krbh")))
            rows << QStringList{row.text(QStringLiteral("fjh")),
                                row.text(QStringLiteral("krbh")),
                                row.text(QStringLiteral("xm")),
                                row.text(QStringLiteral("ydr")),
                                row.text(QStringLiteral("lxdh")),
                                row.text(QStringLiteral("ydczy")),
                                row.dateTime(QStringLiteral("ksrq")).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                row.dateTime(QStringLiteral("jcrq")).toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                QString::number(row.integer(QStringLiteral("ts"))),
                                row.money(QStringLiteral("fj")).toPlain(),
                                QString::number(row.money(QStringLiteral("zk")).wholeYuan()),
                                row.text(QStringLiteral("bz"))}
                        .join(QLatin1Char('|'));
        t().rollback();
        return rows;
    }
};

QString text(QWidget &w, const char *name)
{
    QWidget *control = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *mask = qobject_cast<nvo_color_editmask *>(control))
        return mask->text();
    if (auto *box = qobject_cast<QPlainTextEdit *>(control))
        return box->toPlainText();
    if (auto *list = qobject_cast<QComboBox *>(control))
        return list->currentText();
    if (auto *button = qobject_cast<QPushButton *>(control))
        return button->text();
    return {};
}
// An amount field read to the cent, whatever decimals it shows.
Money amount(QWidget &w, const char *name)
{
    return Money::parseOrZero(text(w, name));
}
bool shown(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isVisibleTo(&w);
}
bool enabled(QWidget &w, const char *name)
{
    return child<QWidget>(w, QString::fromLatin1(name))->isEnabled();
}

QStringList listed(QWidget &w, const char *list)
{
    auto *dw = child<dw::DataWindow>(w, QString::fromLatin1(list));
    QStringList rooms;
    for (int row = 1; row <= dw->rowCount(); ++row)
        rooms << dw->store().itemString(row, QStringLiteral("room"));
    return rooms;
}
QString heading(QWidget &w, const char *list, const char *column)
{
    const dw::Column *c =
        child<dw::DataWindow>(w, QString::fromLatin1(list))->store().definition().findColumn(QLatin1String(column));
    return c ? c->headingText : QString();
}

// A click on the room's row of a list (dw_1 the rooms to reserve, dw_2 the basket).
void clickRoom(QWidget &w, const QString &room, const char *list = "dw_1")
{
    auto *dw = child<dw::DataWindow>(w, QString::fromLatin1(list));
    const int row = int(listed(w, list).indexOf(room)) + 1;
    QVERIFY2(row > 0, qPrintable(room + QStringLiteral(" is not listed")));
    Q_EMIT dw->clicked(row, QStringLiteral("room"));
    driver::settle();
}

// Replaces what a field holds by typing, then leaves it.
void retype(QWidget &w, const char *name, const QString &value)
{
    QWidget *field = child<QWidget>(w, QString::fromLatin1(name));
    if (auto *mask = qobject_cast<nvo_color_editmask *>(field))
        mask->setText(QString());
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->clear();
    field->setFocus();
    driver::type(field, value);
    driver::leave(field);
}

void setDates(QWidget &w, const QDate &arrival, const QDate &departure)
{
    child<uo_comctl_datetime>(w, QStringLiteral("uo_1"))->of_setdatetime(QDateTime(arrival, QTime(0, 0)));
    child<uo_comctl_datetime>(w, QStringLiteral("uo_2"))->of_setdatetime(QDateTime(departure, QTime(0, 0)));
}

// Picks the room, sets its amount and discount, and adds it.
void addRoom(QWidget &w, const QString &room, const QString &amount = {}, const QString &discount = {})
{
    clickRoom(w, room);
    if (!discount.isEmpty())
        driver::choose(child<QComboBox>(w, QStringLiteral("ddlb_2")), discount);
    if (!amount.isEmpty())
        retype(w, "em_2", amount);
    driver::click(w, QStringLiteral("cb_1"));
}

// The design's places in layout units, the frames' controls from their frame's corner.
struct Designed {
    const char *control;
    int x, y, width, height;
};

const QList<Designed> kInGuestFrame = {
    {"st_1", 73, 96, 293, 64},    {"st_22", 370, 96, 434, 72},  {"st_2", 877, 96, 183, 64},
    {"st_23", 1024, 96, 571, 64}, {"st_7", 1609, 96, 384, 64},  {"st_24", 1984, 96, 329, 64},
    {"st_6", 2322, 96, 347, 64},  {"st_25", 2665, 96, 654, 64}, {"st_4", 73, 192, 293, 64},
    {"st_26", 365, 192, 439, 64}, {"st_5", 877, 192, 334, 64},  {"st_27", 1225, 192, 366, 64},
    {"st_14", 1609, 192, 439, 64}, {"st_28", 2048, 192, 443, 64}, {"st_3", 2496, 192, 315, 64},
    {"st_29", 2825, 192, 503, 64},
};
const QList<Designed> kInEntryFrame = {
    {"st_8", 37, 76, 261, 60},      {"ddlb_1", 297, 76, 352, 96},   {"st_9", 645, 76, 370, 64},
    {"st_21", 1015, 76, 210, 80},   {"st_15", 1189, 76, 242, 60},   {"st_30", 1445, 76, 256, 80},
    {"st_19", 1705, 76, 302, 64},   {"em_cws", 2025, 76, 183, 96},  {"st_20", 37, 196, 306, 64},
    {"uo_1", 329, 196, 439, 96},    {"st_16", 777, 196, 101, 60},   {"uo_2", 850, 196, 439, 96},
    {"st_10", 1344, 196, 142, 64},  {"em_1", 1486, 196, 219, 96},   {"st_11", 1710, 196, 233, 64},
    {"ddlb_2", 1947, 196, 261, 96}, {"st_17", 37, 320, 197, 60},    {"sle_1", 297, 320, 750, 96},
    {"st_18", 1184, 320, 274, 60},  {"sle_2", 1481, 320, 709, 96},  {"st_12", 37, 440, 416, 64},
    {"sle_10", 453, 444, 439, 96},  {"st_13", 914, 440, 334, 64},   {"em_2", 1271, 440, 393, 88},
    {"cb_1", 1678, 440, 251, 96},   {"cb_2", 1934, 440, 251, 96},   {"dw_2", 32, 564, 2158, 572},
};
const QList<Designed> kInWindow = {
    {"cb_7", 2962, 16, 411, 96},   {"mle_4", 32, 1592, 1129, 60}, {"cb_3", 1289, 1572, 329, 96},
    {"cb_5", 1787, 1572, 402, 96}, {"cb_6", 2286, 1572, 329, 96},
};

// What a drop-down list of the design's width lacks to show its longest item whole.
int itemsLack(const QComboBox *list, int widthUnits)
{
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.rect = QRect(0, 0, units::toPixelsX(widthUnits), list->height());
    option.frame = list->hasFrame();
    const int field =
        list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list).width();
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->itemText(i)));
    return std::max(0, widest + 2 - field);
}

// What a control lacks, in pixels, to show its text whole at the design's width on this
// machine's fonts: a caption or button its text (up to a neighbour starting `room` pixels on),
// a picker its dates, a drop-down list its items.
int widthLacks(QWidget *control, int widthUnits, int room)
{
    if (qobject_cast<uo_comctl_datetime *>(control))
        return datesGrowth(widthUnits, 96);
    if (auto *list = qobject_cast<QComboBox *>(control))
        return itemsLack(list, widthUnits);
    QRect textRoom;
    QString text;
    int flags = 0;
    if (auto *label = qobject_cast<QLabel *>(control)) {
        textRoom = ui::labelTextRoom(label);
        text = label->text();
        flags = ui::labelTextFlags(label);
    } else if (auto *own = dynamic_cast<ui::OwnTextRoom *>(control)) {
        textRoom = own->textRoom();
        text = own->roomText();
        flags = own->textFlags();
    }
    if (text.isEmpty())
        return 0;
    const int needs = control->width() - textRoom.width()
        + control->fontMetrics().boundingRect(textRoom, flags, text).width();
    return needs <= room ? std::max(0, needs - units::toPixelsX(widthUnits)) : needs - room;
}

// The height a control needs for its text: a caption's or a button's line, a multi-line box's
// lines; 0 for the rest.
int textHeight(QWidget *control)
{
    if (auto *label = qobject_cast<QLabel *>(control); label && !label->text().isEmpty()) {
        const QRect room = ui::labelTextRoom(label);
        return label->height() - room.height()
            + label->fontMetrics().boundingRect(room, ui::labelTextFlags(label), label->text()).height();
    }
    if (auto *own = dynamic_cast<ui::OwnTextRoom *>(control)) {
        const QRect room = own->textRoom();
        return control->height() - room.height()
            + control->fontMetrics().boundingRect(room, own->textFlags(), own->roomText()).height();
    }
    if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        const int margin = int(box->document()->documentMargin());
        const QRect room(0, 0, box->contentsRect().width() - 2 * margin, 0);
        return control->height() - box->contentsRect().height() + 2 * margin
            + box->fontMetrics().boundingRect(room, Qt::TextWordWrap, box->toPlainText()).height();
    }
    return 0;
}

// Where the design's controls of a holder stand on this machine: each line's controls, left to
// right, grow by what their texts lack, and where a growth reaches the next control what stands
// right of it moves by as much. How far the holder's farthest control went past the design's.
struct Expected {
    QHash<QString, QRect> places;
    int widening = 0;
};
Expected expected(QWidget *holder, const QList<Designed> &design)
{
    Expected e;
    // The lines, each the controls whose places reach down into its first one's, left to right.
    QList<QList<Designed>> lines;
    for (const Designed &d : design) {
        auto line = std::find_if(lines.begin(), lines.end(), [&d](const QList<Designed> &l) {
            return d.y < l.first().y + l.first().height && l.first().y < d.y + d.height;
        });
        if (line == lines.end())
            lines.append({d});
        else
            line->append(d);
    }
    int farthest = 0;
    int farthestNow = 0;
    for (QList<Designed> &line : lines) {
        std::sort(line.begin(), line.end(), [](const Designed &a, const Designed &b) { return a.x < b.x; });
        int shift = 0;
        for (qsizetype k = 0; k < line.size(); ++k) {
            const Designed &d = line[k];
            const QRect designed = units::rect(d.x, d.y, d.width, d.height);
            // A neighbour starting inside the control's place leaves its text only the room up to it.
            const int room = k + 1 < line.size() && line[k + 1].x < d.x + d.width
                ? units::toPixelsX(line[k + 1].x) - units::toPixelsX(d.x)
                : designed.width();
            const int lack = widthLacks(child<QWidget>(*holder, QString::fromLatin1(d.control)), d.width, room);
            const QRect place = designed.translated(shift, 0).adjusted(0, 0, lack, 0);
            e.places.insert(QString::fromLatin1(d.control), place);
            farthest = std::max(farthest, designed.right());
            farthestNow = std::max(farthestNow, place.right());
            if (k + 1 < line.size() && place.right() >= units::toPixelsX(line[k + 1].x) + shift)
                shift += lack;
        }
    }
    e.widening = std::max(0, farthestNow - farthest);
    return e;
}

// Where each control stands against where it should: "" when in place. A caption or button
// may stand taller about its place by what its text's line needs.
QStringList offPlaces(QWidget *holder, const QHash<QString, QRect> &places)
{
    QStringList off;
    for (auto it = places.cbegin(); it != places.cend(); ++it) {
        QWidget *control = child<QWidget>(*holder, it.key());
        const QRect at = control->geometry();
        const QRect &want = it.value();
        const bool across = at.left() == want.left() && at.width() == want.width();
        // A value field's line may need more height than its place: it then stands taller about it.
        const bool field = qobject_cast<QAbstractSpinBox *>(control) || qobject_cast<QLineEdit *>(control);
        const bool about = at.top() <= want.top() && at.bottom() >= want.bottom();
        const bool down = (at.top() == want.top() && at.height() == want.height())
            || (about && (field || at.height() == textHeight(control)));
        if (!across || !down)
            off << misplaced(it.key(), at, want);
    }
    return off;
}

} // namespace

class ReserveWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        registerAllWindows();
        for (const char *board : {names::w_search_room_info, names::w_room_info}) {
            const QString name = QString::fromLatin1(board);
            windows::registerWindow(name, [name] { return new CountingBoard(name); });
        }
    }

    // Opened without a guest: the guest values hidden, no room can be chosen, added or completed
    // until a guest is chosen; every room in no basket is offered, whatever its state; the dates
    // start at the PC's date. Each edition with its own texts.
    void opensWithoutGuest_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("guestBox");
        QTest::addColumn<QString>("complete");
        QTest::addColumn<QString>("booker");
        QTest::addColumn<QString>("roomHeading");
        QTest::addColumn<QString>("priceHeading");
        QTest::addColumn<bool>("hint");  // mle_4
        QTest::newRow("Chinese") << Language::Chinese << "客人预定" << "客人资料" << "完成(&S)" << "预定人" << "房间"
                                 << "预价" << true;
        QTest::newRow("English") << Language::English << "Room reservation" << "Guest info" << "Complete(&S)"
                                 << "booker" << "room no" << "destine price" << false;
    }
    void opensWithoutGuest()
    {
        QFETCH(Language, language);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.inBasket(kOther, QStringLiteral("102")));
        QPointer<w_trans_reserve> w = f.open(language, QString(), QString());
        QVERIFY(w);
        QCOMPARE(f.messages.texts(), QStringList());
        QVERIFY(w->isWindow());
        QTEST(w->windowTitle(), "title");
        QTEST(child<QGroupBox>(*w, QStringLiteral("gb_1"))->title(), "guestBox");
        QTEST(text(*w, "cb_5"), "complete");
        QTEST(text(*w, "st_17"), "booker");
        QTEST(heading(*w, "dw_1", "room"), "roomHeading");
        QTEST(heading(*w, "dw_2", "yuprice"), "priceHeading");
        QTEST(shown(*w, "mle_4"), "hint");

        for (const char *value : {"st_22", "st_23", "st_24", "st_25", "st_26", "st_27", "st_28", "st_29", "st_14", "st_3"})
            QVERIFY2(!shown(*w, value), value);
        for (const char *routine : {"cb_8", "cb_9", "cb_10", "cb_11"})
            QVERIFY2(!shown(*w, routine), routine);
        for (const char *locked : {"ddlb_1", "cb_1", "cb_5"})
            QVERIFY2(!enabled(*w, locked), locked);
        QVERIFY(enabled(*w, "cb_7"));
        QCOMPARE(listed(*w, "dw_1"), (QStringList{QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("301"),
                                                  QStringLiteral("401")}));
        QCOMPARE(listed(*w, "dw_2"), QStringList());
        QCOMPARE(text(*w, "ddlb_1"), entry_fields::kAnyType);
        QCOMPARE(text(*w, "ddlb_2"), QStringLiteral("不打折"));
        QCOMPARE(text(*w, "em_1"), QStringLiteral("1"));
        QCOMPARE(text(*w, "mle_2"), entry_fields::kNoteHint);
        QCOMPARE(text(*w, "sle_10"), QStringLiteral("0"));
        for (const char *picker : {"uo_1", "uo_2"})
            QCOMPARE(child<uo_comctl_datetime>(*w, QString::fromLatin1(picker))->of_getobject().of_getdatetime().date(),
                     kPcNow.date());
        // Closing without a guest writes nothing, not even another guest's basket away.
        driver::click(*w, QStringLiteral("cb_6"));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.basketRooms(kOther), QStringList{QStringLiteral("102")});
    }

    // Both editions stand at the design's numbers, the frames' controls from their frame's corner.
    // Where a text is wider than its place on this machine's fonts its control grows by what the
    // text lacks, what stands right of it on its line moves along and the entry frame, what
    // stands right of it and the window widen by as much; nothing else moves.
    void standsAtTheDesignsPlaces_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Chinese") << Language::Chinese;
        QTest::newRow("English") << Language::English;
    }
    void standsAtTheDesignsPlaces()
    {
        QFETCH(Language, language);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        // No guest yet: the price caption keeps its design text.
        QPointer<w_trans_reserve> w = f.open(language, QString(), QString());
        QVERIFY(w);
        auto *gb_1 = child<QGroupBox>(*w, QStringLiteral("gb_1"));
        auto *gb_2 = child<QGroupBox>(*w, QStringLiteral("gb_2"));
        const Expected guest = expected(gb_1, kInGuestFrame);
        const Expected entry = expected(gb_2, kInEntryFrame);
        QVERIFY2(entry.widening > units::toPixelsX(37), "the dates and the room types reach the lists beside the frame");
        QStringList off = offPlaces(gb_1, guest.places) + offPlaces(gb_2, entry.places);
        QHash<QString, QRect> window;
        for (const Designed &d : kInWindow)
            window.insert(QString::fromLatin1(d.control), units::rect(d.x, d.y, d.width, d.height));
        off += offPlaces(w, window);
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral("; "))));

        // The frames widen by their lines' growths; the lists beside the entry frame move along
        // and the window widens as far as the farthest went.
        QCOMPARE(gb_1->geometry(), units::rect(37, 32, 3365, 320).adjusted(0, 0, guest.widening, 0));
        QCOMPARE(gb_2->geometry(), units::rect(32, 352, 2235, 1172).adjusted(0, 0, entry.widening, 0));
        QCOMPARE(child<QWidget>(*w, QStringLiteral("dw_1"))->geometry(),
                 units::rect(2304, 384, 1097, 528).translated(entry.widening, 0));
        QCOMPARE(child<QWidget>(*w, QStringLiteral("mle_2"))->geometry(),
                 units::rect(2304, 932, 1097, 556).translated(entry.widening, 0));
        QCOMPARE(w->size(), QSize(units::toPixelsX(3456) + std::max(guest.widening, entry.widening), units::toPixelsY(1788)));
    }

    // The English design writes the kit's buttons and masks in 9 points, the guest button and the
    // masks bold; the Chinese keeps the kit's own sizes.
    void typeSizes_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("masks");
        QTest::addColumn<bool>("boldGuestButton");
        QTest::newRow("Chinese") << Language::Chinese << 12 << 12 << false;
        QTest::newRow("English") << Language::English << 9 << 9 << true;
    }
    void typeSizes()
    {
        QFETCH(Language, language);
        QFETCH(int, buttons);
        QFETCH(int, masks);
        QFETCH(bool, boldGuestButton);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_reserve> w = f.open(language);
        QVERIFY(w);
        const auto font = [&](const char *name) { return child<QWidget>(*w, QString::fromLatin1(name))->font(); };
        for (const char *button : {"cb_1", "cb_2", "cb_3", "cb_5", "cb_6", "cb_7"}) {
            QVERIFY2(font(button).pointSize() == buttons, button);
            QVERIFY2(font(button).bold() == (boldGuestButton && QByteArray(button) == "cb_7"), button);
        }
        for (const char *mask : {"em_cws", "em_1", "em_2"}) {
            QVERIFY2(font(mask).pointSize() == masks, mask);
            QVERIFY2(font(mask).bold(), mask);
        }
    }

    // 选择客人 opens the edition's guest finder for this window (selector 5); the finder hands the
    // guest over and raises cb_9, which fills the panel and unlocks the room choice. A guest who
    // has departed, or whose number and name match no account, shows the number and name alone.
    void guestFromFinder_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("payment");
        QTest::addColumn<QString>("document");  // st_24
        QTest::addColumn<QString>("payText");   // st_27
        QTest::addColumn<bool>("signBill");     // st_28, st_29 and their captions
        QTest::addColumn<QString>("priceName"); // st_9
        QTest::newRow("sign bill") << Language::Chinese << 3 << 2 << "身份证" << "签单" << true << "会员价";
        QTest::newRow("cash, English") << Language::English << 0 << 1 << "身份证" << "现金" << false << "会员价";
        QTest::newRow("payment kind 5") << Language::Chinese << 3 << 5 << "身份证" << "" << false << "会员价";
        QTest::newRow("departed") << Language::Chinese << 1 << 2 << "" << "" << false << "标准价";
    }
    void guestFromFinder()
    {
        QFETCH(Language, language);
        QFETCH(int, left);
        QFETCH(int, payment);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guestIs(QStringLiteral("会员"), payment));
        QVERIFY(f.write(QStringLiteral("UPDATE 客人信息表 SET 离开 = ? WHERE 客人编号 = ?"), {left, kGuest}));
        QPointer<w_trans_reserve> w = f.open(language, QString(), QString());
        QVERIFY(w);

        const QString finder = QString::fromLatin1(language == Language::Chinese ? names::w_select_user
                                                                                 : names::w_select_user_e);
        int selector = 0;
        f.responses.on(finder, [&](ResponseWindow &) {
            selector = handover::current().stayor;
            handover::handToRegistration(kGuest, kGuestName);
            QVERIFY(windows::raiseClicked(QString::fromLatin1(windowName(language)), QStringLiteral("cb_9")));
        });
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(f.responses.opened(), QStringList{finder});
        QCOMPARE(selector, 5);

        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(text(*w, "st_22"), kGuest);
        QCOMPARE(text(*w, "st_23"), kGuestName);
        QTEST(text(*w, "st_24"), "document");
        QTEST(text(*w, "st_27"), "payText");
        QTEST(text(*w, "st_9"), "priceName");
        for (const char *value : {"st_22", "st_23", "st_24", "st_25", "st_26", "st_27"})
            QVERIFY2(shown(*w, value), value);
        QFETCH(bool, signBill);
        for (const char *sign : {"st_28", "st_29", "st_14", "st_3"})
            QCOMPARE(shown(*w, sign), signBill);
        if (signBill)
            QCOMPARE(text(*w, "st_28"), QStringLiteral("财务部"));
        for (const char *unlocked : {"ddlb_1", "cb_1", "cb_5"})
            QVERIFY2(enabled(*w, unlocked), unlocked);
    }

    // A picked room is priced by the guest's stay type (settings rows 3..10 name price columns
    // 价格一..价格八), a contract guest by the unit's agreed price on the PC's date; the amount
    // follows the days and the discount. Without an agreed price the operator is told why and
    // the amount proposed is that of the price shown, never the room picked before.
    void priceOfPickedRoom_data()
    {
        QTest::addColumn<QString>("stayType");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("from");  // the agreement's window; empty: none
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("typePrice");  // st_21 once the room type is chosen
        QTest::addColumn<QString>("price");      // st_21 once the room is picked
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("threeDays95");  // sle_10 for 3 days at 95%
        QTest::newRow("walk-in") << "散客" << kContractUnit << "" << "" << "101" << "100" << "100" << "" << "285";
        QTest::newRow("member, suite") << "会员" << kContractUnit << "" << "" << "201" << "168" << "168" << ""
                                       << "478.8";
        QTest::newRow("settings row 10") << "钟点客房" << kContractUnit << "" << "" << "101" << "40" << "40" << ""
                                         << "114";
        QTest::newRow("no price type") << "贵宾" << kContractUnit << "" << "" << "101" << "0" << "0" << "" << "0";
        QTest::newRow("contract on the PC's date") << room_prices::kContractStayType << kContractUnit << "03-01"
                                                   << "03-31" << "101" << "0" << "88.50" << "" << "252.23";
        QTest::newRow("contract past on the PC's date")
            << room_prices::kContractStayType << kContractUnit << "04-01" << "05-31" << "101" << "0" << "0"
            << room_prices::kNoContractPrice << "0";
        QTest::newRow("contract without a unit") << room_prices::kContractStayType << "" << "03-01" << "03-31" << "101"
                                                 << "0" << "0" << room_prices::kNoContractUnit << "0";
    }
    void priceOfPickedRoom()
    {
        QFETCH(QString, stayType);
        QFETCH(QString, unit);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, room);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.guestIs(stayType, 1, unit));
        if (!from.isEmpty())
            QVERIFY(f.agreement(kStandard, from, to, yuan("88.50")));
        QPointer<w_trans_reserve> w = f.open();
        QVERIFY(w);
        // A room priced before, so that a refusal cannot leave its amount behind.
        clickRoom(*w, QStringLiteral("201"));
        f.messages.clear();

        driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), room == QLatin1String("201") ? kSuite : kStandard);
        QTEST(text(*w, "st_21"), "typePrice");
        QVERIFY(!listed(*w, "dw_1").contains(room == QLatin1String("201") ? QStringLiteral("101") : QStringLiteral("201")));
        QCOMPARE(text(*w, "st_30"), QString());

        clickRoom(*w, room);
        QFETCH(QString, refusal);
        QCOMPARE(f.messages.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        if (!refusal.isEmpty())
            QCOMPARE(f.messages.last().title, room_prices::kContractTitle);
        QCOMPARE(text(*w, "st_30"), room);
        QFETCH(QString, price);
        QCOMPARE(amount(*w, "st_21"), Money::parseOrZero(price));
        QCOMPARE(amount(*w, "sle_10"), Money::parseOrZero(price));
        QCOMPARE(amount(*w, "em_2"), Money::parseOrZero(price));

        retype(*w, "em_1", QStringLiteral("3"));
        driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_2")), QStringLiteral("95%"));
        QTEST(text(*w, "sle_10"), "threeDays95");
        QCOMPARE(amount(*w, "em_2"), amount(*w, "sle_10"));
    }

    // The rooms offered: every room in no basket, of the type chosen; a room in another guest's
    // basket is never offered until it leaves that basket. The free beds are the room's beds
    // less those let; a click on no row picks nothing.
    void roomsOffered()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.inBasket(kOther, QStringLiteral("102")));
        QPointer<w_trans_reserve> w = f.open();
        QVERIFY(w);
        auto *types = child<QComboBox>(*w, QStringLiteral("ddlb_1"));
        QCOMPARE(types->count(), 3);
        QCOMPARE(listed(*w, "dw_1"), (QStringList{QStringLiteral("101"), QStringLiteral("201"), QStringLiteral("301"),
                                                  QStringLiteral("401")}));
        driver::choose(types, kStandard);
        QCOMPARE(listed(*w, "dw_1"), (QStringList{QStringLiteral("101"), QStringLiteral("301")}));
        driver::choose(types, kSuite);
        QCOMPARE(listed(*w, "dw_1"), (QStringList{QStringLiteral("201"), QStringLiteral("401")}));
        driver::choose(types, entry_fields::kAnyType);
        QCOMPARE(text(*w, "st_21"), QStringLiteral("0"));

        clickRoom(*w, QStringLiteral("301"));
        QCOMPARE(text(*w, "em_cws"), QStringLiteral("1"));
        clickRoom(*w, QStringLiteral("101"));
        QCOMPARE(text(*w, "em_cws"), QStringLiteral("2"));
        Q_EMIT child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->clicked(0, QString());
        QCOMPARE(text(*w, "st_30"), QString());
        QCOMPARE(text(*w, "em_cws"), QStringLiteral("0"));
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), QStringList{entry_fields::kChooseRoom});
        QCOMPARE(f.basketOf(kGuest), QStringList());

        QVERIFY(f.write(QStringLiteral("DELETE FROM 入住临时表 WHERE krbh = ?"), {kOther}));
        driver::choose(types, kStandard);
        QCOMPARE(listed(*w, "dw_1"), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("301")}));
    }

    // With every room in some basket the list of rooms to reserve is empty: 全部取消 leaves one
    // empty row in it, which picks no room; a type chosen reads the list again. Both editions.
    void noRoomLeftShowsOneEmptyRow_data()
    {
        QTest::addColumn<Language>("language");
        QTest::newRow("Chinese") << Language::Chinese;
        QTest::newRow("English") << Language::English;
    }
    void noRoomLeftShowsOneEmptyRow()
    {
        QFETCH(Language, language);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        for (const char *room : {"101", "102", "201", "301", "401"})
            QVERIFY(f.inBasket(kOther, QString::fromLatin1(room)));
        QPointer<w_trans_reserve> w = f.open(language);
        QVERIFY(w);
        QCOMPARE(listed(*w, "dw_1"), QStringList());  // the guest's loading chose the type afresh
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(listed(*w, "dw_1"), QStringList{QString()});
        Q_EMIT child<dw::DataWindow>(*w, QStringLiteral("dw_1"))->clicked(1, QStringLiteral("room"));
        QCOMPARE(text(*w, "st_30"), QString());
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), QStringList{entry_fields::kChooseRoom});
        QCOMPARE(f.basketOf(kGuest), QStringList());

        QVERIFY(f.write(QStringLiteral("DELETE FROM 入住临时表 WHERE 房间名称 = '101'")));
        driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_1")), kStandard);
        QCOMPARE(listed(*w, "dw_1"), QStringList{QStringLiteral("101")});
    }

    // 添加 puts the room into the guest's basket with the amount to the cent; 删除 takes out the
    // line clicked, 全部取消 and closing take out this window's lines. A line another window or
    // PC holds for the same guest is neither shown, removed nor taken over.
    void basketLines()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        auto *board = dynamic_cast<CountingBoard *>(windows::openByName(QString::fromLatin1(names::w_search_room_info)));
        QVERIFY(board);
        QPointer<w_trans_reserve> w = f.open();
        QVERIFY(w);
        QVERIFY(f.inBasket(kGuest, QStringLiteral("102")));  // another PC's line of the guest

        clickRoom(*w, QStringLiteral("301"));
        retype(*w, "em_1", QStringLiteral("2"));
        driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_2")), QStringLiteral("95%"));
        child<QPlainTextEdit>(*w, QStringLiteral("mle_2"))->setPlainText(QStringLiteral(" 靠窗 "));
        retype(*w, "em_2", QStringLiteral("189.05"));
        driver::click(*w, QStringLiteral("cb_1"));
        addRoom(*w, QStringLiteral("201"));
        QCOMPARE(f.messages.texts(), QStringList());
        // The entry keeps its days, discount and note after an add: 201 is priced with them.
        QCOMPARE(f.basketOf(kGuest), (QStringList{QStringLiteral("102 标准间 1 100.00 100 1 1"),
                                                  QStringLiteral("201 豪华套房 2 378.10 95 2 1 靠窗"),
                                                  QStringLiteral("301 标准间 2 189.05 95 1 1 靠窗")}));
        QCOMPARE(listed(*w, "dw_2"), (QStringList{QStringLiteral("301"), QStringLiteral("201")}));
        QCOMPARE(w->addedLines().total(), yuan("567.15"));
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("201")));
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("301")));

        // 删除 removes the line clicked, once.
        clickRoom(*w, QStringLiteral("301"), "dw_2");
        driver::click(*w, QStringLiteral("cb_3"));
        driver::click(*w, QStringLiteral("cb_3"));
        QCOMPARE(f.basketRooms(kGuest), (QStringList{QStringLiteral("102"), QStringLiteral("201")}));
        QCOMPARE(listed(*w, "dw_2"), QStringList{QStringLiteral("201")});
        QVERIFY(listed(*w, "dw_1").contains(QStringLiteral("301")));

        // 全部取消: this window's lines only.
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(f.basketRooms(kGuest), QStringList{QStringLiteral("102")});
        QCOMPARE(listed(*w, "dw_2"), QStringList());
        QVERIFY(w->addedLines().isEmpty());

        // Closing: this window's lines leave, the other line stays, the boards refresh once and
        // the hand-over is forgotten.
        addRoom(*w, QStringLiteral("101"));
        QCOMPARE(f.basketRooms(kGuest), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
        driver::click(*w, QStringLiteral("cb_6"));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.basketRooms(kGuest), QStringList{QStringLiteral("102")});
        QCOMPARE(board->refreshes, 1);
        QVERIFY(handover::current().userid_regtostay.isEmpty() && handover::current().username_regtostay.isEmpty());
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(f.reservations(), QStringList());
    }

    // Another guest chosen while the window holds lines: the lines of the guest before leave the
    // basket (no basket keeps rooms nobody sees), and the window starts afresh for the new guest.
    void anotherGuestTakesTheWindow()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_reserve> w = f.open();
        QVERIFY(w);
        addRoom(*w, QStringLiteral("101"));
        QCOMPARE(f.basketRooms(kGuest), QStringList{QStringLiteral("101")});

        f.responses.on(QString::fromLatin1(names::w_select_user), [](ResponseWindow &) {
            handover::handToRegistration(kOther, kOtherName);
            windows::raiseClicked(QString::fromLatin1(names::w_trans_reserve), QStringLiteral("cb_9"));
        });
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(text(*w, "st_22"), kOther);
        QCOMPARE(f.basketRooms(kGuest), QStringList());
        QCOMPARE(listed(*w, "dw_2"), QStringList());
        QVERIFY(listed(*w, "dw_1").contains(QStringLiteral("101")));
        addRoom(*w, QStringLiteral("201"));
        QCOMPARE(f.basketRooms(kOther), QStringList{QStringLiteral("201")});
        QCOMPARE(f.messages.texts(), QStringList());
    }

    // The lines of the guest before cannot leave the basket when another guest is chosen: the
    // window keeps them as that guest's, and 添加 and 完成 for the new guest are refused with the
    // reason, so that no room of the one is reserved for the other and none is forgotten in the
    // basket. Once removals work again 全部取消 takes them out and the new guest is served.
    void anotherGuestWhileTheLinesCannotLeave()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_reserve> w = f.open();
        QVERIFY(w);
        addRoom(*w, QStringLiteral("101"));
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("入住临时表"), QStringLiteral("DELETE")));
        f.responses.on(QString::fromLatin1(names::w_select_user), [](ResponseWindow &) {
            handover::handToRegistration(kOther, kOtherName);
            windows::raiseClicked(QString::fromLatin1(names::w_trans_reserve), QStringLiteral("cb_9"));
        });
        driver::click(*w, QStringLiteral("cb_7"));
        QCOMPARE(text(*w, "st_22"), kOther);
        QCOMPARE(f.messages.count(), 1);
        QVERIFY(f.messages.last().text.contains(basket::kRemoveFailed));
        f.messages.clear();

        // Unrefused, the completion's question would be answered Yes by default.
        clickRoom(*w, QStringLiteral("201"));
        driver::click(*w, QStringLiteral("cb_1"));
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        QVERIFY(w);
        QCOMPARE(f.messages.texts(), QStringList(2, reserve_form::otherGuestsLinesText(kGuest)));
        QCOMPARE(f.reservations(), QStringList());
        QCOMPARE(f.basketRooms(kGuest), QStringList{QStringLiteral("101")});
        QCOMPARE(f.basketRooms(kOther), QStringList());
        QCOMPARE(w->addedLines().guest(), kGuest);
        QCOMPARE(listed(*w, "dw_2"), QStringList{QStringLiteral("101")});

        const bool postgres = TestDatabase::backend() == QLatin1String("postgres");
        QVERIFY(f.write(postgres ? QStringLiteral("DROP TRIGGER refuse_update ON 入住临时表")
                                 : QStringLiteral("DROP TRIGGER refuse_update")));
        driver::click(*w, QStringLiteral("cb_2"));
        QCOMPARE(f.basketRooms(kGuest), QStringList());
        QVERIFY(w->addedLines().isEmpty());
        f.messages.clear();
        addRoom(*w, QStringLiteral("201"));
        QCOMPARE(f.basketRooms(kOther), QStringList{QStringLiteral("201")});
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        QVERIFY(!w);
        const QStringList written = f.reservations();
        QCOMPARE(written.size(), 1);
        QVERIFY2(written.first().startsWith(QStringLiteral("201|%1|%2|").arg(kOther, kOtherName)), qPrintable(written.first()));
    }

    // A room another PC put into a basket after this window listed it is refused with the
    // basket's message and is no longer offered; nothing of it stays with the window.
    void roomTakenMeanwhile()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_reserve> w = f.open();
        QVERIFY(w);
        clickRoom(*w, QStringLiteral("101"));
        QVERIFY(f.inBasket(kOther, QStringLiteral("101")));
        driver::click(*w, QStringLiteral("cb_1"));
        QCOMPARE(f.messages.texts(), QStringList{basket::inBasketText(QStringLiteral("101"))});
        QVERIFY(!listed(*w, "dw_1").contains(QStringLiteral("101")));
        QVERIFY(w->addedLines().isEmpty());
        QCOMPARE(f.basketRooms(kGuest), QStringList());
        QCOMPARE(f.basketRooms(kOther), QStringList{QStringLiteral("101")});
    }

    // 完成 from the window to the ledger: the question, the reservations with the amounts to the
    // cent and the dates at midnight, the window's lines gone from the basket, the success
    // message, the window closed (the Chinese one refreshing the boards). Answering No writes
    // nothing.
    void completion_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("questionTitle");
        QTest::addColumn<QString>("doneTitle");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("Chinese") << Language::Chinese << "确定是否加入" << "操作成功" << 1;
        QTest::newRow("English") << Language::English << "inquiry" << "Operate successfully" << 0;
    }
    void completion()
    {
        QFETCH(Language, language);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QList<QPointer<CountingBoard>> boards;
        for (const char *board : {names::w_search_room_info, names::w_room_info})
            boards << dynamic_cast<CountingBoard *>(windows::openByName(QString::fromLatin1(board)));
        QPointer<w_trans_reserve> w = f.open(language);
        QVERIFY(w);
        QVERIFY(f.inBasket(kGuest, QStringLiteral("102")));  // another PC's line of the guest
        setDates(*w, QDate(2026, 5, 12), QDate(2026, 5, 14));
        retype(*w, "sle_1", QStringLiteral(" 王五 "));
        retype(*w, "sle_2", QStringLiteral("13800138000"));
        clickRoom(*w, QStringLiteral("101"));
        retype(*w, "em_1", QStringLiteral("3"));
        driver::choose(child<QComboBox>(*w, QStringLiteral("ddlb_2")), QStringLiteral("95%"));
        retype(*w, "em_2", QStringLiteral("388.60"));
        child<QPlainTextEdit>(*w, QStringLiteral("mle_2"))->setPlainText(QStringLiteral("靠窗"));
        driver::click(*w, QStringLiteral("cb_1"));
        addRoom(*w, QStringLiteral("201"));
        QCOMPARE(f.messages.texts(), QStringList());

        f.messages.answer(2);
        driver::click(*w, QStringLiteral("cb_5"));
        QVERIFY(w);
        QCOMPARE(f.messages.count(), 1);
        QTEST(f.messages.last().title, "questionTitle");
        QCOMPARE(f.messages.last().text, reservations::confirmationText(reserve_form::completionOf(
                                             language,
                                             {kGuest, kGuestName, QStringLiteral("王五"), QStringLiteral("13800138000"),
                                              QDate(2026, 5, 12), QDate(2026, 5, 14)},
                                             w->addedLines())));
        QCOMPARE(f.reservations(), QStringList());
        QCOMPARE(f.basketRooms(kGuest), (QStringList{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("201")}));

        f.messages.clear();
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.messages.count(), 2);
        QTEST(f.messages.last().title, "doneTitle");
        QCOMPARE(f.reservations(),
                 (QStringList{QStringLiteral("101|26-05-10001|赵一|王五|13800138000|张三|2026-05-12 00:00|2026-05-14 00:00|3|388.60|95|靠窗"),
                              QStringLiteral("201|26-05-10001|赵一|王五|13800138000|张三|2026-05-12 00:00|2026-05-14 00:00|3|567.15|95|靠窗")}));
        QCOMPARE(f.basketRooms(kGuest), QStringList{QStringLiteral("102")});
        QFETCH(int, refreshes);
        for (const QPointer<CountingBoard> &board : std::as_const(boards)) {
            QVERIFY(board);
            QCOMPARE(board->refreshes, refreshes);
        }
    }

    // A room taken on a day of the stay (a reservation touching the arrival day, the current stay
    // of the room) refuses the whole completion: nothing written, the window open with its
    // basket, and the operator can drop the room and complete the rest. A departure before the
    // arrival is refused as well.
    void refusedCompletion_data()
    {
        QTest::addColumn<QString>("taken");  // the room that cannot be reserved
        QTest::addColumn<QDate>("arrival");
        QTest::addColumn<QDate>("departure");
        QTest::addColumn<QString>("refusal");  // empty: the service's date refusal
        QTest::newRow("reserved on the arrival day") << "201" << QDate(2026, 5, 12) << QDate(2026, 5, 14) << kConflict;
        QTest::newRow("staying") << "301" << QDate(2026, 5, 11) << QDate(2026, 5, 11) << kConflict;
        QTest::newRow("departure before arrival") << "201" << QDate(2026, 5, 14) << QDate(2026, 5, 12) << "";
    }
    void refusedCompletion()
    {
        QFETCH(QString, taken);
        QFETCH(QDate, arrival);
        QFETCH(QDate, departure);
        QFETCH(QString, refusal);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.reserved(QStringLiteral("201"), QStringLiteral("2026-05-08"), QStringLiteral("2026-05-12")));
        const QStringList before = f.reservations();
        QPointer<w_trans_reserve> w = f.open();
        QVERIFY(w);
        setDates(*w, arrival, departure);
        addRoom(*w, QStringLiteral("101"));
        addRoom(*w, taken);

        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        QVERIFY(w);
        QCOMPARE(f.messages.count(), 2);
        if (!refusal.isEmpty())
            QCOMPARE(f.messages.last().text, refusal);
        QCOMPARE(f.reservations(), before);
        QCOMPARE(f.basketRooms(kGuest), (QStringList{QStringLiteral("101"), taken}));
        QCOMPARE(listed(*w, "dw_2"), (QStringList{QStringLiteral("101"), taken}));

        // Without the room the rest is reserved.
        clickRoom(*w, taken, "dw_2");
        driver::click(*w, QStringLiteral("cb_3"));
        if (departure < arrival)
            setDates(*w, departure, arrival);
        f.messages.answer(1);
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.reservations().size(), before.size() + 1);
        QCOMPARE(f.basketRooms(kGuest), QStringList());
    }

    // 完成 with nothing in the basket: the Chinese window says so, the English one says nothing;
    // neither asks nor writes, and neither counts another PC's line of the guest as its own.
    void emptyBasket_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("Chinese") << Language::Chinese << QStringList{QStringLiteral("此操作未订任何房间！")};
        QTest::newRow("English") << Language::English << QStringList();
    }
    void emptyBasket()
    {
        QFETCH(Language, language);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_reserve> w = f.open(language);
        QVERIFY(w);
        QVERIFY(f.inBasket(kGuest, QStringLiteral("102")));
        driver::click(*w, QStringLiteral("cb_5"));
        driver::settle();
        QVERIFY(w);
        QTEST(f.messages.texts(), "shown");
        QCOMPARE(f.reservations(), QStringList());
        QCOMPARE(f.basketRooms(kGuest), QStringList{QStringLiteral("102")});
    }

    // A removal that fails at closing is reported; the window closes all the same and the
    // hand-over is forgotten.
    void failedRemovalAtClose()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QPointer<w_trans_reserve> w = f.open();
        QVERIFY(w);
        addRoom(*w, QStringLiteral("101"));
        QVERIFY(fixtures::refuseStatements(f.t(), QStringLiteral("入住临时表"), QStringLiteral("DELETE")));
        driver::click(*w, QStringLiteral("cb_6"));
        driver::settle();
        QVERIFY(!w);
        QCOMPARE(f.messages.count(), 1);
        QVERIFY(f.messages.last().text.contains(basket::kRemoveFailed));
        QCOMPARE(f.basketRooms(kGuest), QStringList{QStringLiteral("101")});
        QVERIFY(handover::current().userid_regtostay.isEmpty());
    }
};

QTEST_MAIN(ReserveWindowTest)
#include "tst_w_trans_reserve.moc"
