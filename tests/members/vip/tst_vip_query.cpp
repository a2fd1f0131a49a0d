#include "hotel/photos.h"
#include "printing/preview/names.h"
#include "printing/preview/w_print_preview.h"
#include "platform/dw_preview.h"
#include "platform/text.h"
#include "platform/units.h"
#include "query_drive.h"
#include "shell/w_main.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTemporaryDir>

// The VIP query: every VIP customer of the member database with the card figures of card
// holders, the search, the photo of the current row, print, export and the window's place.
namespace {

using namespace query_drive;
using fixtures::MemberCardFacts;
using fixtures::VipFacts;

// Sets columns the member fixture leaves alone.
void setVip(member_desk::Desk &desk, const QString &vip, const QString &assignments, const QVariantList &binds)
{
    QVERIFY(desk.sqlhy().execute(QStringLiteral("UPDATE u_vipkh SET %1 WHERE vipbh = ?").arg(assignments), binds + QVariantList{vip}));
    QVERIFY(desk.sqlhy().commit());
}

// Customers in card-number order: the search's rows, first to last.
void addSearchCustomers(member_desk::Desk &desk)
{
    desk.members()
        .vip(QStringLiteral("260101001"), QStringLiteral("陈小明"), {.card = QStringLiteral("K1-880"), .phone = QStringLiteral("13900000001")})
        .vip(QStringLiteral("260101002"), QStringLiteral("77号李"), {.card = QStringLiteral("K2"), .phone = QStringLiteral("13966000002")})
        .vip(QStringLiteral("260101003"), QStringLiteral("周三"), {.card = QStringLiteral("K3-77"), .phone = QStringLiteral("13900000003")})
        .vip(QStringLiteral("260101004"), QStringLiteral("赵66"), {.card = QStringLiteral("K4"), .phone = QStringLiteral("13900000004")})
        .vip(QStringLiteral("260101005"), QStringLiteral("O'Brien"), {.card = QStringLiteral("K5"), .phone = QStringLiteral("13900000005")})
        .vip(QStringLiteral("260101006"), QStringLiteral("100%满意"), {.card = QStringLiteral("K6"), .phone = QStringLiteral("13955500006")})
        .vip(QStringLiteral("880"), QStringLiteral("孙八"), {.card = QStringLiteral("K9"), .phone = QStringLiteral("13900000009")});
    QVERIFY(desk.members().ok());
}

QString currentVip(const QWidget &window)
{
    const dw::DataWindow *rows = list(window);
    return rows->store().itemString(rows->getRow(), QStringLiteral("vipbh"));
}

void search(w_vipkhcx &window, const QString &text)
{
    auto *edit = driver::child<QLineEdit>(window, QStringLiteral("sle_1"));
    edit->clear();
    QVERIFY(driver::type(edit, text));
    QVERIFY(driver::click(window, QStringLiteral("cb_1")));
}

} // namespace

