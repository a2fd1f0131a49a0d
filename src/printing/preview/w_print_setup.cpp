#include "printing/preview/w_print_setup.h"

#include "platform/messagebox.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/type_size.h"
#include "uikit/uo_xpbutton.h"
#include "printing/preview/names.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>

int w_ancestor::si_xx = 0;
int w_ancestor::si_yy = 0;

w_ancestor::w_ancestor(const QString &windowName, QWidget *parent) : ResponseWindow(windowName, parent)
{
    setWindowTitle(QStringLiteral("Untitled"));
    resize(units::toPixelsX(1253), units::toPixelsY(584));
}

void w_ancestor::onOpen()
{
    move(si_xx, si_yy);
    iw_requestor = this;
    of_center();
}

void w_ancestor::onClose()
{
    si_xx = x();
    si_yy = y();
}

int w_ancestor::of_center()
{
    if (!iw_requestor)
        return -1;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return -1;
    const QSize size = screen->size();
    if (size.width() < 1 || size.height() < 1)
        return -1;
    int x = 1;
    int y = 1;
    if (iw_requestor->width() < size.width())
        x = int(size.width() * 0.5 - iw_requestor->width() * 0.5);
    if (iw_requestor->height() < size.height())
        y = int(size.height() * 0.5 - iw_requestor->height() * 0.5);
    iw_requestor->move(x, y);
    return 1;
}

w_print_setup::w_print_setup(QWidget *parent) : w_ancestor(QString::fromLatin1(names::w_print_setup), parent)
{
    setWindowTitle(QStringLiteral("打印机设置"));
    setFixedSize(units::toPixelsX(1737), units::toPixelsY(952));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto *gb_1 = new QGroupBox(QStringLiteral("页面范围"), this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setGeometry(units::rect(46, 36, 1243, 560));
    rb_all = new QRadioButton(QStringLiteral("全部(&A)"), this);
    rb_all->setObjectName(QStringLiteral("rb_all"));
    rb_all->setGeometry(units::rect(114, 120, 302, 76));
    rb_curr = new QRadioButton(QStringLiteral("当前页(&S)"), this);
    rb_curr->setObjectName(QStringLiteral("rb_curr"));
    rb_curr->setGeometry(units::rect(114, 204, 357, 76));
    rb_range = new QRadioButton(QStringLiteral("页码范围"), this);
    rb_range->setObjectName(QStringLiteral("rb_range"));
    rb_range->setGeometry(units::rect(119, 288, 411, 76));
    sle_page_range = new QLineEdit(this);
    sle_page_range->setObjectName(QStringLiteral("sle_page_range"));
    sle_page_range->setGeometry(units::rect(503, 288, 709, 76));
    auto *st_1 = new QLabel(QStringLiteral("请键入页码和用“－”或“，”分隔的页码范"), this);
    st_1->setObjectName(QStringLiteral("st_1"));
    st_1->setGeometry(units::rect(119, 412, 1111, 76));
    auto *st_2 = new QLabel(QStringLiteral("围（例如：1，3，5-12）。"), this);
    st_2->setObjectName(QStringLiteral("st_2"));
    st_2->setGeometry(units::rect(119, 468, 672, 76));
    auto *gb_2 = new QGroupBox(QStringLiteral("副本"), this);
    gb_2->setObjectName(QStringLiteral("gb_2"));
    gb_2->setGeometry(units::rect(46, 632, 1243, 184));
    auto *st_3 = new QLabel(QStringLiteral("打印份数"), this);
    st_3->setObjectName(QStringLiteral("st_3"));
    st_3->setGeometry(units::rect(142, 712, 247, 64));
    em_copy = new nvo_color_editmask(this);
    em_copy->setObjectName(QStringLiteral("em_copy"));
    em_copy->setGeometry(units::rect(407, 700, 475, 76));
    em_copy->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("###"));
    em_copy->setSpin(true);
    ui::setTypeSize(em_copy, QStringLiteral("宋体"), 9);
    // XP-style buttons showing their tag; neither is the default or the cancel button.
    cb_1 = new uo_xpbutton(QStringLiteral("确定"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->setGeometry(units::rect(1353, 64, 334, 100));
    cb_2 = new uo_xpbutton(QStringLiteral("放弃"), this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->setGeometry(units::rect(1353, 188, 334, 100));
    gb_1->lower();
    gb_2->lower();
    keepOpenOnEscape();

    connect(rb_all, &QRadioButton::clicked, this, [this] {
        ii_print_mode = 1;
        sle_page_range->setEnabled(false);
    });
    connect(rb_curr, &QRadioButton::clicked, this, [this] {
        ii_print_mode = 3;
        sle_page_range->setEnabled(false);
    });
    connect(rb_range, &QRadioButton::clicked, this, [this] {
        ii_print_mode = 2;
        sle_page_range->setEnabled(true);
        sle_page_range->setFocus();
    });
    connect(sle_page_range, &QLineEdit::editingFinished, this, [this] {
        if (sle_page_range->isModified()) {
            sle_page_range->setModified(false);
            checkRange();
        }
    });
    connect(em_copy, &nvo_color_editmask::losefocus, this, &w_print_setup::checkCopies, Qt::QueuedConnection);
    connect(cb_1, &uo_xpbutton::clicked, this, &w_print_setup::confirm);
    connect(cb_2, &uo_xpbutton::clicked, this, [this] { closeWithReturn(-1); });
}

void w_print_setup::onOpen()
{
    w_ancestor::onOpen();
    ii_print_mode = 1;
    ii_print_copies = 1;
    rb_all->setChecked(true);
    sle_page_range->clear();
    sle_page_range->setEnabled(false);
    em_copy->setText(QStringLiteral("1"));
}

void w_print_setup::checkCopies()
{
    if (em_copy->text().toInt() >= 1)
        return;
    msg::messageBox(QStringLiteral("提示"), QStringLiteral("打印份数应该是大于或等于1的数值!!!"));
    em_copy->setFocus();
}

void w_print_setup::checkRange()
{
    const QString range = sle_page_range->text();
    for (int i = 0; i < range.size(); ++i) {
        const QChar c = range.at(i);
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') || c == QLatin1Char('-')
            || c == QLatin1Char(','))
            continue;
        msg::messageBox(QStringLiteral("提示"),
                        QStringLiteral("页码范围中第%1位是非法字符，请修改!!!").arg(i + 1));
        sle_page_range->setFocus();
        sle_page_range->setSelection(i, 1);
        return;
    }
}

void w_print_setup::confirm()
{
    if (ii_print_mode == 1) {
        is_print_range = QStringLiteral("0");
    } else if (ii_print_mode == 2) {
        is_print_range = sle_page_range->text();
        if (is_print_range.isEmpty()) {
            ii_print_mode = 1;
            is_print_range = QStringLiteral("0");
        }
    }
    ii_print_copies = em_copy->text().toInt();
    closeWithReturn(QString::number(ii_print_mode) + QLatin1Char('&') + is_print_range + QLatin1Char('&')
                    + QString::number(ii_print_copies));
}
