#include "form_drive.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

// The member card form of 一卡通发卡 as the operator meets it: what it shows at opening, how the
// card type and the level drive the other fields, the path of Enter, the password
// confirmation and 取消. (The save is the issue window's; the goods picker has its own test.)
namespace {

using namespace form_drive;

const QList<Level> kLevels{{QStringLiteral("银卡"), QStringLiteral("100")},
                           {QStringLiteral("金卡"), QStringLiteral("200")},
                           {QStringLiteral("钻石卡"), QStringLiteral("500")},
                           {QStringLiteral("普通卡"), QStringLiteral("0")}};

struct Fixture {
    member_desk::Desk desk{{.chain = true}};
    bool ready = desk.isReady() && addLevels(desk, kLevels);
};

// The fields Tab goes to from `first`, `first` included.
QStringList tabStops(QWidget *first, int steps)
{
    first->setFocus(Qt::OtherFocusReason);
    QStringList order{focused()};
    for (int i = 0; i < steps; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        driver::settle();
        order << focused();
    }
    return order;
}

bool isOn(const QObject &window, const char *name)
{
    return driver::child<QWidget>(window, QString::fromLatin1(name))->isEnabled();
}

} // namespace

class CardFormTest : public QObject {
    Q_OBJECT
private slots:
    // At opening: the focus in the card number, the discount card chosen, the lists with their
    // items (the levels sorted), the points empty and display-only, the fields a discount card
    // does not use disabled; Tab then goes the form's order, coming into the goods opening the
    // picker once.
    void opensForADiscountCard()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        bool seen = false;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("一卡通发卡"));
            QCOMPARE(focused(), QStringLiteral("sle_1"));
            QCOMPARE(items(list(w, "ddlb_1")), (QStringList{"折扣卡", "储值卡", "计次卡"}));
            QCOMPARE(list(w, "ddlb_1")->currentText(), QStringLiteral("折扣卡"));
            QCOMPARE(items(list(w, "ddlb_3")), (QStringList{"男", "女"}));
            QCOMPARE(items(list(w, "ddlb_2")), (QStringList{"可供", "停用"}));
            QCOMPARE(items(list(w, "ddlb_4")), (QStringList{"金卡", "普通卡", "银卡", "钻石卡"}));
            for (const char *name : {"ddlb_3", "ddlb_2", "ddlb_4"})
                QVERIFY2(list(w, name)->currentText().isEmpty(), name);
            QVERIFY(edit(w, "em_1")->text().isEmpty());
            QVERIFY(edit(w, "em_1")->isReadOnly());
            for (const char *name : {"em_1", "em_2", "sle_4", "sle_5", "sle_cs", "sle_sb"})
                QVERIFY2(!isOn(w, name), name);
            QCOMPARE(edit(w, "sle_4")->echoMode(), QLineEdit::Password);
            QCOMPARE(edit(w, "sle_5")->echoMode(), QLineEdit::Password);
            QCOMPARE(driver::child<QLabel>(w, QStringLiteral("st_1"))->text(),
                     QStringLiteral("注：折扣卡根据不同的会员等级采用在一卡通设置中设好的对应的折扣"));

            driver::choose(list(w, "ddlb_1"), QStringLiteral("计次卡"));
            QCOMPARE(tabStops(edit(w, "sle_1"), 15), (QStringList{"sle_1", "sle_2", "ddlb_1", "ddlb_3", "ddlb_2", "em_3", "sle_3", "ddlb_4", "sle_4",
                                         "sle_5", "mle_1", "cb_13", "cb_14", "sle_cs", "sle_sb", "sle_1"}));
            QCOMPARE(f.desk.responses.opened().count(QString::fromLatin1(names::w_xzsb)), 1);
            seen = true;
        }));
        QVERIFY(seen);
        QCOMPARE(f.desk.messages.count(), 0);
    }

    // The card type sets the fields it uses: the stored value emptied for a discount card, the
    // texts of disabled fields kept, the points left as the level gave them.
    void cardTypeSetsItsFields_data()
    {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("amountOn");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("passwordsOn");
        QTest::addColumn<bool>("usesOn");
        QTest::addColumn<QString>("uses");
        QTest::addColumn<QString>("focus");
        QTest::newRow("stored value") << QStringList{"储值卡"} << true << "88.50" << true << false << "" << "em_2";
        QTest::newRow("count") << QStringList{"计次卡"} << true << "88.50" << true << true << "5" << "em_2";
        QTest::newRow("discount empties the amount") << QStringList{"储值卡", "折扣卡"} << false << "" << false << false << ""
                                                     << "ddlb_1";
        QTest::newRow("stored value again stays empty") << QStringList{"储值卡", "折扣卡", "储值卡"} << true << "" << true
                                                        << false << "" << "em_2";
        QTest::newRow("count to stored value keeps the uses") << QStringList{"计次卡", "储值卡"} << true << "88.50" << true
                                                              << false << "5" << "em_2";
    }
    void cardTypeSetsItsFields()
    {
        QFETCH(QStringList, kinds);
        QFETCH(bool, amountOn);
        QFETCH(QString, amount);
        QFETCH(bool, passwordsOn);
        QFETCH(bool, usesOn);
        QFETCH(QString, uses);
        QFETCH(QString, focus);
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        bool seen = false;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            driver::choose(list(w, "ddlb_4"), QStringLiteral("金卡"));
            for (int i = 0; i < kinds.size(); ++i) {
                // Chosen with the mouse: the list has the focus.
                list(w, "ddlb_1")->setFocus(Qt::MouseFocusReason);
                driver::choose(list(w, "ddlb_1"), kinds.at(i));
                if (i > 0)
                    continue;
                driver::type(edit(w, "em_2"), QStringLiteral("88.50"));
                if (isOn(w, "sle_cs"))
                    driver::type(edit(w, "sle_cs"), QStringLiteral("5"));
            }
            QCOMPARE(isOn(w, "em_2"), amountOn);
            QCOMPARE(edit(w, "em_2")->text(), amount);
            QCOMPARE(isOn(w, "sle_4"), passwordsOn);
            QCOMPARE(isOn(w, "sle_5"), passwordsOn);
            QCOMPARE(isOn(w, "sle_cs"), usesOn);
            QCOMPARE(isOn(w, "sle_sb"), usesOn);
            QCOMPARE(edit(w, "sle_cs")->text(), uses);
            QCOMPARE(edit(w, "em_1")->text(), QStringLiteral("200"));
            QCOMPARE(focused(), focus);
            seen = true;
        }));
        QVERIFY(seen);
    }

    // A level chosen puts its initial points into the points and moves on to the password; a
    // level the table no longer holds leaves the points as they were.
    void levelGivesItsPoints()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        bool seen = false;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            driver::choose(list(w, "ddlb_1"), QStringLiteral("储值卡"));
            driver::choose(list(w, "ddlb_4"), QStringLiteral("钻石卡"));
            QCOMPARE(edit(w, "em_1")->text(), QStringLiteral("500"));
            QCOMPARE(focused(), QStringLiteral("sle_4"));
            QVERIFY(f.desk.sqlhy().execute(QStringLiteral("DELETE FROM xy_hysz WHERE hydj = ?"), {QStringLiteral("银卡")}));
            QVERIFY(f.desk.sqlhy().commit());
            driver::choose(list(w, "ddlb_4"), QStringLiteral("银卡"));
            QCOMPARE(edit(w, "em_1")->text(), QStringLiteral("500"));
            seen = true;
        }));
        QVERIFY(seen);
    }

    // Enter moves along the form's path; an empty number or name keeps the focus, and the
    // password and the uses move on only when they were changed. The batch form goes on past
    // the fields it hides: with the confirmation hidden, Enter in the password stays there.
    void enterMovesAlongThePath_data()
    {
        QTest::addColumn<bool>("batch");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focus");
        QTest::newRow("empty number") << false << "sle_1" << "" << "sle_1";
        QTest::newRow("number") << false << "sle_1" << "A1" << "sle_2";
        QTest::newRow("empty name") << false << "sle_2" << "" << "sle_2";
        QTest::newRow("name") << false << "sle_2" << "张三" << "ddlb_1";
        QTest::newRow("card type") << false << "ddlb_1" << "" << "ddlb_3";
        QTest::newRow("stored value") << false << "em_2" << "12" << "ddlb_3";
        QTest::newRow("sex") << false << "ddlb_3" << "" << "ddlb_2";
        QTest::newRow("state") << false << "ddlb_2" << "" << "em_3";
        QTest::newRow("birth date") << false << "em_3" << "19800229" << "sle_3";
        QTest::newRow("phone") << false << "sle_3" << "" << "ddlb_4";
        QTest::newRow("password unchanged") << false << "sle_4" << "" << "sle_4";
        QTest::newRow("password") << false << "sle_4" << "1234" << "sle_5";
        QTest::newRow("uses unchanged") << false << "sle_cs" << "" << "sle_cs";
        QTest::newRow("uses into the goods") << false << "sle_cs" << "10" << "sle_sb";
        QTest::newRow("batch start") << true << "sle_1" << "001" << "sle_2";
        QTest::newRow("batch end") << true << "sle_2" << "010" << "ddlb_1";
        QTest::newRow("batch card type") << true << "ddlb_1" << "" << "ddlb_2";
        QTest::newRow("batch stored value") << true << "em_2" << "50" << "ddlb_2";
        QTest::newRow("batch state") << true << "ddlb_2" << "" << "ddlb_4";
        QTest::newRow("batch password") << true << "sle_4" << "1234" << "sle_4";
    }
    void enterMovesAlongThePath()
    {
        QFETCH(bool, batch);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, focus);
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        bool seen = false;
        const auto enterIn = [&](ResponseWindow &w) {
            driver::choose(list(w, "ddlb_1"), QStringLiteral("计次卡"));
            QWidget *control = driver::child<QWidget>(w, field);
            control->setFocus(Qt::OtherFocusReason);
            driver::type(control, typed);
            QTest::keyClick(control, Qt::Key_Return);
            driver::settle();
            QCOMPARE(focused(), focus);
            QVERIFY(!w.closeRequested());
            seen = true;
        };
        QVERIFY(batch ? inBatchWindow(f.desk, enterIn) : inIssueWindow(f.desk, enterIn));
        QVERIFY(seen);
        // The goods field opens the picker as the focus comes in.
        QCOMPARE(f.desk.responses.opened().count(QString::fromLatin1(names::w_xzsb)), focus == QLatin1String("sle_sb") ? 1 : 0);
        QCOMPARE(f.desk.messages.count(), 0);
    }

    // With no level Enter on the level list does nothing.
    void noLevelsNoSaveByEnter()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        bool seen = false;
        QVERIFY(inIssueWindow(desk, [&](ResponseWindow &w) {
            QCOMPARE(list(w, "ddlb_4")->count(), 0);
            enter(list(w, "ddlb_4"));
            QCOMPARE(focused(), QStringLiteral("ddlb_4"));
            QVERIFY(!w.closeRequested());
            seen = true;
        }));
        QVERIFY(seen);
        QCOMPARE(desk.messages.count(), 0);
    }

    // Enter in the confirmation compares it with the password: a different text is refused
    // with the whole confirmation selected; an equal one leaves all as it is.
    void confirmationMatchesThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("refused");
        QTest::newRow("different") << "1234" << "1243" << true;
        QTest::newRow("blank kept") << "1234" << "1234 " << true;
        QTest::newRow("none typed") << "1234" << "" << true;
        QTest::newRow("equal") << "1234" << "1234" << false;
    }
    void confirmationMatchesThePassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, refused);
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        bool seen = false;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            driver::choose(list(w, "ddlb_1"), QStringLiteral("储值卡"));
            driver::type(edit(w, "sle_4"), password);
            edit(w, "sle_5")->setFocus();
            driver::type(edit(w, "sle_5"), confirmation);
            edit(w, "sle_5")->setCursorPosition(0);
            QTest::keyClick(edit(w, "sle_5"), Qt::Key_Return);
            driver::settle();
            QCOMPARE(focused(), QStringLiteral("sle_5"));
            QCOMPARE(edit(w, "sle_5")->selectedText(), refused ? confirmation : QString());
            QVERIFY(!w.closeRequested());
            seen = true;
        }));
        QVERIFY(seen);
        if (!refused) {
            QCOMPARE(f.desk.messages.count(), 0);
            return;
        }
        QCOMPARE(f.desk.messages.count(), 1);
        QCOMPARE(f.desk.messages.last().title, QStringLiteral("提示"));
        QCOMPARE(f.desk.messages.last().text, QStringLiteral("会员密码与确认密码输入不一致,请重新输入."));
        QCOMPARE(f.desk.messages.last().icon, msg::Icon::Question);
    }

    // The batch form: start and end number in the first row, the holder's sex, birth date and
    // phone and the confirmation hidden, Tab passing over them (Enter too: above).
    void batchFormLeavesOutTheHolder()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        bool seen = false;
        QVERIFY(inBatchWindow(f.desk, [&](ResponseWindow &w) {
            QCOMPARE(w.windowTitle(), QStringLiteral("批量发卡"));
            QCOMPARE(driver::child<QPushButton>(w, QStringLiteral("cb_2"))->text(), QStringLiteral("起始卡号:"));
            QCOMPARE(driver::child<QPushButton>(w, QStringLiteral("cb_7"))->text(), QStringLiteral("结束卡号:"));
            for (const char *name : {"cb_8", "ddlb_3", "cb_9", "em_3", "cb_10", "sle_3", "cb_16", "sle_5"})
                QVERIFY2(!driver::child<QWidget>(w, QString::fromLatin1(name))->isVisible(), name);
            QCOMPARE(focused(), QStringLiteral("sle_1"));
            QCOMPARE(list(w, "ddlb_1")->currentText(), QStringLiteral("折扣卡"));
            driver::choose(list(w, "ddlb_1"), QStringLiteral("计次卡"));
            QCOMPARE(tabStops(edit(w, "sle_1"), 10), (QStringList{"sle_1", "sle_2", "ddlb_1", "ddlb_2", "ddlb_4", "sle_4", "mle_1", "cb_13", "cb_14",
                                         "sle_cs", "sle_sb"}));
            seen = true;
        }));
        QVERIFY(seen);
    }

    // The change form: the number display-only, the points and the payments typed, the stored
    // value and the uses left display-only, the levels as the table gives them; a level gives
    // its points without moving the focus, a card type switches only the stored value.
    void changeFormTypesThePoints()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        QVERIFY(f.desk.members().card(QStringLiteral("D1"), {.kind = QStringLiteral("折扣卡")}).ok());
        bool seen = false;
        QVERIFY(inChangeWindow(f.desk, QStringLiteral("D1"), [&](ResponseWindow &w) {
            QCOMPARE(driver::child<QPushButton>(w, QStringLiteral("cb_2"))->text(), QStringLiteral("会员编号:"));
            QCOMPARE(driver::child<QPushButton>(w, QStringLiteral("cb_19"))->text(), QStringLiteral("累计次数:"));
            QVERIFY(edit(w, "sle_1")->isReadOnly());
            for (const char *name : {"em_1", "em_4"})
                QVERIFY2(isOn(w, name) && !edit(w, name)->isReadOnly(), name);
            QVERIFY(!isOn(w, "em_2") && edit(w, "em_2")->isReadOnly());
            QVERIFY(!isOn(w, "sle_cs"));
            QCOMPARE(edit(w, "sle_cs")->focusPolicy(), Qt::NoFocus);
            QVERIFY(!driver::child<QWidget>(w, QStringLiteral("st_1"))->isVisible());
            QCOMPARE(items(list(w, "ddlb_1")), (QStringList{"储值卡", "计次卡", "折扣卡"}));
            QCOMPARE(items(list(w, "ddlb_4")), (QStringList{"银卡", "金卡", "钻石卡", "普通卡"}));

            list(w, "ddlb_4")->setFocus(Qt::MouseFocusReason);
            driver::choose(list(w, "ddlb_4"), QStringLiteral("钻石卡"));
            QCOMPARE(edit(w, "em_1")->text(), QStringLiteral("500"));
            QCOMPARE(focused(), QStringLiteral("ddlb_4"));
            edit(w, "em_1")->clear();
            driver::type(edit(w, "em_1"), QStringLiteral("1234567"));
            QCOMPARE(edit(w, "em_1")->text(), QStringLiteral("12345"));

            const bool passwordsOn = isOn(w, "sle_4");
            list(w, "ddlb_1")->setFocus(Qt::MouseFocusReason);
            driver::choose(list(w, "ddlb_1"), QStringLiteral("储值卡"));
            QVERIFY(isOn(w, "em_2") && edit(w, "em_2")->isReadOnly());
            QCOMPARE(focused(), QStringLiteral("em_2"));
            QCOMPARE(isOn(w, "sle_4"), passwordsOn);
            QVERIFY(!isOn(w, "sle_cs"));
            driver::choose(list(w, "ddlb_1"), QStringLiteral("折扣卡"));
            QVERIFY(!isOn(w, "em_2"));
            QCOMPARE(edit(w, "em_1")->text(), QStringLiteral("12345"));
            seen = true;
        }));
        QVERIFY(seen);
    }

    // 取消 closes the form at once and writes nothing.
    void cancelWritesNothing()
    {
        Fixture f;
        REQUIRE_MEMBER_DESK(f.desk);
        QVERIFY(f.ready);
        bool closed = false;
        QVERIFY(inIssueWindow(f.desk, [&](ResponseWindow &w) {
            driver::type(edit(w, "sle_1"), QStringLiteral("A1"));
            driver::choose(list(w, "ddlb_4"), QStringLiteral("金卡"));
            driver::click(w, QStringLiteral("cb_14"));
            closed = w.closeRequested();
        }));
        QVERIFY(closed);
        QCOMPARE(f.desk.messages.count(), 0);
        QCOMPARE(f.desk.memberScalar(QStringLiteral("SELECT COUNT(*) FROM xy_hygl")).toInt(), 0);
    }
};

QTEST_MAIN(CardFormTest)
#include "tst_card_form.moc"