class VipQueryTest : public QObject {
    Q_OBJECT
private slots:
    // A card holder shows the card account's points, spend and uses; a card number that names no
    // account shows 0, 0 and 0; a customer without a card shows his own; an account's null figure
    // shows 0. In chain mode the list is the head office's.
    void cardFiguresReplaceTheVipsOwn_data()
    {
        QTest::addColumn<bool>("chain");
        QTest::newRow("chain") << true;
        QTest::newRow("one store") << false;
    }
    void cardFiguresReplaceTheVipsOwn()
    {
        QFETCH(bool, chain);
        member_desk::Desk desk({.chain = chain});
        REQUIRE_MEMBER_DESK(desk);
        desk.members()
            .vip(QStringLiteral("260101001"), QStringLiteral("张三"), {.card = QStringLiteral("K100"), .points = 50})
            .card(QStringLiteral("K100"), {.points = 120, .spent = Money::fromYuan(350), .timesUsed = 7})
            .vip(QStringLiteral("260101002"), QStringLiteral("李四"), {.card = QStringLiteral("K200"), .points = 80})
            .vip(QStringLiteral("260101003"), QStringLiteral("王五"), {.points = 30})
            .vip(QStringLiteral("260101004"), QStringLiteral("钱六"), {.card = QStringLiteral("K300"), .points = 90})
            .card(QStringLiteral("K300"), {.points = 0, .spent = Money::fromCents(1250), .timesUsed = 0})
            .vip(QStringLiteral("260101005"), QStringLiteral("孙七"), {.card = QStringLiteral("   "), .points = 10})
            .card(QStringLiteral("   "), {.points = 5, .spent = Money::fromYuan(1), .timesUsed = 1});
        QVERIFY(desk.members().ok());
        for (const char *vip : {"260101001", "260101002", "260101003", "260101004", "260101005"})
            setVip(desk, QString::fromLatin1(vip), QStringLiteral("ljxf = ?, xfcs = ?"), {QStringLiteral("66.50"), 3});
        QVERIFY(desk.sqlhy().execute(QStringLiteral("UPDATE xy_hygl SET dqjf = NULL, xfcs = NULL WHERE hybh = 'K300'")));
        QVERIFY(desk.sqlhy().commit());
        if (chain) {
            // The store's own copy is not the member database.
            QVERIFY(fixtures::Members(desk.database.sqlca()).vip(QStringLiteral("260101009"), QStringLiteral("门店客")).ok());
        }

        QPointer<w_vipkhcx> w = openQuery(desk);
        QVERIFY(w);
        const dw::DataStore &rows = list(*w)->store();
        QCOMPARE(rows.rowCount(), 5);
        QCOMPARE(figures(rows, rowOf(*w, QStringLiteral("260101001"))), (QStringList{"120", "350", "7"}));
        QCOMPARE(figures(rows, rowOf(*w, QStringLiteral("260101002"))), (QStringList{"0", "0", "0"}));
        QCOMPARE(figures(rows, rowOf(*w, QStringLiteral("260101003"))), (QStringList{"30", "66.5", "3"}));
        QCOMPARE(figures(rows, rowOf(*w, QStringLiteral("260101004"))), (QStringList{"0", "12.5", "0"}));
        QCOMPARE(figures(rows, rowOf(*w, QStringLiteral("260101005"))), (QStringList{"5", "1", "1"}));
        // Sorted by card number, the customer without one first.
        QCOMPARE(rows.itemString(1, QStringLiteral("vipbh")), QStringLiteral("260101003"));
        QCOMPARE(rows.itemString(5, QStringLiteral("vipbh")), QStringLiteral("260101004"));

        w->close();
        driver::settle();
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT SUM(ljjf) FROM u_vipkh")).toInt(), 260);
        QCOMPARE(desk.memberScalar(QStringLiteral("SELECT SUM(dqjf) FROM xy_hygl")).toInt(), 125);
        QCOMPARE(desk.messages.count(), 0);
    }

