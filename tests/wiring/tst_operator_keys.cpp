#include "back_office_desk.h"

#include "charges/business_centre/names.h"
#include "hr/payroll/names.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "stock/goods/names.h"

#include <QTableView>
#include <QTest>

// The back office's focus and keys as the operator meets them, through the frame's menu: where
// the keys go after a button, what Esc closes.
namespace {

const QDateTime kNow(QDate(2009, 6, 20), QTime(9, 0));
// 人事工资, 库存管理, 商务中心, 财务管理 and 系统维护.
const QList<int> kFlags{4, 5, 6, 7, 12, 14, 16};

// Types the text key by key where the window's focus is, as the keyboard does: each key goes to
// the control that has the focus when it is pressed.
bool typeAtFocus(QWidget *window, const QString &text)
{
    for (const QChar c : text) {
        QWidget *focused = window->focusWidget();
        if (!focused || !driver::type(focused, QString(c)))
            return false;
    }
    return true;
}

} // namespace

class OperatorKeysTest : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<back_office::Desk> desk;

private slots:
    void init()
    {
        desk = std::make_unique<back_office::Desk>(kNow, kFlags);
        REQUIRE_DATABASE(desk->database);
    }
    void cleanup() { desk.reset(); }

    // 新增 on a list: the new line's first editable cell takes the keys, so what is typed at once
    // is in the line.
    void addedLineTakesTheKeys_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("addButton");
        QTest::addColumn<QString>("column");
        QTest::newRow("商务中心 基本设置") << "m_基本设置0" << names::w_swsz << "uo_1" << "bh";
        QTest::newRow("人事工资 基本设置") << "m_基本设置" << names::w_rssz << "uo_1" << "bh";
        QTest::newRow("仓库设置") << "m_仓库设置" << names::w_kfcksz << "cb_1" << "bh";
    }
    void addedLineTakesTheKeys()
    {
        QFETCH(QString, menuItem);
        QFETCH(QString, window);
        QFETCH(QString, addButton);
        QFETCH(QString, column);
        QPointer<SheetWindow> w = frame_drive::fromMenu(menuItem, qPrintable(window));
        QVERIFY(w);
        auto *list = driver::child<dw::DataWindow>(*w, QStringLiteral("dw_1"));
        QVERIFY(driver::click(driver::child(*w, addButton)));
        const int row = list->getRow();
        QCOMPARE(row, list->rowCount());
        QVERIFY(typeAtFocus(w, QStringLiteral("07")));
        QVERIFY(list->acceptText());
        QCOMPARE(list->store().itemString(row, column), QStringLiteral("07"));
    }
};

QTEST_MAIN(OperatorKeysTest)
#include "tst_operator_keys.moc"
