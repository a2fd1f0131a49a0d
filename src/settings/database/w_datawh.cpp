/*
 * Lets the operator choose a time span and up to six kinds of business record, then deletes the
 * finished ones. A box's index in cbx is its index in cleanup::targets(), and cleanUp passes the
 * ticked indexes to cleanup::deleteFinished. The deletes stay in one open Operation until the
 * operator's answer commits them or rolls them back.
 */
#include "settings/database/w_datawh.h"

#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/report_span.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/database/cleanup_data.h"
#include "settings/database/names.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

w_datawh::w_datawh(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_datawh), parent)
{
    setWindowTitle(QStringLiteral("营业数据清理"));
    setFixedSize(units::toPixelsX(1900), units::toPixelsY(900));

    st_1 = ui::label(this, "st_1", QStringLiteral("从"), units::rect(60, 64, 64, 64));
    uo_1 = ui::make<uo_comctl_datetime>(this, "uo_1", units::rect(128, 48, 720, 92));
    em_1 = minuteField(this, "em_1", units::rect(860, 52, 300, 84));
    st_2 = ui::label(this, "st_2", QStringLiteral("到"), units::rect(60, 184, 64, 64));
    uo_2 = ui::make<uo_comctl_datetime>(this, "uo_2", units::rect(128, 168, 720, 92));
    em_2 = minuteField(this, "em_2", units::rect(860, 172, 300, 84));
    // The span's end is preset to the last minute of the end day; the start time gets no text
    // here.
    em_2->setText(QStringLiteral("23:59"));

    // Two rows of three kinds, left to right.
    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(40, 300, 1820, 360));
    const QList<cleanup::Target> &targets = cleanup::targets();
    for (int i = 0; i < int(cbx.size()); ++i) {
        const int column = i % 3;
        const int line = i / 3;
        cbx[i] = ui::make<QCheckBox>(gb_1, targets.at(i).box, units::rect(80 + column * 580, 80 + line * 140, 500, 80));
        cbx[i]->setText(targets.at(i).caption);
    }

    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("确定"), this), "cb_1");
    cb_1->place(1100, 720, 320, 104);
    cb_1->setAutoDefault(false);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("退出"), this), "cb_2");
    cb_2->place(1500, 720, 320, 104);
    cb_2->setAutoDefault(false);
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();

    ui::setTabOrder({uo_1, em_1, uo_2, em_2, cbx[0], cbx[1], cbx[2], cbx[3], cbx[4], cbx[5], cb_1, cb_2});
    connect(cb_1, &QPushButton::clicked, this, &w_datawh::cleanUp);
    connect(cb_2, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_2);
}

w_datawh::~w_datawh() = default;

void w_datawh::onOpen()
{
    skin_loading::load(this, ole_1);
}

void w_datawh::cleanUp()
{
    const reports::Span span =
        reports::Span::of(f_getdata(uo_1), em_1->text(), f_getdata(uo_2), em_2->text());
    QList<int> chosen;
    for (int i = 0; i < int(cbx.size()); ++i) {
        if (cbx[i]->isChecked())
            chosen << i;
    }

    Operation op(db::sqlca());
    // When a delete fails, the method returns before the question and without a commit, and the
    // window stays open.
    if (!cleanup::deleteFinished(op, chosen, span))
        return;
    // Asked with the deletes still open: Yes keeps them, No gives every row back.
    const int answer = msg::messageBox(QStringLiteral("确认"), QStringLiteral("数据清理已经完成！\n是否确认完成执行?"),
                                       msg::Icon::Question, msg::Buttons::YesNo, 2);
    if (answer == 1) {
        op.commit();
        return;
    }
    // Rolled back before the next box opens, so the deletes are not held while the operator reads
    // it. A cancelled cleanup also closes the window, whereas a confirmed one leaves it open for
    // another span.
    op.transaction().rollback();
    msg::messageBox(QStringLiteral("完成"), QStringLiteral("数据清理操作已取消!"));
    closeLater();
}
