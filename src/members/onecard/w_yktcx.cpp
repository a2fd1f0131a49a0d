#include "members/onecard/w_yktcx.h"

#include "hotel/session.h"
#include "members/onecard/names.h"
#include "members/onecard/onecard_list_data.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_export.h"
#include "platform/dw_predicate.h"
#include "platform/messagebox.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "printing/preview/preview_data.h"
#include "uikit/uo_picbutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The list's margins in the design (layout units): it starts at 41, 140 and leaves the rest
// of the 4507 × 1944 window below and to the right of its 4393 × 1688.
constexpr int kListLeft = 41;
constexpr int kListTop = 140;
constexpr int kListRight = 4507 - 41 - 4393;
constexpr int kListBottom = 1944 - 140 - 1688;

QFont arial9()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    return font;
}

} // namespace

w_yktcx::w_yktcx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_yktcx), parent)
{
    setWindowTitle(QStringLiteral("一卡通资料查询"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    build();
    layOut();
    connect(uo_1, &uo_picbutton::clicked, this, &w_yktcx::search);
    connect(uo_4, &uo_picbutton::clicked, this, &w_yktcx::print);
    connect(uo_6, &uo_picbutton::clicked, this, &w_yktcx::save);
    connect(uo_2, &uo_picbutton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(uo_2);
}

void w_yktcx::build()
{
    uo_6 = ui::named<uo_picbutton>(new uo_picbutton_save(this), "uo_6");
    uo_4 = ui::named<uo_picbutton>(new uo_picbutton_print(this), "uo_4");
    uo_2 = ui::named<uo_picbutton>(new uo_picbutton_exit(this), "uo_2");
    uo_1 = ui::named<uo_picbutton>(new uo_picbutton_ok(this), "uo_1");
    sle_1 = ui::make<QLineEdit>(this, "sle_1");
    sle_1->setFont(arial9());
    st_1 = ui::label(this, "st_1", QStringLiteral("按卡号搜索："));
    st_1->setFont(arial9());
    st_1->setBuddy(sle_1);
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(onecard_list::dataw_hygl());
    dw_1->setCurrentRowColour(onecard_list::kCurrentRowColour);
}

void w_yktcx::layOut()
{
    uo_6->move(units::toPixelsX(1893), units::toPixelsY(28));
    uo_4->move(units::toPixelsX(1504), units::toPixelsY(28));
    uo_2->move(units::toPixelsX(2281), units::toPixelsY(28));
    uo_1->move(units::toPixelsX(1115), units::toPixelsY(28));
    sle_1->setGeometry(units::rect(402, 32, 649, 92));
    st_1->setGeometry(units::rect(55, 36, 343, 72));
    // The list fills the window below the buttons, also where the frame's work area makes it
    // smaller than its design size.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(units::toPixelsX(kListLeft), units::toPixelsY(kListTop), units::toPixelsX(kListRight),
                               units::toPixelsY(kListBottom));
    layout->addWidget(dw_1);
    resize(units::toPixelsX(4507), units::toPixelsY(1944));
    ui::setTabOrder({sle_1, dw_1, uo_1, uo_2, uo_4, uo_6});
    ui::fitTexts(this);
}

void w_yktcx::onOpen()
{
    SheetWindow::onOpen();
    i_found = 0;
    // The figures stay in the window's rows; a failed read of them shows zeros.
    dw::DataStore &rows = dw_1->store();
    if (onecard_list::readWithGoodsNames(rows, db::sqlhy(), db::sqlca()) < 0) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("检索数据出错!\n") + rows.errorText(), msg::Icon::StopSign);
        return;
    }
    onecard_list::fillStoreFigures(rows, db::sqlhy(), session::current().g_mdmc);
}

void w_yktcx::search()
{
    // The text as typed, spaces around it trimmed, is found in the card number as a LIKE pattern
    // would find it (% any run, _ one character); each search goes on after the last hit, and a
    // miss starts the next one at the first row.
    const dw::DataStore &rows = dw_1->store();
    const int start = i_found == 0 ? 1 : i_found + 1;
    const int found = start > rows.rowCount()
                          ? 0
                          : rows.find(dw::where(QStringLiteral("hybh"), dw::Op::Like,
                                              QLatin1Char('%') + sle_1->text().trimmed() + QLatin1Char('%')),
                                    start);
    if (found == 0) {
        i_found = 0;
        return;
    }
    dw_1->scrollToRow(found);
    dw_1->setRow(found);
    dw_1->selectRow(0, false);
    dw_1->selectRow(found, true);
    i_found = found;
}

void w_yktcx::print()
{
    print_preview::open(dw_1);
}

void w_yktcx::save()
{
    // What became of the file is not reported.
    dw::saveAsTextChosen(dw_1->store(), this);
}