    // 确定 finds the first row of the first condition met: the exact VIP number (spaces around
    // it trimmed), then a card number, a name, a telephone number containing the text, where a
    // "%" stands for any run and a "_" for one character, a quote for itself. A miss keeps the
    // current row.
    void searchPriority_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::newRow("exact number beats earlier card") << QString() << QStringLiteral("  880 ") << QStringLiteral("880");
        QTest::newRow("card beats earlier name") << QString() << QStringLiteral("77") << QStringLiteral("260101003");
        QTest::newRow("name beats earlier phone") << QString() << QStringLiteral("66") << QStringLiteral("260101004");
        QTest::newRow("phone") << QString() << QStringLiteral("555") << QStringLiteral("260101006");
        QTest::newRow("quote") << QString() << QStringLiteral("O'Bri") << QStringLiteral("260101005");
        QTest::newRow("percent matches itself too") << QString() << QStringLiteral("0%满") << QStringLiteral("260101006");
        QTest::newRow("percent matches a run") << QStringLiteral("孙八") << QStringLiteral("陈%明") << QStringLiteral("260101001");
        QTest::newRow("underscore matches one character in a card") << QString() << QStringLiteral("K_-7") << QStringLiteral("260101003");
        QTest::newRow("underscore needs its character") << QStringLiteral("孙八") << QStringLiteral("赵66_") << QStringLiteral("880");
        QTest::newRow("miss keeps the row") << QStringLiteral("周三") << QStringLiteral("无此人") << QStringLiteral("260101003");
    }
    void searchPriority()
    {
        QFETCH(QString, before);
        QFETCH(QString, text);
        QFETCH(QString, found);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        addSearchCustomers(desk);
        QPointer<w_vipkhcx> w = openQuery(desk);
        QVERIFY(w);
        QCOMPARE(currentVip(*w), QStringLiteral("260101001"));
        if (!before.isEmpty())
            search(*w, before);
        search(*w, text);
        QCOMPARE(currentVip(*w), found);
        // Again with the same text: the same row.
        search(*w, text);
        QCOMPARE(currentVip(*w), found);
        QCOMPARE(desk.messages.count(), 0);
    }

    // The current row's photo beside the list, read anew at each change of row; the program
    // folder's placeholder for a customer without one.
    void photoOfTheCurrentRow()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        desk.settings.writeProgramFile(photos::kPlaceholderFile, pictureBytes("PNG", Qt::green));
        desk.members()
            .vip(QStringLiteral("260101001"), QStringLiteral("陈红"), {.card = QStringLiteral("K1"), .photo = pictureBytes("PNG", Qt::red)})
            .vip(QStringLiteral("260101002"), QStringLiteral("林白"), {.card = QStringLiteral("K2")});
        QVERIFY(desk.members().ok());
        QPointer<w_vipkhcx> w = openQuery(desk);
        QVERIFY(w);
        QCOMPARE(photoColour(*w), QColor(Qt::red));
        search(*w, QStringLiteral("林白"));
        QCOMPARE(photoColour(*w), QColor(Qt::green));
        // Stored meanwhile on another PC: shown at the next change of row.
        setVip(desk, QStringLiteral("260101002"), QStringLiteral("photo = ?, pic_flag = '1'"), {pictureBytes("PNG", Qt::blue)});
        search(*w, QStringLiteral("陈红"));
        QCOMPARE(photoColour(*w), QColor(Qt::red));
        search(*w, QStringLiteral("林白"));
        QCOMPARE(photoColour(*w), QColor(Qt::blue));
    }

    // The list's look: headings and values of the longest texts show whole, the current row
    // light blue and the others white.
    void listShowsItsTextsWhole()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        const QString longest = QString(18, QChar(0x9F98));  // 36 GBK bytes
        desk.members()
            .vip(QStringLiteral("2612200000001234"), longest, {.card = QStringLiteral("K123456789012345"),
                                                               .idNumber = QStringLiteral("11010519491231002X"),
                                                               .phone = QStringLiteral("01088886666-12345")})
            .vip(QStringLiteral("260101002"), QStringLiteral("林白"), {.card = QStringLiteral("K2")});
        QVERIFY(desk.members().ok());
        setVip(desk, QStringLiteral("2612200000001234"), QStringLiteral("ah = ?, xf = ?, zf = ?, dwmc = ?, ljjf = ?, ljxf = ?"),
               {longest, longest, longest, longest.left(13), -2147483647, QStringLiteral("-9999999999.99")});
        QPointer<w_vipkhcx> w = openQuery(desk);
        QVERIFY(w);
        dw::DataWindow *rows = list(*w);
        const QTableView *grid = rows->grid();
        const QFontMetrics metrics(grid->font());
        const QFontMetrics headingMetrics(grid->horizontalHeader()->font());
        const auto &columns = rows->store().definition().columns();
        for (int c = 0; c < columns.size(); ++c) {
            if (!columns.at(c).isVisible)
                continue;
            const QString value = dw::displayText(columns.at(c), rows->store().item(1, columns.at(c).name));
            QVERIFY2(metrics.horizontalAdvance(value) + 6 <= grid->columnWidth(c), qPrintable(columns.at(c).name + value));
            QVERIFY2(headingMetrics.horizontalAdvance(columns.at(c).headingText) + 8 <= grid->columnWidth(c),
                     qPrintable(columns.at(c).headingText));
        }
        const auto background = [grid](int row) { return grid->model()->index(row - 1, 1).data(Qt::BackgroundRole).value<QColor>(); };
        QCOMPARE(background(rows->getRow()), QColor(160, 200, 240));
        QCOMPARE(background(rows->getRow() == 1 ? 2 : 1), QColor(Qt::white));
    }

    // 打印 previews the list as shown, card figures included; 保存 writes it as tab-separated
    // text in quotes with CR LF lines under the chosen name, and a cancel writes nothing.
    void printAndExport()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        desk.members()
            .vip(QStringLiteral("260101001"), QStringLiteral("张\"三"), {.card = QStringLiteral("K100"), .points = 50})
            .card(QStringLiteral("K100"), {.points = 120, .spent = Money::fromYuan(350), .timesUsed = 7})
            .vip(QStringLiteral("260101002"), QStringLiteral("李四"), {.points = 30});
        QVERIFY(desk.members().ok());
        QPointer<w_vipkhcx> w = openQuery(desk);
        QVERIFY(w);
        const int holder = rowOf(*w, QStringLiteral("260101001"));

        QVERIFY(driver::click(*w, QStringLiteral("cb_4")));
        QPointer<w_print_preview> preview = windows::find<w_print_preview>(QString::fromLatin1(names::w_print_preview));
        QVERIFY(preview);
        const dw::DataStore &printed = preview->printView()->store();
        QCOMPARE(printed.rowCount(), 2);
        QCOMPARE(figures(printed, holder), (QStringList{"120", "350", "7"}));
        preview->close();
        driver::settle();

        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("vips.xls"));
        desk.files.answer(QString()).answer(path);
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        QVERIFY(!QFile::exists(path));
        QVERIFY(driver::click(*w, QStringLiteral("cb_3")));
        QCOMPARE(desk.files.titles(), (QStringList{"请选择文件", "请选择文件"}));
        QCOMPARE(desk.files.filters().first(), QStringLiteral("EXCEL 文件 (*.xls)"));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QString written = text::fromGbk(saved.readAll());
        QVERIFY(written.endsWith(QStringLiteral("\r\n")));
        const QStringList lines = written.chopped(2).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(holder - 1).startsWith(QStringLiteral("\"260101001\"\t\"K100\"\t\"张\"\"三\"\t\"一级\"\t\"120\"\t\"350\"\t\"7\"\t\"个人\"\t")),
                 qPrintable(lines.at(holder - 1)));
        QCOMPARE(lines.at(holder - 1).count(QLatin1Char('\t')), 22);
        QCOMPARE(desk.messages.count(), 0);
    }

    // The window opens centred and comes to rest 100 units to the right, wholly inside the
    // frame's work area: at its design size in a wide frame, narrower in a small one.
    void restsRightOfItsPlaceInsideTheFrame_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::newRow("wide frame") << QSize(1600, 1100);
        QTest::newRow("small frame") << QSize();
    }
    void restsRightOfItsPlaceInsideTheFrame()
    {
        QFETCH(QSize, frame);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        if (frame.isValid()) {
            w_main::instance()->resize(frame);
            driver::settle();
        }
        QPointer<w_vipkhcx> w = openQuery(desk);
        QVERIFY(w);
        const auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        const QRect area = sub->parentWidget()->rect();
        const QString placed = QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                   .arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height()).arg(area.width()).arg(area.height());
        QVERIFY2(area.contains(sub->geometry()), qPrintable(placed));
        if (frame.isValid()) {
            QCOMPARE(w->size(), QSize(units::toPixelsX(3689), units::toPixelsY(1920)));
            // The list and the photo at the design's sizes, the photo's frame beside the list and
            // both inside the window, the search strip above them and the hint under the list.
            const QWidget *photo = driver::child<QWidget>(*w, QStringLiteral("p_1"));
            const QWidget *frameOfPhoto = driver::child<QWidget>(*w, QStringLiteral("gb_2"));
            QCOMPARE(list(*w)->size(), units::rect(0, 0, 3109, 1576).size());
            QCOMPARE(photo->size(), units::rect(0, 0, 512, 592).size());
            QVERIFY(frameOfPhoto->geometry().contains(photo->geometry()));
            QVERIFY(frameOfPhoto->x() > list(*w)->geometry().right());
            QVERIFY(w->rect().contains(list(*w)->geometry()));
            QVERIFY(w->rect().contains(frameOfPhoto->geometry()));
            for (const char *above : {"st_1", "sle_1", "cb_1", "cb_3", "cb_4", "cb_2"})
                QVERIFY2(driver::child<QWidget>(*w, QString::fromLatin1(above))->geometry().bottom()
                             < std::min(list(*w)->y(), frameOfPhoto->y()),
                         above);
            QVERIFY(driver::child<QWidget>(*w, QStringLiteral("st_2"))->y() > list(*w)->geometry().bottom());
            const QPoint centred = area.center() - sub->rect().center();
            QVERIFY2(std::abs(sub->x() - (centred.x() + units::toPixelsX(100))) <= 1, qPrintable(placed));
            QVERIFY2(std::abs(sub->y() - centred.y()) <= 1, qPrintable(placed));
        }
    }
};

QTEST_MAIN(VipQueryTest)
#include "tst_vip_query.moc"
