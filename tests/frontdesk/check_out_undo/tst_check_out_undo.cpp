#include "frontdesk/check_out_undo/check_out_undo_data.h"
#include "other_pc.h"
#include "refused_updates.h"
#include "undo_fixture.h"

#include <QRegularExpression>
#include <QTest>

// Undoing a check-out: the stay put back as its undo copy keeps it, only the check-out's own
// history row deleted, the room occupied (or partly), a held room refused, and every failure
// rolling the whole undo back with the failures listed.
using namespace check_out_undo;
using namespace undo_test;
using Kind = Outcome::Kind;

namespace {

const QString k101 = QStringLiteral("101");

QString stayText(const stay_history::StayCopy &s, int roomBeds)
{
    return QStringList{s.room, QString::number(roomBeds), QString::number(s.bedsUsed), s.checkIn.toString(Qt::ISODate),
                       QString::number(s.plannedDays), s.guest, s.name, QString::number(s.discount),
                       s.bookedPrice.toPlain(), s.checkInClerk, s.checkInNote, s.deposit.toPlain(), s.pricing}
        .join(QLatin1Char('|'));
}

// The failures of a failed undo's message, after checking its frame: the heading, a line feed,
// each failure after a line feed of its own, then how many failed.
QStringList failuresOf(const Outcome &outcome)
{
    const QString head = kFailed + QLatin1Char('\n');
    if (outcome.kind != Kind::Failed || outcome.title != kFailedTitle || !outcome.text.startsWith(head))
        return {QStringLiteral("not a failure: ") + outcome.text};
    QString body = outcome.text.mid(head.size());
    qsizetype digits = 0;
    while (digits < body.size() && body.at(body.size() - 1 - digits).isDigit())
        ++digits;
    const int count = body.right(digits).toInt();
    body.chop(digits);
    QStringList failures = body.split(QLatin1Char('\n'));
    if (failures.takeFirst() != QString() || failures.size() != count)
        return {QStringLiteral("bad frame: ") + outcome.text};
    return failures;
}

} // namespace

class CheckOutUndoTest : public QObject {
    Q_OBJECT
private slots:
    // Any state but a stay's lets the undo go ahead; the room is occupied, or partly while the
    // stay leaves beds free. The stay comes back with the copy's values (not the undo's time or
    // operator); the copy and the check-out's row go, the new-price part and the settled row of
    // an earlier stay stay, and nothing else changes.
    void restoresTheStay_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("beds");
        QTest::addColumn<int>("bedsUsed");
        QTest::addColumn<int>("after");

