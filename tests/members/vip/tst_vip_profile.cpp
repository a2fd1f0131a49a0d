#include "fault_sweep.h"
#include "hotel/photos.h"
#include "members/vip/vip_profile_data.h"
#include "other_pc.h"
#include "profile_window.h"
#include "type_sizes.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTest>

// The VIP profile window from the frame menu: the list with the current customer's photo, new
// under the day's next number, modify, delete, and what a failure leaves. In chain mode every
// row lands in the head office's database only.
namespace {

using profile_window::Window;
using profile_window::addChainColumn;
using member_desk::Desk;

const QColor kPlaceholderColour(Qt::gray);
const QString kDuplicate = QStringLiteral("VIP编号不能重复!");

// The profile's own columns as stored, "|" between them.
QString stored(Desk &desk, const QString &number)
{
    const auto row = desk.sqlhy().selectOne(QStringLiteral("SELECT vipbh, khmc, khdj, lb, xb, mc, jg, sfz, lxdh, qq, email, dwmc, "
                                                           "dwdz, jtzz, ah, xf, zf, hykh FROM u_vipkh WHERE vipbh = ?"),
                                            {number});
    if (!row)
        return QStringLiteral("none");
    QStringList values;
    for (int i = 0; i < row->columnCount(); ++i)
        values << row->value(i).toString();
    return values.join(QLatin1Char('|'));
}

int storeRows(Desk &desk)
{
    return desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh")).toInt();
}

// A birth date left as the window opened it.
const QString kAsOpened = QStringLiteral("as opened");

int memberRows(Desk &desk)
{
    return desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh")).toInt();
}

} // namespace

