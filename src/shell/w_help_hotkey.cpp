#include "shell/w_help_hotkey.h"
#include "shell/names.h"

#include "platform/units.h"
#include "shell/w_main.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScreen>
#include <QTreeWidget>

const QList<w_help_hotkey::Column> &w_help_hotkey::columns()
{
    static const QList<Column> list = {
        {QStringLiteral("控制热键"), 450},
        {QStringLiteral("对应功能"), 520},
        {QStringLiteral("操作位置"), 400},
        {QStringLiteral("注释说明"), 1052},
    };
    return list;
}

// Each row is one text, its four fields separated by tabs.
const QStringList &w_help_hotkey::rows()
{
    static const QStringList list = {
        QStringLiteral("ESC\t退出或返回\t酒店系统\t回到上一级菜单或退出"),
        QStringLiteral("Ctrl+X(C,V)\t剪切、复制、粘贴\t酒店系统\t对当前选取的文本操作"),
        QStringLiteral("F1\t帮助主题\t主 菜 单\t系统使用操作帮助"),
        QStringLiteral("F2\t员工登录\t基本操作\t当班使用身份确认"),
        QStringLiteral("Ctrl+F2\t员工注销\t基本操作\t下班或离开退出系统"),
        QStringLiteral("F4\t员工交班\t基本操作\t交接换班时转账操作"),
        QStringLiteral("Alt+F4\t退出系统\t基本操作\t中止当前操作并退出系统"),
        QStringLiteral("F5\t锁定系统\t基本操作\t当班时离开防止别人操作"),
        QStringLiteral("F6\t上缴营业款\t财务管理\t员工将在手多余营业款上缴至财务"),
        QStringLiteral("Ctrl+F6\t下放营业款\t财务管理\t员工在手款不足时由财务下发款以流通"),
        QStringLiteral("F7\t客房状态\t客房管理\t对客房的各种状态进行查看与修改"),
        QStringLiteral("F8\t系统选项\t系统维护\t酒店系统的一些基本设置与基本设定"),
        QStringLiteral("F12\t计算器\t基本操作\t打开计算器功能进行简单计算"),
        QStringLiteral("Alt+1\t客人登记\t业务处理\t客人入住时登记信息资料"),
        QStringLiteral("Alt+2\t客房入住\t业务处理\t客人订房入住操作"),
        QStringLiteral("Alt+3\t客人续住\t业务处理\t客人增加预住时间"),
        QStringLiteral("Alt+4\t客人退房\t业务处理\t客人离店退还房间"),
        QStringLiteral("Alt+5\t客人结账\t业务处理\t客人入住消费记帐"),
        QStringLiteral("Alt+6\t物品寄存\t业务处理\t客人贵重物品寄存"),
        QStringLiteral("Ctrl+1\t客人信息资料\t查询处理\t查询客人登记资料"),
        QStringLiteral("Ctrl+2\t客人消费记录\t查询处理\t查询客人消费信息"),
        QStringLiteral("Ctrl+3\t预住过期提醒\t查询处理\t查询入住过期客人"),
        QStringLiteral("Ctrl+4\t交接缴款记录\t查询处理\t查询交接班,上缴款,下放款信息"),
        QStringLiteral("Ctrl+5\t签单业务数据\t查询处理\t查询签单结账部门付费信息"),
        QStringLiteral("Ctrl+6\t客房信息图表\t查询处理\t以图表方式统计客房使用情况"),
        QStringLiteral("Ctrl+7\t客房状态图示\t查询处理\t以列表方式查看客房当前状态"),
    };
    return list;
}

w_help_hotkey::w_help_hotkey(QWidget *parent)
    : SheetWindow(names::w_help_hotkey, parent ? parent : static_cast<QWidget *>(w_main::instance()))
{
    // A pop-up window above the frame: no title bar, no border.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setFrameSheet(false);
    setFixedSize(units::toPixelsX(2679), units::toPixelsY(1832));

    lv_1 = new QTreeWidget(this);
    lv_1->setObjectName(QStringLiteral("lv_1"));
    QFont song(QStringLiteral("宋体"));
    song.setPointSize(9);
    song.setWeight(QFont::Normal);
    lv_1->setFont(song);
    lv_1->setFrameShape(QFrame::NoFrame);
    lv_1->setHeaderHidden(true);
    lv_1->setRootIsDecorated(false);
    lv_1->setSortingEnabled(false);
    lv_1->setGeometry(units::rect(91, 76, 2496, 1696));
    lv_1->viewport()->installEventFilter(this);

    gb_1 = new QGroupBox(QStringLiteral("系统控制键介绍"), this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    gb_1->setFont(arial);
    gb_1->setGeometry(units::rect(23, 0, 2633, 1800));
    // The frame lies behind the list.
    gb_1->lower();
}

void w_help_hotkey::onOpen()
{
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    lv_1->clear();
    lv_1->setColumnCount(0);
    lv_1->setFocus();
    const QList<Column> &list = columns();
    lv_1->setColumnCount(int(list.size()));
    QStringList labels;
    for (const Column &column : list)
        labels << column.label;
    lv_1->setHeaderLabels(labels);
    for (int i = 0; i < list.size(); ++i) {
        lv_1->setColumnWidth(i, units::toPixelsX(list.at(i).width));
        lv_1->headerItem()->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    }
    for (const QString &row : rows()) {
        auto *item = new QTreeWidgetItem(lv_1, row.split(QLatin1Char('\t')));
        for (int i = 0; i < item->columnCount(); ++i)
            item->setTextAlignment(i, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void w_help_hotkey::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    closeLater();
}

bool w_help_hotkey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lv_1->viewport() && event->type() == QEvent::MouseButtonPress) {
        closeLater();
        return true;
    }
    return SheetWindow::eventFilter(watched, event);
}
