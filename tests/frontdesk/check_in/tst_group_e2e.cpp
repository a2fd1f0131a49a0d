/*
 * Plays a group's registration and check-in through the application's windows on a test database,
 * then compares what they left behind. The guest number shown by the registration window ties the
 * steps together: the check-in window takes it over, and it selects the rows, police files and
 * door cards examined at the end. Modal dialogs are worked by handlers that must be registered
 * before the click that opens them, and answers to messages are queued in the same way. A QPointer
 * turns null when its window is deleted, which is how the test sees that a window has closed.
 */
#include "check_in_window_fixture.h"
#include "frame_drive.h"

#include "frontdesk/check_in/auto_rooms_data.h"
#include "frontdesk/registration/names.h"
#include "frontdesk/registration/w_trans_register.h"
#include "platform/text.h"

#include <QDir>
#include <QTest>

using namespace check_in_window;

// A group from the frame's menu to its stays, in the full edition: 团体登记 registers the main guest with a travel
// agency and three members, closing it goes on to 团体入住 with the main guest, the operator on
// duty adds a suite by hand and two standard rooms by 自动选房, takes a cash deposit of 1000 and
// places every person in a room for the police files. The stays, the rooms, the deposit's
// journals, the shift's cash, the members, the police files, the door cards and the room board
// must agree.
namespace {

const QString kMainGuest = QStringLiteral("周团长");
const QString kMainId = QStringLiteral("110101198506121015");
const QString kAgency = QStringLiteral("北京青旅");
const QString kSuiteRoom = QStringLiteral("201");
// The suite and what 自动选房 takes for two standard rooms: the first vacant ones by name
// ("1'04" sorts before "101").
const QStringList kRooms{QStringLiteral("1'04"), QStringLiteral("101"), QStringLiteral("201")};

struct Member {
    QString name;
    QString sex;
    QString idNumber;
    QString room;  // where the operator places the member
};
// The position in this list matters: the member at index i gets the number i + 1 in the tables and
// files and stands in row i + 2 of the room dialog, after the main guest. The rooms are
// deliberately not in the order of kRooms, so a mix-up of persons and rooms would show.
const QList<Member> kMembers{
    {QStringLiteral("成员甲"), QStringLiteral("男"), QStringLiteral("110101198506121031"), QStringLiteral("201")},
    {QStringLiteral("成员乙"), QStringLiteral("女"), QStringLiteral("110101199001010023"), QStringLiteral("1'04")},
    {QStringLiteral("成员丙"), QStringLiteral("男"), QStringLiteral("110101198811111059"), QStringLiteral("101")},
};

// The rows of a query as "a|b|c"; a column with a leading '$' is an amount ("12.50").
QStringList rows(Fixture &f, const QString &table, const QStringList &columns, const QString &rest = {},
                 const QVariantList &binds = {})
{
    // The '$' is a mark for this helper alone and is taken off before the name goes into the SQL.
    // The stripped names are used again below to read the values from the row.
    QStringList names;
    for (const QString &column : columns)
        names << (column.startsWith(QLatin1Char('$')) ? column.mid(1) : column);
    // Table and rest become part of the SQL text as they are; values belong in binds.
    const QList<Row> read =
        f.t().select(QStringLiteral("SELECT %1 FROM %2 %3").arg(names.join(QStringLiteral(", ")), table, rest), binds);
    // Copied before the rollback, because that is another call on the same transaction and may
    // replace the error. The rollback ends the read, so the next check starts afresh.
    const QString error = f.t().sqlcode == -1 ? f.t().sqlerrtext : QString();
    f.t().rollback();
    // An error comes back as a single row, so the failing comparison shows the database's message
    // instead of an empty list.
    if (!error.isEmpty())
        return {QStringLiteral("<%1>").arg(error)};
    QStringList result;
    for (const Row &row : read) {
        QStringList fields;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // NULL gets a text of its own, which keeps it apart from an empty field: a member
            // without a room reads "01|成员甲|(null)".
            if (row.isNull(names[i]))
                fields << QStringLiteral("(null)");
            else if (columns[i].startsWith(QLatin1Char('$')))
                fields << row.money(names[i]).toPlain();
            else
                fields << row.text(names[i]).trimmed();
        }
        result << fields.join(QLatin1Char('|'));
    }
    return result;
}

Money shiftCash(Fixture &f)
{
    // Read once before the check-in and once after it; the test compares the difference, so the
    // amount the shift starts with does not matter.
    return Money::fromVariant(f.database.scalar(QStringLiteral("SELECT qyf FROM u_zbyb WHERE zdh = ?"), {kDesk}));
}

