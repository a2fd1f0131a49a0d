#include "form_drive.h"

#include "platform/dw_control.h"

#include <QTableView>

// The goods picker as the operator opens it: 一卡通管理 → 发卡, a count card, a click into 计次商品.
// It lists the offered items, narrows them by category or by the start of a code, else of the
// pinyin initials, and hands back the code of the row chosen.
namespace {

using namespace form_drive;

const QList<Item> kGoods{{QStringLiteral("A01"), QStringLiteral("可乐"), QStringLiteral("KL"), QStringLiteral("饮料")},
                         {QStringLiteral("A02"), QStringLiteral("雪碧"), QStringLiteral("XB"), QStringLiteral("饮料")},
                         {QStringLiteral("B01"), QStringLiteral("啤酒"), QStringLiteral("PJ"), QStringLiteral("酒水")},
                         {QStringLiteral("K01"), QStringLiteral("咖啡"), QStringLiteral("KF"), QStringLiteral("饮料")},
                         {QStringLiteral("X1"), QStringLiteral("雪糕"), QStringLiteral("XG"), QStringLiteral("冷饮"), QStringLiteral("否")},
                         {QStringLiteral("Q'1"), QStringLiteral("奥尼尔"), QStringLiteral("ANE"), QStringLiteral("O'Neil")}};
const QStringList kCategories{QStringLiteral("酒水"), QStringLiteral("饮料"), QStringLiteral("O'Neil"), QStringLiteral("冷饮")};
const QStringList kOffered{"A01", "A02", "B01", "K01", "Q'1"};

dw::DataWindow *itemList(const QObject &picker)
{
    return driver::child<dw::DataWindow>(picker, QStringLiteral("dw_1"));
}

QStringList listed(const QObject &picker)
{
    QStringList codes;
    const dw::DataStore &store = itemList(picker)->store();
    for (int row = 1; row <= store.rowCount(); ++row)
        codes << store.itemString(row, QStringLiteral("xmbm"));
    return codes;
}

// Keys typed into the search field, one release each; "\b" is Backspace.
void search(const QObject &picker, const QString &keys)
{
    QLineEdit *field = edit(picker, "sle_1");
    for (const QChar key : keys) {
        if (key == QLatin1Char('\b'))
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            driver::type(field, QString(key));
    }
    driver::settle();
}

bool doubleClick(const QObject &picker, int row)
{
    QTableView *view = itemList(picker)->grid();
    const QPoint at = row > 0 ? view->visualRect(view->model()->index(row - 1, 0)).center()
                              : QPoint(view->viewport()->width() / 2, view->viewport()->height() - 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    driver::settle();
    return true;
}

// 计次商品 of a count card in the issue window, holding `before`, clicked; `pick` answers the
// picker. The goods field's text after it, or nothing when the picker did not open once.
std::optional<QString> pickGoods(member_desk::Desk &desk, const QString &before,
                                 const std::function<void(ResponseWindow &)> &pick)
{
    std::optional<QString> after;
    const bool opened = inIssueWindow(desk, [&](ResponseWindow &w) {
        driver::choose(list(w, "ddlb_1"), QStringLiteral("计次卡"));
        driver::type(edit(w, "sle_sb"), before);
        desk.responses.on(QString::fromLatin1(names::w_xzsb), [&](ResponseWindow &picker) {
            if (shown(picker))
                pick(picker);
        });
        QTest::mouseClick(edit(w, "sle_sb"), Qt::LeftButton);
        driver::settle();
        if (desk.responses.opened().count(QString::fromLatin1(names::w_xzsb)) == 1)
            after = edit(w, "sle_sb")->text();
    });
    return opened ? after : std::nullopt;
}

} // namespace

class GoodsPickerTest : public QObject {
    Q_OBJECT
private slots:
    // At opening every offered item is listed and the category box holds "全部商品" and the
    // categories as the table gives them.
    void opensWithTheOfferedItems_data()
    {
        QTest::addColumn<QStringList>("categories");
        QTest::newRow("categories") << kCategories;
        QTest::newRow("none") << QStringList();
    }
    void opensWithTheOfferedItems()
    {
        QFETCH(QStringList, categories);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(addGoods(desk, kGoods, categories));
        QStringList shownItems, box;
        QString title;
        QVERIFY(pickGoods(desk, QString(), [&](ResponseWindow &picker) {
            title = picker.windowTitle();
            shownItems = listed(picker);
            box = items(list(picker, "ddlb_1"));
            QCOMPARE(list(picker, "ddlb_1")->currentText(), QStringLiteral("全部商品"));
        }));
        QCOMPARE(title, QStringLiteral("增加消费"));
        QCOMPARE(shownItems, kOffered);
        QCOMPARE(box, QStringList{"全部商品"} + categories);
        QCOMPARE(desk.messages.count(), 0);
    }

