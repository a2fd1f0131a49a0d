#include "check_in_window_fixture.h"

#include "frontdesk/check_in/auto_rooms_data.h"
#include "frontdesk/check_in/entry_fields_data.h"

#include <QTest>

using namespace check_in_window;

// 自动选房 as the group window opens it: the room types to pick from, an empty count, 确定 that
// shows the choice's message and closes with true once the choice has run, and 退出.
namespace {

auto_rooms::Request groupFields()
{
    auto_rooms::Request r;
    r.guest = kGuest;
    r.stayType = QStringLiteral("散客");
    r.days = QStringLiteral("2");
    r.discount = QStringLiteral("90%");
    r.note = entry_fields::kNoteHint;
    return r;
}

// Opens the dialog with the group window's fields; `act` works it while it is open. Returns
// what the dialog returned (invalid when it closed without a value).
QVariant openDialog(Fixture &f, const std::function<void(ResponseWindow &)> &act)
{
    f.responses.on(QString::fromLatin1(names::w_zdxf), act);
    windows::openByNameWithParm(QString::fromLatin1(names::w_zdxf), QVariant::fromValue(groupFields()));
    driver::settle();
    return message().powerObjectParm;
}

} // namespace

class AutoRoomsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllWindows(); }

    // The room types, trimmed, the first one shown; the count empty. 退出 writes nothing and
    // returns nothing.
    void opensWithTheTypes()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        f.hotel->type(QStringLiteral(" 经济间 "));
        QStringList items;
        QString shown;
        QString count = QStringLiteral("?");
        QString title;

        const QVariant returned = openDialog(f, [&](ResponseWindow &dialog) {
            auto *types = child<QComboBox>(dialog, QStringLiteral("ddlb_1"));
            for (int i = 0; i < types->count(); ++i)
                items << types->itemText(i);
            shown = types->currentText();
            count = text(dialog, "em_1");
            title = dialog.windowTitle();
            driver::click(dialog, QStringLiteral("cb_2"));
        });

        QCOMPARE(title, QStringLiteral("自动选房"));
        QCOMPARE(sorted(items), sorted({kStandard, kSuite, QStringLiteral("经济间")}));
        QCOMPARE(shown, items.value(0));
        QCOMPARE(count, QString());
        QVERIFY(!returned.isValid());
        QCOMPARE(f.basketOf(kGuest), QStringList());
        QCOMPARE(f.messages.count(), 0);
    }

    // 确定 shows the choice's message. A refusal keeps the dialog open (退出 then closes it with
    // nothing); a run that committed or rolled back closes it with true.
    void confirm_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("reserved");  // 201, the only suite, is reserved today
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QStringList>("basket");

        QTest::newRow("chosen") << "1" << false << auto_rooms::kChosen << true << QStringList{"201"};
        QTest::newRow("too few: open") << "2" << false << auto_rooms::kTooFew << false << QStringList();
        QTest::newRow("no count: open") << "" << false << auto_rooms::kNoCount << false << QStringList();
        QTest::newRow("run out: rolled back, closed") << "1" << true << auto_rooms::kTooFew << true << QStringList();
    }
    void confirm()
    {
        QFETCH(QString, count);
        QFETCH(bool, reserved);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        QFETCH(QStringList, basket);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        if (reserved)
            QVERIFY(f.write(QStringLiteral("INSERT INTO u_kfydb (fjh, krbh, ksrq, jcrq) VALUES ('201', 'R001', ?, ?)"),
                            {kNow, kNow}));
        bool stayedOpen = false;

        const QVariant returned = openDialog(f, [&](ResponseWindow &dialog) {
            QVERIFY(driver::choose(child<QComboBox>(dialog, QStringLiteral("ddlb_1")), kSuite));
            retype(dialog, "em_1", count);
            QVERIFY(driver::click(dialog, QStringLiteral("cb_1")));
            stayedOpen = !dialog.closeRequested();
            if (stayedOpen)
                QVERIFY(driver::click(dialog, QStringLiteral("cb_2")));
        });

        QCOMPARE(f.messages.count(), 1);
        QCOMPARE(f.messages.last().title, auto_rooms::kTitle);
        QCOMPARE(f.messages.last().text, text);
        QCOMPARE(stayedOpen, !closes);
        QCOMPARE(returned, closes ? QVariant(true) : QVariant());
        QCOMPARE(f.basketOf(kGuest), basket);
        if (!basket.isEmpty()) {
            const auto rows = basket::read(f.t(), kGuest);
            f.t().rollback();
            QCOMPARE(rows->entries.first().price, yuan("302.40"));  // 2 days × 168 × 90%
        }
    }

    // After a refusal the operator changes the count and confirms again in the same dialog.
    void confirmAgainAfterARefusal()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);

        const QVariant returned = openDialog(f, [&](ResponseWindow &dialog) {
            QVERIFY(driver::choose(child<QComboBox>(dialog, QStringLiteral("ddlb_1")), kSuite));
            retype(dialog, "em_1", QStringLiteral("5"));
            QVERIFY(driver::click(dialog, QStringLiteral("cb_1")));
            QVERIFY(!dialog.closeRequested());
            retype(dialog, "em_1", QStringLiteral("1"));
            QVERIFY(driver::click(dialog, QStringLiteral("cb_1")));
        });

        QCOMPARE(f.messages.texts(), (QStringList{auto_rooms::kTooFew, auto_rooms::kChosen}));
        QCOMPARE(returned, QVariant(true));
        QCOMPARE(f.basketOf(kGuest), QStringList{"201"});
    }
};

QTEST_MAIN(AutoRoomsDialogTest)
#include "tst_auto_rooms_dialog.moc"
