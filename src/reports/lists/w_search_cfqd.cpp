#include "reports/lists/w_search_cfqd.h"

#include "platform/dw_control.h"
#include "platform/controls.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "reports/lists/list_window_frame.h"
#include "reports/lists/names.h"
#include "reports/lists/sundry_lines_data.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_comctl_datetime.h"
#include "uikit/uo_commandbutton.h"

#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>

namespace {

constexpr QSize kSize{2903, 1664};

// The list frame with the span "消费日期" from 30 days back at 00:00 to today at 23:59, the query
// button uo_3 and, in the picture buttons' places, the command buttons cb_2, cb_1 and cb_3.
reports::Options windowOptions()
{
    reports::Options o = front_desk_lists::listWindowOptions({QString::fromUtf8(sundry_lines::kTitle), kSize});
    o.span = true;
    o.spanCaption = QStringLiteral("消费日期");
    o.startDaysBack = 30;
    o.buttons = reports::Buttons::BySkin;
    o.commandButtons = {.run = {},
                        .runCaption = {},
                        .print = QStringLiteral("cb_2"),
                        .printCaption = QStringLiteral("打印"),
                        .exportButton = QStringLiteral("cb_1"),
                        .exportCaption = QStringLiteral("保存(&S)"),
                        .close = QStringLiteral("cb_3"),
                        .closeCaption = QStringLiteral("退出")};
    o.horizontalScroll = false;
    o.runAtOpen = false;
    return o;
}

} // namespace

w_search_cfqd::w_search_cfqd(QWidget *parent)
    : reports::ReportWindow(QString::fromLatin1(names::w_search_cfqd), windowOptions(), sundry_lines::d_cfqdcx(),
                            parent)
{
    // The window's own names and places of the frame's span: two lines, "从" and "到".
    gb_3->setObjectName(QStringLiteral("gb_1"));
    st_6->setObjectName(QStringLiteral("st_1"));
    st_4->setObjectName(QStringLiteral("st_2"));
    gb_3->setGeometry(units::rect(14, 0, 1200, 300));
    st_6->setGeometry(units::rect(40, 96, 64, 60));
    uo_1->setGeometry(units::rect(110, 76, 720, 96));
    em_1->setGeometry(units::rect(845, 76, 300, 96));
    st_4->setGeometry(units::rect(40, 200, 64, 60));
    uo_2->setGeometry(units::rect(110, 184, 720, 96));
    em_2->setGeometry(units::rect(845, 184, 300, 96));

    st_3 = ui::label(this, "st_3", QStringLiteral("客人编号："), units::rect(1250, 80, 400, 60));
    sle_1 = ui::make<nvo_color_singlelineedit>(this, "sle_1", units::rect(1250, 150, 420, 88));
    sle_1->clear();

    // Query, print, export, exit in one row right of the filter; each command button stands on
    // the place of its picture button.
    int x = 1700;
    for (const char *name : {"uo_3", "uo_4", "uo_6", "uo_5"}) {
        findChild<QWidget *>(QString::fromLatin1(name))->setGeometry(units::rect(x, 132, 288, 92));
        x += 293;
    }
    x = 1700 + 293;
    for (const char *name : {"cb_2", "cb_1", "cb_3"}) {
        findChild<uo_commandbutton *>(QString::fromLatin1(name))->place(x, 132, 288, 92);
        x += 293;
    }
    result()->setGeometry(units::rect(27, 316, kSize.width() - 54, kSize.height() - 316 - 14));
    setFixedSize(units::toPixelsX(kSize.width()), units::toPixelsY(kSize.height()));

    // The export's mnemonic of cb_1 also works while the picture buttons are drawn over it.
    auto *save = new QShortcut(QKeySequence(QStringLiteral("Alt+S")), this);
    connect(save, &QShortcut::activated, this, [this] { exportResult(); });

    ui::setTabOrder({uo_1, em_1, uo_2, em_2, sle_1, runButton, printButton, exportButton, closeButton, result()});
}

void w_search_cfqd::run()
{
    Transaction &t = db::sqlca();
    if (!sundry_lines::build(t, span(), sle_1->text(), store()))
        failedRead(t);
}