class VipProfileTest : public QObject {
    Q_OBJECT
private slots:
    // The list of every customer opens with the first one's photo; a customer without one shows
    // the placeholder; moving the row changes the photo and no field. An empty table: an empty
    // list and picture. The window stands 50 units lower than centred.
    void opensWithTheListAndPhotos_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<bool>("customers");
        QTest::newRow("plain") << false << true;
        QTest::newRow("chain") << true << true;
        QTest::newRow("no customers") << false << false;
    }
    void opensWithTheListAndPhotos()
    {
        QFETCH(bool, chain);
        QFETCH(bool, customers);
        Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        desk.settings.writeProgramFile(photos::kPlaceholderFile, pictureBytes("BMP", kPlaceholderColour));
        if (customers) {
            QVERIFY2(desk.members()
                         .vip(QStringLiteral("261201001"), QStringLiteral("甲"), {.photo = pictureBytes("BMP", Qt::red)})
                         .vip(QStringLiteral("261201002"), QStringLiteral("乙"))
                         .ok(),
                     qPrintable(desk.members().error()));
        }
        Window v(desk);
        QVERIFY(v.w);
        QCOMPARE(v.w->windowTitle(), QStringLiteral("VIP客户资料管理"));
        QCOMPARE(v.mode(), QStringLiteral("browse"));
        QCOMPARE(v.c<QComboBox>("ddlb_1")->currentText(), QStringLiteral("一级"));
        QVERIFY(v.c<QRadioButton>("rb_1")->isChecked());
        QCOMPARE(v.c<nvo_color_editmask>("em_2")->text(), QStringLiteral("0000年00月00日"));
        // The fields of the rows below the name at their designed x and width, the birth date
        // grown for its whole text.
        const std::tuple<const char *, int, int> designed[] = {
            {"em_2", 343, 468},   {"sle_sfz", 1019, 677}, {"sle_dwmc", 1947, 786}, {"sle_lxdh", 343, 791},
            {"sle_qq", 1381, 503}, {"sle_jg", 343, 791},   {"sle_dwdz", 343, 791},  {"sle_xf", 471, 2263},
            {"sle_zf", 471, 2263}};
        for (const auto &[name, x, width] : designed) {
            const QRect at = v.c<QWidget>(name)->geometry();
            QVERIFY2(at.x() == units::toPixelsX(x) && at.width() == units::toPixelsX(width), name);
        }

        auto *sub = qobject_cast<QMdiSubWindow *>(v.w->parentWidget());
        QVERIFY(sub && sub->mdiArea());
        const int centred = sub->mdiArea()->rect().center().y() - sub->rect().center().y();
        QCOMPARE(sub->y(), std::min(centred + units::toPixelsY(50), sub->mdiArea()->height() - sub->height()));
        QVERIFY(sub->mdiArea()->rect().contains(sub->geometry()));

        if (!customers) {
            QCOMPARE(v.list()->rowCount(), 0);
            QCOMPARE(v.photo(), QColor());
            return;
        }
        QCOMPARE(v.list()->rowCount(), 2);
        QCOMPARE(v.photo(), v.list()->store().itemString(1, QStringLiteral("vipbh")) == QLatin1String("261201001")
                                ? QColor(Qt::red)
                                : kPlaceholderColour);
        v.list()->setRow(v.rowOf(QStringLiteral("261201002")));
        QCOMPARE(v.photo(), kPlaceholderColour);
        v.list()->setRow(v.rowOf(QStringLiteral("261201001")));
        QCOMPARE(v.photo(), QColor(Qt::red));
        QCOMPARE(v.text("sle_khmc"), QString());
        QCOMPARE(v.text("sle_bh"), QString());
        if (chain)
            QCOMPARE(storeRows(desk), 0);
    }

    // Labels and fields are 9-point, the birth date's edit mask too, in its class's Arial though
    // that class carries 12.
    void fieldsInTheirDesignedType()
    {
        Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        Window v(desk);
        QVERIFY(v.w);
        QCOMPARE(wrongTypeSizes(v.w, {{"st_9", 9, false}, {"em_2", 9, false, "Arial"}, {"sle_sfz", 9, false},
                                      {"ddlb_1", 9, false}}),
                 QString());
    }

    // New shows the day's next number, the level "一级" and the placeholder; the save writes the
    // fields trimmed (sex and ethnic group as the lists show them), no valid birth date (the
    // mask's zeros as it opened included) as 1900-01-01, no points, and leaves every other column
    // to the table.
    void newProfileIsSavedAsTyped_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<QString>("birthTyped");
        QTest::addColumn<QDate>("birthStored");
        QTest::addColumn<bool>("group");
        QTest::newRow("plain") << false << "19750308" << QDate(1975, 3, 8) << false;
        QTest::newRow("chain, no birth date") << true << "" << QDate(1900, 1, 1) << true;
        QTest::newRow("impossible date") << false << "19750230" << QDate(1900, 1, 1) << false;
        QTest::newRow("the zeros it opened with") << false << kAsOpened << QDate(1900, 1, 1) << false;
    }
    void newProfileIsSavedAsTyped()
    {
        QFETCH(bool, chain);
        QFETCH(QString, birthTyped);
        QFETCH(QDate, birthStored);
        QFETCH(bool, group);
        Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        desk.settings.writeProgramFile(photos::kPlaceholderFile, pictureBytes("BMP", kPlaceholderColour));
        QVERIFY(desk.members().vip(QStringLiteral("261220004"), QStringLiteral("旧客")).ok());
        Window v(desk);
        QVERIFY(v.w);
        QVERIFY(driver::choose(v.c<QComboBox>("ddlb_1"), QStringLiteral("三级")));
        QVERIFY(v.click("cb_2"));
        QCOMPARE(v.mode(), QStringLiteral("new"));
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261220005"));
        QCOMPARE(v.c<QComboBox>("ddlb_1")->currentText(), QStringLiteral("一级"));
        QCOMPARE(v.photo(), kPlaceholderColour);

        QVERIFY(v.retype("sle_hykh", QStringLiteral(" C001 ")));
        QVERIFY(v.retype("sle_khmc", QStringLiteral("  张 三  ")));
        QVERIFY(driver::choose(v.c<QComboBox>("ddlb_1"), QStringLiteral("二级")));
        if (group)
            QVERIFY(v.click("rb_2"));
        QVERIFY(driver::choose(v.c<QComboBox>("ddlb_xb"), QStringLiteral("女")));
        QVERIFY(driver::choose(v.c<QComboBox>("ddlb_mc"), QStringLiteral("回族")));
        if (birthTyped != kAsOpened) {
            v.c<nvo_color_editmask>("em_2")->setText(QString());
            QTest::keyClick(v.c<nvo_color_editmask>("em_2"), Qt::Key_Home);
            QVERIFY(driver::type(v.c<nvo_color_editmask>("em_2"), birthTyped));
        }
        const std::pair<const char *, QString> typed[] = {
            {"sle_jg", QStringLiteral(" 湖南长沙 ")},  {"sle_sfz", QStringLiteral(" 430102197503080011 ")},
            {"sle_lxdh", QStringLiteral(" 13900001111")}, {"sle_qq", QStringLiteral("10001 ")},
            {"sle_email", QStringLiteral(" a@b.cn ")},  {"sle_dwmc", QStringLiteral(" 岚舟公司 ")},
            {"sle_dwdz", QStringLiteral(" 解放路1号 ")}, {"sle_jtzz", QStringLiteral(" 芙蓉路2号 ")},
            {"sle_ah", QStringLiteral(" 围棋 ")},      {"sle_xf", QStringLiteral(" 红茶; ")},
            {"sle_zf", QStringLiteral(" 808; ")}};
        for (const auto &[name, text] : typed)
            QVERIFY(v.retype(name, text));
        QVERIFY(v.click("cb_3"));

        QCOMPARE(desk.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(desk.messages.last().text, QStringLiteral("生成VIP客户成功!"));
        QCOMPARE(v.mode(), QStringLiteral("browse"));
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261220005"));
        QCOMPARE(v.list()->rowCount(), 2);
        QCOMPARE(stored(desk, QStringLiteral("261220005")),
                 QStringLiteral("261220005|张 三|二级|%1|女|回族|湖南长沙|430102197503080011|13900001111|10001|a@b.cn|岚舟公司|"
                                "解放路1号|芙蓉路2号|围棋|红茶;|808;|C001")
                     .arg(group ? QStringLiteral("团体") : QStringLiteral("个人")));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT csrq FROM u_vipkh WHERE vipbh = '261220005'")).toDateTime(),
                 birthStored.startOfDay());
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh WHERE vipbh = '261220005' AND ljjf = 0 AND "
                                                  "hyjb IS NULL AND ljxf IS NULL AND xfcs IS NULL AND photo IS NULL AND "
                                                  "pic_flag IS NULL"))
                     .toInt(),
                 1);
        if (chain)
            QCOMPARE(storeRows(desk), 0);
    }

    // The number new showed, taken by another PC before the save: the save takes the next one
    // and shows it; leaving the number field asks nothing of it.
    void aNumberTakenMeanwhileDrawsTheNext()
    {
        Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        Window v(desk);
        QVERIFY(v.w);
        QVERIFY(v.click("cb_2"));
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261220001"));
        QVERIFY(desk.members().vip(QStringLiteral("261220001"), QStringLiteral("别人")).ok());
        driver::leave(v.c("sle_bh"));
        QCOMPARE(desk.messages.count(), 0);
        QVERIFY(v.retype("sle_khmc", QStringLiteral("李四")));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("生成VIP客户成功!")});
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261220002"));
        QCOMPARE(stored(desk, QStringLiteral("261220002")).section(QLatin1Char('|'), 1, 1), QStringLiteral("李四"));
        QCOMPARE(stored(desk, QStringLiteral("261220001")).section(QLatin1Char('|'), 1, 1), QStringLiteral("别人"));
    }

    // A number the operator typed in new mode must be free: Enter and leaving the field say so
    // and keep the text as typed, and the save refuses it, staying in new mode; a free typed
    // number is saved as it is. In browse mode Enter only moves on.
    void aTypedNumberMustBeFree()
    {
        Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(desk.members().vip(QStringLiteral("261220005"), QStringLiteral("王五")).ok());
        Window v(desk);
        QVERIFY(v.w);
        QVERIFY(v.click("cb_2"));
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261220006"));
        QVERIFY(v.retype("sle_bh", QStringLiteral(" 261220005 ")));
        QTest::keyClick(v.c("sle_bh"), Qt::Key_Return);
        driver::leave(v.c("sle_bh"));
        QCOMPARE(desk.messages.count(), 2);
        for (const msg::Box &box : desk.messages.boxes()) {
            QCOMPARE(box.title, QStringLiteral("提示"));
            QCOMPARE(box.text, kDuplicate);
        }
        QCOMPARE(v.text("sle_bh"), QStringLiteral(" 261220005 "));

        desk.messages.clear();
        QVERIFY(v.retype("sle_khmc", QStringLiteral("赵六")));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{kDuplicate});
        QCOMPARE(v.mode(), QStringLiteral("new"));
        QCOMPARE(v.text("sle_bh"), QStringLiteral(" 261220005 "));
        QCOMPARE(v.text("sle_khmc"), QStringLiteral("赵六"));
        QCOMPARE(memberRows(desk), 1);

        desk.messages.clear();
        QVERIFY(v.retype("sle_bh", QStringLiteral("261220100")));
        QTest::keyClick(v.c("sle_bh"), Qt::Key_Return);
        QCOMPARE(desk.messages.count(), 0);
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("生成VIP客户成功!")});
        QCOMPARE(stored(desk, QStringLiteral("261220100")).section(QLatin1Char('|'), 1, 1), QStringLiteral("赵六"));

        desk.messages.clear();
        QVERIFY(v.retype("sle_bh", QStringLiteral("261220005")));
        QTest::keyClick(v.c("sle_bh"), Qt::Key_Return);
        driver::leave(v.c("sle_bh"));
        QCOMPARE(desk.messages.count(), 0);
    }

    // The number 新增 proposes is replaced by what is typed into it, whether the field is
    // entered by a click or by Shift+Tab from the name; the typed number is the one saved.
    void aTypedNumberReplacesTheProposedOne_data()
    {
        QTest::addColumn<bool>("byClick");
        QTest::newRow("click") << true;
        QTest::newRow("Shift+Tab from the name") << false;
    }
    void aTypedNumberReplacesTheProposedOne()
    {
        QFETCH(bool, byClick);
        Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        Window v(desk);
        QVERIFY(v.w);
        QVERIFY(v.click("cb_2"));
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261220001"));
        v.w->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(v.w->window()));
        if (byClick) {
            QTest::mouseClick(v.c("sle_bh"), Qt::LeftButton, {}, v.c("sle_bh")->rect().center());
        } else {
            v.c("sle_khmc")->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(v.c("sle_khmc"), Qt::Key_Backtab, Qt::ShiftModifier);
        }
        driver::settle();
        QVERIFY(v.c("sle_bh")->hasFocus());
        QVERIFY(driver::type(v.c("sle_bh"), QStringLiteral("V00100")));
        QCOMPARE(v.text("sle_bh"), QStringLiteral("V00100"));
        QVERIFY(v.retype("sle_khmc", QStringLiteral("周八")));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("生成VIP客户成功!")});
        QCOMPARE(stored(desk, QStringLiteral("V00100")).section(QLatin1Char('|'), 1, 1), QStringLiteral("周八"));
    }

    // Two PCs saving new profiles at once on the server: the second waits for the first's
    // number and then takes the next.
    void twoPcsSavingAtOnceTakeTwoNumbers()
    {
        Desk desk;
        REQUIRE_MEMBER_DESK(desk);
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        Window v(desk);
        QVERIFY(v.w);
        QVERIFY(v.click("cb_2"));
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261220001"));
        QVERIFY(v.retype("sle_khmc", QStringLiteral("李四")));
        OtherPc other(desk.database.connectionSpec(), [](Operation &op) {
            return op.execute(QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, ljjf) VALUES ('261220001', '别的PC', 0)"), {},
                              QStringLiteral("fail"));
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));
        QVERIFY(v.click("cb_3"));
        QVERIFY2(other.finish(), "the save did not wait for the other PC's number");
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("生成VIP客户成功!")});
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261220002"));
        QCOMPARE(stored(desk, QStringLiteral("261220001")).section(QLatin1Char('|'), 1, 1), QStringLiteral("别的PC"));
        QCOMPARE(stored(desk, QStringLiteral("261220002")).section(QLatin1Char('|'), 1, 1), QStringLiteral("李四"));
    }

    // Modify shows the row (a value the lists do not hold included) and the save writes the
    // profile's own columns: points, spending, visits, member level and the photo stay.
    void modifyKeepsWhatItDoesNotShow_data() { addChainColumn(); }
    void modifyKeepsWhatItDoesNotShow()
    {
        QFETCH(bool, chain);
        Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        const QByteArray photo = pictureBytes("BMP", Qt::red);
        QVERIFY(desk.members()
                    .vip(QStringLiteral("261201001"), QStringLiteral("赵六"),
                         {.card = QStringLiteral("C9"), .points = 120, .birth = QDate(1980, 5, 6), .idNumber = QStringLiteral("4301"),
                          .sex = QStringLiteral("女"), .level = QStringLiteral("三级"), .category = QStringLiteral("团体"), .photo = photo})
                    .ok());
        Transaction &t = desk.sqlhy();
        QVERIFY(t.execute(QStringLiteral("UPDATE u_vipkh SET mc = '满族', hyjb = '金卡', ljxf = 88.50, xfcs = 7")));
        QVERIFY(t.commit());
        Window v(desk);
        QVERIFY(v.w);
        QVERIFY(v.click("cb_5"));
        QCOMPARE(v.mode(), QStringLiteral("modify"));
        QCOMPARE(v.text("sle_bh"), QStringLiteral("261201001"));
        QCOMPARE(v.text("sle_khmc"), QStringLiteral("赵六"));
        QCOMPARE(v.text("sle_hykh"), QStringLiteral("C9"));
        QVERIFY(v.c<QRadioButton>("rb_2")->isChecked());
        QCOMPARE(v.c<nvo_color_editmask>("em_2")->date(), QDate(1980, 5, 6));
        QCOMPARE(v.c<QComboBox>("ddlb_xb")->currentText(), QStringLiteral("女"));
        QCOMPARE(v.c<QComboBox>("ddlb_mc")->currentText(), QStringLiteral("满族"));
        QCOMPARE(v.c<QComboBox>("ddlb_1")->currentText(), QStringLiteral("三级"));

        QVERIFY(v.retype("sle_khmc", QStringLiteral(" 赵六六 ")));
        QVERIFY(driver::choose(v.c<QComboBox>("ddlb_1"), QStringLiteral("一级")));
        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("修改VIP客户成功!")});
        QCOMPARE(v.mode(), QStringLiteral("browse"));
        QCOMPARE(stored(desk, QStringLiteral("261201001")),
                 QStringLiteral("261201001|赵六六|一级|团体|女|满族||4301||||||||||C9"));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT csrq FROM u_vipkh")).toDateTime(), QDateTime(QDate(1980, 5, 6), QTime(0, 0)));
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM u_vipkh WHERE ljjf = 120 AND hyjb = '金卡' AND "
                                                  "ljxf = 88.50 AND xfcs = 7 AND pic_flag = '1'"))
                     .toInt(),
                 1);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT photo FROM u_vipkh")).toByteArray(), photo);
        if (chain)
            QCOMPARE(storeRows(desk), 0);
    }

    // A departed guest picked under the name field fills the personal fields and the usual
    // items and rooms (in chain mode the rooms carry the store's name), leaves the others as
    // typed and moves on to the company name; the save writes it all to the member database.
    void aGuestTakenOverFillsTheProfile_data() { addChainColumn(); }
    void aGuestTakenOverFillsTheProfile()
    {
        QFETCH(bool, chain);
        Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        const QString id = QStringLiteral("110101197503080011");
        fixtures::Hotel h = desk.hotel();
        h.type(QStringLiteral("标准间")).floor(QStringLiteral("三楼")).room(QStringLiteral("301"));
        h.guest(QStringLiteral("王五"), {.sex = 0, .left = 1, .registered = QDateTime(QDate(2026, 11, 10), QTime(10, 0)), .idNumber = id});
        const QString guest = h.guestNumber(QStringLiteral("王五"));
        h.pastStay(guest, QStringLiteral("301"));
        QVERIFY(h.ok());
        Transaction &store = desk.database.sqlca();
        QVERIFY(store.execute(QStringLiteral("INSERT INTO u_xfsyb (krbh, xmmc, dj, je, sl) VALUES (?, '红茶', 10, 10, 1)"), {guest}));
        QVERIFY(store.execute(QStringLiteral("UPDATE 客人信息表 SET 出生日期 = ?, 民族 = '回族', 籍贯 = '北京', 住址 = '南京路1号' "
                                             "WHERE 客人编号 = ?"),
                              {QDateTime(QDate(1975, 3, 8), QTime(0, 0)), guest}));
        QVERIFY(store.commit());
        Window v(desk);
        QVERIFY(v.w);
        desk.frame->frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(desk.frame->frame));
        QVERIFY(v.click("cb_2"));
        QVERIFY(v.retype("sle_lxdh", QStringLiteral("13900001111")));
        v.c("sle_khmc")->setFocus();
        QVERIFY(driver::type(v.c("sle_khmc"), QStringLiteral("王")));
        QTest::keyPress(v.c("sle_khmc"), Qt::Key_Return);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);

        QCOMPARE(QApplication::focusWidget(), v.c("sle_dwmc"));
        QCOMPARE(v.text("sle_khmc"), QStringLiteral("王五"));
        QCOMPARE(v.c<QComboBox>("ddlb_xb")->currentText(), QStringLiteral("女"));
        QCOMPARE(v.c<nvo_color_editmask>("em_2")->date(), QDate(1975, 3, 8));
        QCOMPARE(v.c<QComboBox>("ddlb_mc")->currentText(), QStringLiteral("回族"));
        QCOMPARE(v.text("sle_jg"), QStringLiteral("北京"));
        QCOMPARE(v.text("sle_sfz"), id);
        QCOMPARE(v.text("sle_jtzz"), QStringLiteral("南京路1号"));
        QCOMPARE(v.text("sle_xf"), QStringLiteral("红茶;"));
        QCOMPARE(v.text("sle_zf"), chain ? QStringLiteral("东城店301;") : QStringLiteral("301;"));
        QCOMPARE(v.text("sle_lxdh"), QStringLiteral("13900001111"));

        QVERIFY(v.click("cb_3"));
        QCOMPARE(desk.messages.texts(), QStringList{QStringLiteral("生成VIP客户成功!")});
        QCOMPARE(stored(desk, QStringLiteral("261220001")),
                 QStringLiteral("261220001|王五|一级|个人|女|回族|北京|%1|13900001111|||||南京路1号||红茶;|%2|")
                     .arg(id, chain ? QStringLiteral("东城店301;") : QStringLiteral("301;")));
        if (chain)
            QCOMPARE(storeRows(desk), 0);
    }

    // A fault at each statement of the save and at its commit: the database keeps what it held,
    // the message gives the database's text, and the window stays in its mode with everything
    // typed, the number included, so that the same save succeeds once the fault is gone.
    void aFailedSaveKeepsItsMode_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::addColumn<bool>("adding");
        QTest::newRow("new") << false << true;
        QTest::newRow("new, chain") << true << true;
        QTest::newRow("modify") << false << false;
        QTest::newRow("modify, chain") << true << false;
    }
    void aFailedSaveKeepsItsMode()
    {
        QFETCH(bool, chain);
        QFETCH(bool, adding);
        Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(desk.members().vip(QStringLiteral("261201001"), QStringLiteral("赵六"), {.points = 50}).ok());
        Window v(desk);
        QVERIFY(v.w);
        QVERIFY(v.click(adding ? "cb_2" : "cb_5"));
        const QString mode = v.mode();
        const QString number = v.text("sle_bh");
        QVERIFY(v.retype("sle_khmc", QStringLiteral("孙七")));
        QVERIFY(v.retype("sle_ah", QStringLiteral("钓鱼")));

        const faults::Result swept = faults::sweep(
            desk.sqlhy(),
            [&] {
                desk.messages.clear();
                v.click("cb_3");
            },
            [&](const QString &where) {
                const bool told = desk.messages.count() == 1 && desk.messages.last().title == QStringLiteral("错误")
                                  && desk.messages.last().text.contains(Transaction::kInjectedFault);
                const bool kept = v.mode() == mode && v.text("sle_bh") == number && v.text("sle_khmc") == QStringLiteral("孙七")
                                  && v.text("sle_ah") == QStringLiteral("钓鱼");
                if (!told || !kept)
                    qWarning("%s: %s / %s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))),
                             qPrintable(v.mode()));
                return told && kept;
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(v.mode(), QStringLiteral("browse"));
        QCOMPARE(stored(desk, number).section(QLatin1Char('|'), 1, 1), QStringLiteral("孙七"));
        QCOMPARE(memberRows(desk), adding ? 2 : 1);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT ljjf FROM u_vipkh WHERE vipbh = '261201001'")).toInt(), 50);
    }

    // Delete asks first (No by default, and No deletes nothing); a fault at its statement or
    // commit says so with the database's text and keeps the row; the list is read again each time.
    void deleteAsksAndSaysWhyItFailed_data() { addChainColumn(); }
    void deleteAsksAndSaysWhyItFailed()
    {
        QFETCH(bool, chain);
        Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(desk.members()
                    .vip(QStringLiteral("261201001"), QStringLiteral("赵六"))
                    .vip(QStringLiteral("261201002"), QStringLiteral("钱七"))
                    .ok());
        Window v(desk);
        QVERIFY(v.w);
        v.list()->setRow(v.rowOf(QStringLiteral("261201002")));
        QVERIFY(v.click("cb_6"));
        QCOMPARE(desk.messages.count(), 1);
        const msg::Box question = desk.messages.last();
        QCOMPARE(question.title, QStringLiteral("询问:"));
        QCOMPARE(question.text, QStringLiteral("确认删除钱七的记录,并同时进行保存吗?"));
        QCOMPARE(question.buttons, msg::Buttons::YesNo);
        QCOMPARE(question.defaultButton, 2);
        QCOMPARE(memberRows(desk), 2);
        QCOMPARE(v.list()->rowCount(), 2);

        const faults::Result swept = faults::sweep(
            desk.sqlhy(),
            [&] {
                desk.messages.clear();
                v.list()->setRow(v.rowOf(QStringLiteral("261201002")));
                desk.messages.answer(1);
                v.click("cb_6");
            },
            [&](const QString &where) {
                const bool told = desk.messages.count() == 2 && desk.messages.last().title == QStringLiteral("错误")
                                  && desk.messages.last().text.contains(Transaction::kInjectedFault);
                if (!told)
                    qWarning("%s: %s", qPrintable(where), qPrintable(desk.messages.texts().join(QLatin1String(" / "))));
                return told && v.list()->rowCount() == 2 && v.mode() == QStringLiteral("browse");
            });
        QVERIFY2(swept.ok, qPrintable(swept.problem));
        QCOMPARE(stored(desk, QStringLiteral("261201002")), QStringLiteral("none"));
        QCOMPARE(memberRows(desk), 1);
        QCOMPARE(v.list()->rowCount(), 1);
        if (chain)
            QCOMPARE(storeRows(desk), 0);
    }
};

QTEST_MAIN(VipProfileTest)
#include "tst_vip_profile.moc"