        QTest::newRow("to clean, every bed") << int(room_state::ToClean) << 2 << 2 << int(room_state::Occupied);
        QTest::newRow("vacant") << int(room_state::Vacant) << 2 << 2 << int(room_state::Occupied);
        QTest::newRow("held") << int(room_state::Held) << 2 << 2 << int(room_state::Occupied);
        QTest::newRow("out of order") << int(room_state::OutOfOrder) << 2 << 2 << int(room_state::Occupied);
        QTest::newRow("house use") << int(room_state::HouseUse) << 2 << 2 << int(room_state::Occupied);
        QTest::newRow("fewer beds than the room") << int(room_state::ToClean) << 3 << 2 << int(room_state::PartlyOccupied);
    }
    void restoresTheStay()
    {
        QFETCH(int, state);
        QFETCH(int, beds);
        QFETCH(int, bedsUsed);
        QFETCH(int, after);
        Fixture f(state, beds, bedsUsed);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QStringList expected = f.snapshot();

        const Outcome outcome = undoCheckOut(f.guest, k101);

        QCOMPARE(outcome.kind, Kind::Restored);
        QCOMPARE(outcome.title, QStringLiteral("提示"));
        QCOMPARE(outcome.text, QStringLiteral("房间101退房恢复成功!"));
        QCOMPARE(f.roomState(k101), after);

        const QList<Row> stays = f.t().select(QStringLiteral("SELECT ") + stay_history::StayCopy::kColumns
                                              + QStringLiteral(", 床位数 FROM 客房客人入住表"));
        f.t().rollback();
        QCOMPARE(stays.size(), 1);
        QCOMPARE(stayText(stay_history::StayCopy::fromRow(stays.first()), int(stays.first().integer(QStringLiteral("床位数")))),
                 stayText(f.copyOf101(bedsUsed), beds));

        // The rest as before, less the copy and the check-out's row.
        const QStringList now = f.snapshot();
        QStringList gone;
        for (const QString &line : expected) {
            if (!now.contains(line))
                gone << line;
        }
        QCOMPARE(gone.size(), 3);  // the copy, the check-out's row, the room's old state
        QVERIFY2(gone.filter(f.guest).size() == 2, qPrintable(gone.join(QLatin1Char('\n'))));  // copy and row
        const int keptRows = int(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ? "
                                                                  "AND (czflag = ? OR 已结账 = 1)"),
                                                   {f.guest, stay_history::kNewPriceExtension}).toInt());
        QCOMPARE(keptRows, 2);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住历史表 WHERE 客人编号 = ?"), {f.guest}).toInt(), 2);
        QCOMPARE(f.database.scalar(QStringLiteral("SELECT COUNT(*) FROM 客房客人入住表备份 WHERE 客人编号 = ?"), {f.guest}).toInt(), 0);
    }

    // The stay comes back with the night-audit mark its check-out's history row kept (null
    // kept), not another row's of the room.
    void auditMarkComesBack_data()
    {
        QTest::addColumn<QVariant>("mark");
        QTest::newRow("audited") << QVariant(QStringLiteral("1"));
        QTest::newRow("not audited") << QVariant(QStringLiteral("0"));
        QTest::newRow("null") << QVariant();
    }
    void auditMarkComesBack()
    {
        QFETCH(QVariant, mark);
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房客人入住历史表 SET ys_flag = '9'")));
        QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房客人入住历史表 SET ys_flag = ? WHERE 客人编号 = ? AND 入住时间 = ? "
                                             "AND 已结账 = 0 AND COALESCE(czflag, '') = ''"),
                              {mark, f.guest, kCheckIn}));
        QCOMPARE(f.t().sqlnrows, 1);
        QVERIFY(f.t().commit());

        QCOMPARE(undoCheckOut(f.guest, k101).kind, Kind::Restored);

        const QVariant restored = f.database.scalar(QStringLiteral("SELECT ys_flag FROM 客房客人入住表 WHERE 客人编号 = ?"), {f.guest});
        QCOMPARE(restored.isNull(), mark.isNull());
        if (!mark.isNull())
            QCOMPARE(restored.toString(), mark.toString());
    }

    // A room a stay holds is refused before anything is written; so is a second undo of the
    // same line, which finds the room occupied.
    void heldRoomIsRefused_data()
    {
        QTest::addColumn<int>("state");
        QTest::newRow("occupied") << int(room_state::Occupied);
        QTest::newRow("partly occupied") << int(room_state::PartlyOccupied);
    }
    void heldRoomIsRefused()
    {
        QFETCH(int, state);
        Fixture f(state);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        const QStringList before = f.snapshot();

        const Outcome outcome = undoCheckOut(f.guest, k101);

        QCOMPARE(outcome.kind, Kind::Refused);
        QCOMPARE(outcome.title, QStringLiteral("提示"));
        QCOMPARE(outcome.text, QStringLiteral("该房已有在住客人,不能进行退房恢复操作!"));
        QCOMPARE(f.snapshot(), before);
        QVERIFY(!f.t().inTransaction());
    }
    void secondUndoIsRefused()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        QCOMPARE(undoCheckOut(f.guest, k101).kind, Kind::Restored);
        const QStringList before = f.snapshot();
        QCOMPARE(undoCheckOut(f.guest, k101).kind, Kind::Refused);
        QCOMPARE(f.snapshot(), before);
    }

    // Every failure rolls the whole undo back; the message lists each (the database's text
    // beside the statement's) and their count.
    void failureRollsBack_data()
    {
        QTest::addColumn<QString>("refusedTable");  // empty: none refused
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("settle");    // the check-out's row settled meanwhile
        QTest::addColumn<QString>("room");   // the line undone
        QTest::addColumn<QStringList>("failures");  // how each failure starts

        const stay_history::FailTexts texts;
        QTest::newRow("the stay put back") << "客房客人入住表" << "INSERT" << true << false << "101"
                                           << QStringList{kStayWriteFailed};
        QTest::newRow("the copy deleted") << "客房客人入住表备份" << "DELETE" << true << false << "101"
                                          << QStringList{texts.undoCopyDelete};
        QTest::newRow("the history row deleted") << "客房客人入住历史表" << "DELETE" << true << false << "101"
                                                 << QStringList{texts.historyDelete};
        QTest::newRow("the room occupied") << "客房信息表" << "UPDATE" << true << false << "101"
                                           << QStringList{kRoomWriteFailed};
        QTest::newRow("no undo copy") << "" << "" << false << false << "101" << QStringList{texts.noUndoCopy};
        QTest::newRow("the charge settled") << "" << "" << true << true << "101" << QStringList{texts.settled};
        QTest::newRow("two at once") << "客房客人入住表" << "INSERT" << true << true << "101"
                                     << QStringList{kStayWriteFailed, texts.settled};
        // 102 has lost its row in 客房信息表: the undo runs and the room's state change fails.
        QTest::newRow("a room not in the room table") << "" << "" << true << false << "102"
                                                      << QStringList{kRoomMissing.arg(QStringLiteral("102"))};
    }
    void failureRollsBack()
    {
        QFETCH(QString, refusedTable);
        QFETCH(QString, event);
        QFETCH(bool, copy);
        QFETCH(bool, settle);
        QFETCH(QString, room);
        QFETCH(QStringList, failures);
        Fixture f(room_state::ToClean, 2, 2, copy);
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (settle)
            QVERIFY(f.t().execute(QStringLiteral("UPDATE 客房客人入住历史表 SET 已结账 = 1 WHERE 房间名称 = '101'")) && f.t().commit());
        if (room == QLatin1String("102"))
            QVERIFY(f.t().execute(QStringLiteral("DELETE FROM 客房信息表 WHERE 房间名称 = '102'")) && f.t().commit());
        if (!refusedTable.isEmpty())
            QVERIFY(fixtures::refuseStatements(f.t(), refusedTable, event));
        const QStringList before = f.snapshot();

        const Outcome outcome = undoCheckOut(room == QLatin1String("102") ? f.otherGuest : f.guest, room);

        const QStringList listed = failuresOf(outcome);
        QCOMPARE(listed.size(), failures.size());
        for (int i = 0; i < failures.size(); ++i)
            QVERIFY2(listed.at(i).startsWith(failures.at(i)), qPrintable(listed.at(i)));
        // The refused statement's failure carries the database's text.
        QCOMPARE(listed.filter(QStringLiteral("refused")).size(), refusedTable.isEmpty() ? 0 : 1);
        QCOMPARE(f.snapshot(), before);
        QVERIFY(!f.t().inTransaction());
    }

    // The message as the operator reads it: no failure text is lost between the heading and the
    // count.
    void failureMessageFrame()
    {
        QCOMPARE(failureMessage({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral("退房恢复出现错误!\n\nA\nB2"));
    }

    // Another PC lets the room while the undo runs: the undo waits for it, then finds the room
    // held and writes nothing.
    void roomLetOnAnotherPc()
    {
        Fixture f;
        REQUIRE_DATABASE(f.database);
        QVERIFY(f.ready());
        if (TestDatabase::backend() != QLatin1String("postgres"))
            QSKIP("the embedded database lets one PC write at a time");
        const QStringList before = f.snapshot();
        OtherPc other(f.database.connectionSpec(), [](Operation &op) {
            return op.executeChanging(QStringLiteral("UPDATE 客房信息表 SET 当前状态 = ? WHERE 房间名称 = '101'"),
                                      {int(room_state::Occupied)}, QString(), QString());
        });
        QVERIFY2(other.hold(), qPrintable(other.failure()));

        const Outcome outcome = undoCheckOut(f.guest, k101);

        QVERIFY(other.finish());
        QCOMPARE(failuresOf(outcome), QStringList{kRoomTaken.arg(k101)});
        QStringList expected = before;
        expected.replaceInStrings(QRegularExpression(QStringLiteral("^101\\|2$")), QStringLiteral("101|1"));
        QCOMPARE(f.snapshot(), expected);
    }
};

QTEST_GUILESS_MAIN(CheckOutUndoTest)
#include "tst_check_out_undo.moc"