void typeInto(QLineEdit *field, const QString &value)
{
    // The old text is cleared first because typing would add to it. Leaving the field comes last,
    // so that whatever the window does with a finished entry sees the whole value.
    field->clear();
    field->setFocus();
    driver::type(field, value);
    driver::leave(field);
}

QStringList fileLines(const QString &path)
{
    // A file that cannot be opened gives an empty list, which the size checks of the callers turn
    // into a failure before a line is indexed. A line break at the end of the file adds one empty
    // last entry.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return text::fromGbk(file.readAll()).split(QStringLiteral("\r\n"));
}

} // namespace

class GroupEndToEndTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The counting board has to be registered after the standard windows, under the same name,
        // so that it is the one opened. Its factory holds a copy of the name because it outlives
        // this function.
        registerAllWindows();
        const QString board = QString::fromLatin1(names::w_search_room_info);
        windows::registerWindow(board, [board] { return new CountingBoard(board); });
    }
    // Runs after the test function has returned, when its Fixture and frame are already gone.
    void cleanup() { driver::settle(); }

    void registeredThenCheckedIntoThreeRooms()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.hotel->ok());
        // Settings, globals and the operator's rights are set before the frame and the windows
        // exist, so that none of them starts from other values.
        f_set_file(kSettingsSection, QStringLiteral("dj"), QStringLiteral("0"));
        f_set_file(kSettingsSection, QStringLiteral("regtostay"), QStringLiteral("1"));
        f_set_file(kSettingsSection, QStringLiteral("ftt"), QStringLiteral("0"));
        tavrinel().g_gajk = 1;
        tavrinel().g_ver = 2;  // the full edition: the group items are on the menu
        f.hotel->level(QStringLiteral("前台"), {1, 9, 17});
        QVERIFY(f.hotel->ok());
        frame_drive::Frame frame;
        // A second agency is added so that the test has to pick the right one by name. Both must
        // be in the table before the registration window offers them.
        QVERIFY(f.write(QStringLiteral("INSERT INTO u_lxs (mc, jc) VALUES (?, 'BJQL'), ('上海国旅', 'SHGL')"), {kAgency}));
        // The cast gives null if another class than the counting board was opened, and the check
        // below then stops the test.
        QPointer<CountingBoard> board =
            dynamic_cast<CountingBoard *>(windows::openByName(QString::fromLatin1(names::w_search_room_info)));
        QVERIFY(board);
        // Taken before anything is booked.
        const Money shiftBefore = shiftCash(f);

        // --- 团体登记 from the menu: the main guest, the agency, three members, 确定 ---
        QVERIFY(frame_drive::chooseMenuItem(QStringLiteral("m_团体登记")));
        QPointer<w_trans_register> registration =
            windows::find<w_trans_register>(QString::fromLatin1(names::w_trans_register_tt));
        QVERIFY(registration);
        registration->activateWindow();
        // Typing and moving the focus depend on the window being active, so the test waits for
        // that.
        QVERIFY(QTest::qWaitForWindowActive(registration));
        // The number is read from the window instead of being assumed; the later queries depend on
        // it. It must differ from the fixture's two guests, or their rows would be mixed with the
        // group's.
        const QString number = child<QLabel>(*registration, "st_1")->text();
        QVERIFY(!number.isEmpty());
        QVERIFY(number != kGuest && number != kOther);
        typeInto(child<QLineEdit>(*registration, "sle_2"), kMainGuest);
        QVERIFY(driver::choose(child<QComboBox>(*registration, "ddlb_3"), QStringLiteral("身份证")));
        typeInto(child<QLineEdit>(*registration, "sle_7"), kMainId);
        QVERIFY(driver::choose(child<QComboBox>(*registration, "ddlb_1"), QStringLiteral("团体")));
        QVERIFY(driver::choose(child<QComboBox>(*registration, "ddlb_lxs"), kAgency));

        // The click on cb_9 does not return until the dialog has closed, so the work inside it has
        // to be handed over beforehand.
        f.responses.on(QString::fromLatin1(names::w_djcy), [&](ResponseWindow &memberList) {
            QCOMPARE(memberList.windowTitle(), QStringLiteral("登记成员资料"));
            dw::DataWindow &grid = *child<dw::DataWindow>(memberList, "dw_1");
            for (const Member &m : kMembers) {
                QVERIFY(driver::click(memberList, "cb_1"));
                // The new row is expected to be the current one after cb_1, so the values go to
                // the row just added.
                const int row = grid.getRow();
                QVERIFY(grid.store().setItem(row, QStringLiteral("xm"), m.name));
                QVERIFY(grid.store().setItem(row, QStringLiteral("xb"), m.sex));
                QVERIFY(grid.store().setItem(row, QStringLiteral("zjlx"), QStringLiteral("身份证")));
                QVERIFY(grid.store().setItem(row, QStringLiteral("zjhm"), m.idNumber));
            }
            QVERIFY(driver::click(memberList, "cb_3"));
        });
        QVERIFY(driver::click(*registration, "cb_9"));
        // Exactly one dialog was opened. The members are so far held by the windows alone: their
        // table stays empty until the registration itself is confirmed.
        QCOMPARE(f.responses.opened(), QStringList{QString::fromLatin1(names::w_djcy)});
        QCOMPARE(f.count(QStringLiteral("u_krxxtt")), 0);

        QVERIFY(driver::click(*registration, "cb_1"));
        // Lets the closing of the window run to its end; the check for a null registration relies
        // on it.
        driver::settle();
        QCOMPARE(f.messages.texts(), QStringList());
        QVERIFY(!registration);
        // 离开 is 3 for a guest who is registered but not checked in. The same column is compared
        // again after the check-in and must then be 0.
        QCOMPARE(rows(f, QStringLiteral("客人信息表"), {"姓名", "客人类别", "客人类型", "lxs", "离开"}, "WHERE 客人编号 = ?",
                      {number}),
                 QStringList{kMainGuest + "|团体|团体|" + kAgency + "|3"});
        // The numbers follow the order of entry, and no member has a room yet.
        QCOMPARE(rows(f, QStringLiteral("u_krxxtt"), {"bh", "xm", "fjh"}, "WHERE krbh = ? ORDER BY bh", {number}),
                 (QStringList{"01|成员甲|(null)", "02|成员乙|(null)", "03|成员丙|(null)"}));

        // --- closing it opened 团体入住 for the main guest ---
        QPointer<w_trans_stay> checkIn = windows::find<w_trans_stay>(QString::fromLatin1(names::w_trans_stay_tt));
        QVERIFY(checkIn);
        QCOMPARE(checkIn->windowTitle(), QStringLiteral("团体入住"));
        // Number, name and kind of guest must arrive without being typed again.
        QCOMPARE(check_in_window::text(*checkIn, "st_22"), number);
        QCOMPARE(check_in_window::text(*checkIn, "st_23"), kMainGuest);
        QCOMPARE(check_in_window::text(*checkIn, "st_26"), QStringLiteral("团体"));

        // --- the suite by hand, two standard rooms by 自动选房 ---
        clickRoom(*checkIn, kSuiteRoom);
        QCOMPARE(amount(*checkIn, "st_21"), yuan("150"));  // 团体价 of the suite
        // Moves the clicked room into the basket, dw_2, without a message.
        QVERIFY(driver::click(*checkIn, QStringLiteral("cb_1")));
        QCOMPARE(listed(*checkIn, "dw_2"), QStringList{kSuiteRoom});
        QCOMPARE(f.messages.texts(), QStringList());

        f.responses.on(QString::fromLatin1(names::w_zdxf), [&](ResponseWindow &dialog) {
            QVERIFY(driver::choose(child<QComboBox>(dialog, QStringLiteral("ddlb_1")), kStandard));
            retype(dialog, "em_1", QStringLiteral("2"));
            QVERIFY(driver::click(dialog, QStringLiteral("cb_1")));
        });
        QVERIFY(driver::click(*checkIn, QStringLiteral("cb_12")));
        driver::settle();
        // This is the first message since the start, so the whole list can be compared.
        QCOMPARE(f.messages.texts(), QStringList{auto_rooms::kChosen});
        QCOMPARE(listed(*checkIn, "dw_2"), kRooms);
        // The basket is also kept in a table, with the group prices: 90 + 90 + 150 = 330, the
        // amount the deposit field proposes.
        QCOMPARE(rows(f, QStringLiteral("入住临时表"), {"房间名称", "$预定价格"}, "WHERE krbh = ? ORDER BY 房间名称", {number}),
                 (QStringList{"1'04|90.00", "101|90.00", "201|150.00"}));
        QCOMPARE(amount(*checkIn, "em_3"), yuan("330"));  // the basket's total proposed
        // A room in the basket must no longer be offered among the vacant ones.
        for (const QString &room : kRooms)
            QVERIFY2(!listed(*checkIn, "dw_1").contains(room), qPrintable(room));

        // --- a deposit of 1000 in cash, 完成, every person placed in a room ---
        retype(*checkIn, "em_3", QStringLiteral("1000"));
        QVERIFY(!child<QCheckBox>(*checkIn, QStringLiteral("cbx_1"))->isChecked());
        // Filled by the handler but compared after the click, so they stay empty and fail the
        // comparison if the dialog never opens.
        QStringList listedPersons;
        QStringList offeredRooms;
        f.responses.on(QString::fromLatin1(names::w_xzxfjh), [&](ResponseWindow &dialog) {
            dw::DataStore &party = child<dw::DataWindow>(dialog, QStringLiteral("dw_1"))->store();
            for (int row = 1; row <= party.rowCount(); ++row)
                listedPersons << party.itemString(row, QStringLiteral("xm"));
            // The rooms a person can be placed in are the code list of the column, not rows of the
            // dialog.
            for (const auto &entry : party.definition().findColumn(QStringLiteral("fjjh"))->codes.entries())
                offeredRooms << entry.first.toString();
            // Rows count from 1 and the first is the main guest, so 成员甲 at index 0 is in row 2.
            QVERIFY(party.setItem(1, QStringLiteral("fjjh"), kSuiteRoom));
            for (int i = 0; i < kMembers.size(); ++i)
                QVERIFY(party.setItem(i + 2, QStringLiteral("fjjh"), kMembers[i].room));
            QVERIFY(driver::click(dialog, QStringLiteral("cb_1")));
        });
        const int refreshes = board->refreshes;
        // Both messages show the deposit as its field shows it.
        const QString deposit = check_in_window::text(*checkIn, "em_3").trimmed();
        // Drops the message of 自动选房, so that boxes 0 and 1 belong to this step. The deposit's text
        // is read above because the window is gone after the click.
        f.messages.clear();
        f.messages.answer(1);  // 确定是否加入: yes
        f.messages.answer(2);  // no voucher
        QVERIFY(driver::click(*checkIn, QStringLiteral("cb_5")));
        driver::settle();

        const QList<msg::Box> boxes = f.messages.boxes();
        // Checked before the boxes are indexed.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes[0].title, check_in_form::kConfirmTitle);
        QVERIFY2(boxes[0].text.contains(QStringLiteral("此次订房3套")), qPrintable(boxes[0].text));
        QVERIFY2(boxes[0].text.contains(QStringLiteral("预价合计：￥330元")), qPrintable(boxes[0].text));
        QVERIFY2(boxes[0].text.contains(QStringLiteral("收取押金共计：￥%1元").arg(deposit)), qPrintable(boxes[0].text));
        QCOMPARE(boxes[1].title, QStringLiteral("操作成功"));
        QVERIFY2(boxes[1].text.contains(QStringLiteral("收取押金合计：￥%1元").arg(deposit)), qPrintable(boxes[1].text));
        QVERIFY2(boxes[1].text.contains(QStringLiteral("预付费总额已达：￥1000元")), qPrintable(boxes[1].text));
        QCOMPARE(f.messages.unanswered().size(), 0);
        // The window closes itself after a successful check-in.
        QVERIFY(!checkIn);
        QVERIFY(!f.responses.opened().contains(QString::fromLatin1(names::w_list_dwprint)));
        QCOMPARE(listedPersons, (QStringList{kMainGuest, kMembers[0].name, kMembers[1].name, kMembers[2].name}));
        // The order in which the rooms are offered is left open, hence the sorting.
        QCOMPARE(sorted(offeredRooms), kRooms);

        // The stays: every room booked to the main guest, the deposit shared by the prices.
        QCOMPARE(rows(f, QStringLiteral("客房客人入住表"), {"房间名称", "客人编号", "姓名", "$预定价格", "$预付款"},
                      "ORDER BY 房间名称"),
                 (QStringList{"1'04|" + number + "|" + kMainGuest + "|90.00|272.73",
                              "101|" + number + "|" + kMainGuest + "|90.00|272.73",
                              "201|" + number + "|" + kMainGuest + "|150.00|454.54"}));
        // The shares must add up to the cent. 1000 x 90 / 330 = 272.727 gives 272.73 for each
        // standard room; the suite takes what is left, 1000 - 545.46 = 454.54, where rounding its
        // own share of 454.545 could give a cent too much.
        QCOMPARE(Money::fromVariant(f.database.scalar(
                     QStringLiteral("SELECT SUM(预付款) FROM 客房客人入住表 WHERE 客人编号 = ?"), {number})),
                 yuan("1000"));
        // The three chosen rooms are now 1, while 102 and 103 stay 0. Room 301 is also 1 but was
        // not chosen here and has no stay in the list above.
        QCOMPARE(rows(f, QStringLiteral("客房信息表"), {"房间名称", "当前状态"}, "ORDER BY 房间名称"),
                 (QStringList{"1'04|1", "101|1", "102|0", "103|0", "201|1", "301|1"}));

        // The deposit booked once for the three rooms: its journal, the movement, the shift's cash.
        QCOMPARE(rows(f, QStringLiteral("jd_yjb"), {"krbh", "fjh", "$je", "sm", "czr"}),
                 QStringList{number + "|1'04;101;201|1000.00|入住押金|" + kClerk});
        // A single row for the three rooms, with their names joined by semicolons; a row per room
        // would count the deposit three times.
        QCOMPARE(rows(f, QStringLiteral("期内发生明细表"), {"客人编号", "房间名称", "$预付款", "操作人员"}),
                 QStringList{number + "|1'04;101;201|1000.00|" + kClerk});
        QCOMPARE(shiftCash(f), shiftBefore + Money::fromYuan(1000));
        QCOMPARE(f.count(QStringLiteral("jd_yhjz")), 0);

        // The main guest's account, the members' rooms, the basket.
        QCOMPARE(rows(f, QStringLiteral("客人信息表"), {"$预付款", "离开", "lxs", "fj"}, "WHERE 客人编号 = ?", {number}),
                 QStringList{"1000.00|0|" + kAgency + "|" + kSuiteRoom});
        // Builds rows such as "01|成员甲|201", in the order the members were entered.
        QStringList members;
        for (int i = 0; i < kMembers.size(); ++i)
            members << QStringLiteral("0%1|%2|%3").arg(i + 1).arg(kMembers[i].name, kMembers[i].room);
        QCOMPARE(rows(f, QStringLiteral("u_krxxtt"), {"bh", "xm", "fjh"}, "WHERE krbh = ? ORDER BY bh", {number}), members);
        // Counted without a guest number, so a member stored under another number would show up as
        // well.
        QCOMPARE(f.count(QStringLiteral("u_krxxtt")), int(kMembers.size()));
        QCOMPARE(f.count(QStringLiteral("入住临时表")), 0);

        // One police file per person, each in the room the operator placed the person in.
        const QDir folder(police_reports::folder());
        // One file for the main guest and one for each of the three members, 4 in all.
        QCOMPARE(folder.entryList({QStringLiteral("*.TXT")}, QDir::Files).size(), 1 + kMembers.size());
        const QStringList guestFile =
            fileLines(folder.filePath(police_reports::fileName(number, police_reports::Record::CheckIn)));
        // Guards the indexes below, the highest of which is 11.
        QVERIFY(guestFile.size() > 12);
        QCOMPARE(guestFile[1], number);
        QCOMPARE(guestFile[2], kMainGuest);
        QCOMPARE(guestFile[7], kMainId);
        QCOMPARE(guestFile[11], kSuiteRoom);
        for (int i = 0; i < kMembers.size(); ++i) {
            // Companions are numbered from 1, in the order of the member list.
            const QString person = police_reports::companionNumber(number, i + 1);
            const QStringList lines =
                fileLines(folder.filePath(police_reports::fileName(person, police_reports::Record::CheckIn)));
            QVERIFY2(lines.size() > 12, qPrintable(person));
            QCOMPARE(lines[1], person);
            QCOMPARE(lines[2], kMembers[i].name);
            // The file holds the sex as a code: 1 for 男, 2 for 女.
            QCOMPARE(lines[3], kMembers[i].sex == QStringLiteral("男") ? QStringLiteral("1") : QStringLiteral("2"));
            QCOMPARE(lines[7], kMembers[i].idNumber);
            QCOMPARE(lines[11], kMembers[i].room);
        }

        // The door cards asked for once, for the three rooms; the open board refreshed.
        QCOMPARE(f.locks.checkIns.size(), 1);
        // The single entry pairs the guest number with the rooms in the order of the basket.
        QCOMPARE(f.locks.checkIns[0].first, number);
        QCOMPARE(f.locks.checkIns[0].second, kRooms);
        QVERIFY(board);
        // At least one refresh is asked for; the exact number is left open.
        QVERIFY(board->refreshes > refreshes);
        // The hand-over from registration to check-in must be empty again once the guest is
        // checked in.
        QCOMPARE(handover::current().userid_regtostay, QString());
    }
};

QTEST_MAIN(GroupEndToEndTest)
#include "tst_group_e2e.moc"