    // Each key lists the offered items whose code begins with the text as typed; only when
    // none does, those whose pinyin initials begin with it in upper case. Quotes are plain
    // characters; an emptied field lists every item again.
    void searchNarrowsByCodeThenInitials_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("code") << "A" << QStringList{"A01", "A02"};
        QTest::newRow("code before initials") << "K" << QStringList{"K01"};
        QTest::newRow("lower case initials") << "k" << QStringList{"A01", "K01"};
        QTest::newRow("offered only") << "xb" << QStringList{"A02"};
        QTest::newRow("quote in a code") << "Q'" << QStringList{"Q'1"};
        QTest::newRow("quote widens nothing") << "' OR '1'='1" << QStringList();
        QTest::newRow("nothing begins so") << "Z" << QStringList();
        QTest::newRow("emptied") << "A0\b\b" << kOffered;
    }
    void searchNarrowsByCodeThenInitials()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, codes);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(addGoods(desk, kGoods, kCategories));
        QStringList found;
        QVERIFY(pickGoods(desk, QString(), [&](ResponseWindow &picker) {
            search(picker, keys);
            found = listed(picker);
        }));
        QCOMPARE(found, codes);
    }

    // A category lists all its offered items, those an earlier search hid included; a search
    // after it looks through every item; "全部商品" lists every item, the search text kept.
    void categoriesAndSearchTakeTurns()
    {
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(addGoods(desk, kGoods, kCategories));
        QList<QStringList> steps;
        QString kept;
        QVERIFY(pickGoods(desk, QString(), [&](ResponseWindow &picker) {
            driver::choose(list(picker, "ddlb_1"), QStringLiteral("饮料"));
            steps << listed(picker);
            search(picker, QStringLiteral("B"));
            steps << listed(picker);
            driver::choose(list(picker, "ddlb_1"), QStringLiteral("饮料"));
            steps << listed(picker);
            driver::choose(list(picker, "ddlb_1"), QStringLiteral("O'Neil"));
            steps << listed(picker);
            driver::choose(list(picker, "ddlb_1"), QStringLiteral("冷饮"));
            steps << listed(picker);
            driver::choose(list(picker, "ddlb_1"), QStringLiteral("全部商品"));
            steps << listed(picker);
            kept = edit(picker, "sle_1")->text();
        }));
        QCOMPARE(steps, (QList<QStringList>{{"A01", "A02", "K01"}, {"B01"}, {"A01", "A02", "K01"}, {"Q'1"}, {}, kOffered}));
        QCOMPARE(kept, QStringLiteral("B"));
    }

    // Only a double-click on a row hands back its code, which replaces the goods field's text;
    // Enter on the current row and a double-click below the rows leave the picker open, the close
    // box hands back nothing, and the field keeps its text.
    void choosingHandsBackTheCode_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("goods");
        QTest::newRow("double-click") << "" << "B01" << "B01";
        QTest::newRow("double-click after a search") << "Q" << "Q'1" << "Q'1";
        QTest::newRow("enter on the current row") << "K" << "enter" << "C9";
        QTest::newRow("double-click on an empty list") << "Z" << "below" << "C9";
        QTest::newRow("close box") << "" << "close" << "C9";
    }
    void choosingHandsBackTheCode()
    {
        QFETCH(QString, keys);
        QFETCH(QString, how);
        QFETCH(QString, goods);
        member_desk::Desk desk({.chain = true});
        REQUIRE_MEMBER_DESK(desk);
        QVERIFY(addGoods(desk, kGoods, kCategories));
        bool stayed = false;
        const std::optional<QString> after = pickGoods(desk, QStringLiteral("C9"), [&](ResponseWindow &picker) {
            search(picker, keys);
            if (how == QLatin1String("enter")) {
                QTest::keyClick(itemList(picker)->grid(), Qt::Key_Return);
                driver::settle();
                stayed = !picker.closeRequested();
            } else if (how == QLatin1String("below")) {
                doubleClick(picker, 0);
                stayed = !picker.closeRequested();
            } else if (how != QLatin1String("close")) {
                doubleClick(picker, int(listed(picker).indexOf(how)) + 1);
            }
        });
        QVERIFY(after);
        QCOMPARE(*after, goods);
        if (how == QLatin1String("below") || how == QLatin1String("enter"))
            QVERIFY(stayed);
        QCOMPARE(desk.database.scalar(QStringLiteral("SELECT COUNT(*) FROM xy_splb_spxmsz")).toInt(), int(kGoods.size()));
    }
};

QTEST_MAIN(GoodsPickerTest)
#include "tst_goods_picker.moc"
