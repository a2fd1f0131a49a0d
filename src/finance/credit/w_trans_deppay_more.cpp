/*
 * Shows a guest's charge lines in a list on one tab and the stay behind the current line on
 * another. onOpen() takes the guest from the text passed to the window and loads the list. The
 * current line is kept in m_rowNumber, m_roomName and m_historyId, which are set from the list and
 * read by loadDetail(). Turning to the second tab clicks the hidden cb_3, which loads the detail,
 * so the current line must be set before the tab changes.
 */
#include "finance/credit/w_trans_deppay_more.h"

#include "finance/credit/guest_charges_data.h"
#include "finance/credit/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/colors.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_dwsort.h"
#include "uikit/uo_xpbutton.h"

#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr long kBlue = 16711680;  // blue * 65536
const QString kDateOnly = QStringLiteral("yyyy-MM-dd");

} // namespace

w_trans_deppay_more::w_trans_deppay_more(QWidget *parent)
    : ResponseWindow(QString::fromLatin1(names::w_trans_deppay_more), parent)
{
    setWindowTitle(QStringLiteral("客户的详细费用"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2500), units::toPixelsY(1340));

    tab_1 = ui::make<QTabWidget>(this, "tab_1", units::rect(18, 16, 2464, 1300));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    tab_1->setFont(arial);
    tab_1->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));

    tabpage_1 = ui::make<QWidget>(tab_1, "tabpage_1");
    dw_1 = ui::named(new uo_dwsort(tabpage_1), "dw_1");
    dw_1->setGeometry(units::rect(14, 16, 2410, 1140));
    dw_1->setDataObject(guest_charges::dw_trans_deppay2_more());
    dw_1->setReadOnly(true);
    // The window's own click replaces the list's: a heading click sorts nothing.
    dw_1->setSortOnClick(false);
    tab_1->addTab(tabpage_1, QStringLiteral("列表　"));

    tabpage_2 = ui::make<QWidget>(tab_1, "tabpage_2");
    // Places a caption and its edit box as a pair: the box starts 430 to the right and the caption
    // sits 12 lower. For x 800 and y 60 the caption is at 800, 72 and the box at 1230, 60. The
    // caption pointer is passed by reference because the lambda fills in the member.
    const auto field = [this](const char *label, QLabel *&caption, const QString &text, const char *name, int x, int y,
                              int width) {
        caption = ui::label(tabpage_2, label, text, units::rect(x, y + 12, 420, 60));
        auto *sle = ui::make<nvo_color_singlelineedit>(tabpage_2, name, units::rect(x + 430, y, width, 84));
        sle->setTextColor(kBlue);
        sle->setDisplayOnly(true);
        caption->setBuddy(sle);
        return sle;
    };
    sle_1 = field("st_1", st_1, QStringLiteral("流水编号"), "sle_1", 20, 60, 340);
    sle_2 = field("st_2", st_2, QStringLiteral("房间名称"), "sle_2", 800, 60, 340);
    sle_3 = field("st_3", st_3, QStringLiteral("预住天数"), "sle_3", 20, 200, 340);
    sle_4 = field("st_4", st_4, QStringLiteral("折扣%"), "sle_4", 800, 200, 340);
    sle_5 = field("st_5", st_5, QStringLiteral("预价"), "sle_5", 1580, 200, 340);
    sle_6 = field("st_6", st_6, QStringLiteral("入住时间"), "sle_6", 20, 340, 340);
    sle_7 = field("st_7", st_7, QStringLiteral("退房时间"), "sle_7", 800, 340, 340);
    // The numbers cross here: sle_8 goes with st_9, and sle_9 below with st_8.
    sle_8 = field("st_9", st_9, QStringLiteral("应付款"), "sle_8", 20, 480, 340);
    sle_9 = field("st_8", st_8, QStringLiteral("实住天数"), "sle_9", 800, 480, 340);
    sle_12 = field("st_12", st_12, QStringLiteral("其它费用"), "sle_12", 1580, 480, 340);
    sle_10 = field("st_10", st_10, QStringLiteral("入住处理服务员"), "sle_10", 20, 620, 340);
    sle_11 = field("st_11", st_11, QStringLiteral("退房处理服务员"), "sle_11", 800, 620, 340);
    // Typing is taken here, though nothing reads it.
    sle_12->setDisplayOnly(false);
    for (nvo_color_singlelineedit *number : {sle_1, sle_3, sle_4, sle_5, sle_8})
        number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mle_1 = ui::make<QPlainTextEdit>(tabpage_2, "mle_1", units::rect(20, 760, 2400, 380));
    mle_1->setReadOnly(true);
    mle_1->setTabChangesFocus(true);
    QPalette note = mle_1->palette();
    note.setColor(QPalette::Text, colors::toQColor(kBlue));
    mle_1->setPalette(note);

    cb_1 = ui::named(new uo_xpbutton(QStringLiteral("<<"), tabpage_2), "cb_1");
    cb_1->setGeometry(units::rect(1620, 48, 220, 100));
    cb_2 = ui::named(new uo_xpbutton(QStringLiteral(">>"), tabpage_2), "cb_2");
    cb_2->setGeometry(units::rect(1860, 48, 220, 100));
    p_1 = ui::make<QLabel>(tabpage_2, "p_1", units::rect(2160, 20, 260, 160));
    p_1->setScaledContents(true);
    cb_3 = ui::hiddenButton(this, "cb_3", QStringLiteral("show"));
    tab_1->addTab(tabpage_2, QStringLiteral("详细　"));

    ui::setTabOrder({sle_1, sle_2, sle_3, sle_4, sle_5, sle_6, sle_7, sle_8, sle_9, sle_12, sle_10, sle_11, mle_1, cb_1,
                     cb_2});

    // Qt sends this signal when the page changes, so clicking the tab already in front does not
    // read the stay again.
    connect(tab_1, &QTabWidget::currentChanged, this, [this](int index) {
        if (tab_1->widget(index) == tabpage_2)
            cb_3->click();
    });
    connect(dw_1, &dw::DataWindow::clicked, this, &w_trans_deppay_more::choose);
    connect(dw_1, &dw::DataWindow::headerClicked, this, [this](const QString &column) { choose(0, column); });
    connect(dw_1, &dw::DataWindow::doubleClicked, this, &w_trans_deppay_more::showLine);
    connect(cb_3, &QPushButton::clicked, this, &w_trans_deppay_more::loadDetail);
    connect(cb_1, &QAbstractButton::clicked, this, [this] { move(-1); });
    connect(cb_2, &QAbstractButton::clicked, this, [this] { move(1); });
}

void w_trans_deppay_more::onOpen()
{
    // A bitmap that cannot be loaded gives a null pixmap, and the label stays blank.
    p_1->setPixmap(QPixmap(paths::inProgramFolder(QStringLiteral("images/1941.bmp"))));
    // Only a text names a guest: a number cannot hold a guest number.
    m_filteruser = message().stringParm;
    cb_3->hide();
    dw_1->setTransObject(db::sqlca());
    dw_1->retrieve({m_filteruser});
    if (dw_1->rowCount() >= 1)
        takeLine(1);
}

void w_trans_deppay_more::takeLine(int row)
{
    // The three members describe one line and are set together; `row` must exist in the list,
    // which the callers check.
    m_rowNumber = row;
    m_roomName = dw_1->store().itemString(row, QStringLiteral("name"));
    m_historyId = dw_1->store().itemLong(row, QStringLiteral("历史编号"));
}

void w_trans_deppay_more::choose(int row, const QString &column)
{
    // An empty room name means that no line is chosen. m_historyId may keep its old value then,
    // because loadDetail() stops at the empty name before using it.
    m_roomName.clear();
    // With 5 rows, row 5 stays 5, while row 6 and a heading's row 0 both become 0.
    m_rowNumber = row >= 1 && row <= dw_1->rowCount() ? row : 0;
    if (m_rowNumber >= 1 && !column.isEmpty())
        takeLine(m_rowNumber);
}

void w_trans_deppay_more::showLine(int row, const QString &column)
{
    // Must come before the tab change: setCurrentWidget() sends currentChanged at once, and the
    // detail is loaded inside that call for whichever line is current.
    choose(row, column);
    tab_1->setCurrentWidget(tabpage_2);
    sle_1->setFocus();
}

void w_trans_deppay_more::move(int step)
{
    if (step > 0 && m_rowNumber > dw_1->rowCount() - 1)
        return;
    if (step < 0 && m_rowNumber < 2)
        return;
    takeLine(m_rowNumber + step);
    // Called directly because the tab does not change here, so no signal would load the new line.
    loadDetail();
}

void w_trans_deppay_more::clearDetail()
{
    for (nvo_color_singlelineedit *sle : {sle_1, sle_2, sle_3, sle_4, sle_5, sle_6, sle_7, sle_8, sle_9, sle_10, sle_11, sle_12})
        sle->clear();
    mle_1->clear();
}

void w_trans_deppay_more::loadDetail()
{
    using namespace guest_charges;
    if (dw_1->rowCount() < 1) {
        // With no lines there is nothing to detail, so the list comes back to the front. This does
        // not call loadDetail() again, as the tab handler reacts to tabpage_2 only.
        tab_1->setCurrentWidget(tabpage_1);
        return;
    }
    // Cleared before the read, so that a failed read or a missing line leaves blank fields and not
    // the figures of the previous stay. Text typed into sle_12 goes too.
    clearDetail();
    if (m_filteruser.isEmpty() || m_roomName.isEmpty())
        return;

    const Read<StayDetail> stay = readStay(db::sqlca(), m_filteruser, m_roomName, m_historyId);
    // No value means the read failed; `failure` then holds the reason shown below the general
    // text.
    if (!stay.value) {
        msg::messageBox(kReadFailedTitle, kReadFailed + QLatin1Char('\n') + stay.failure);
        return;
    }
    sle_1->setText(QString::number(stay.value->historyId));
    // The room name comes from the list line that was used for the search, not from the stay that
    // was read.
    sle_2->setText(m_roomName);
    sle_3->setText(QString::number(stay.value->plannedDays));
    sle_4->setText(QString::number(stay.value->discount));
    sle_5->setText(amountText(stay.value->agreedPrice));
    // Shows the day without a time; Qt turns an invalid date into an empty text, so the field is
    // then blank.
    sle_6->setText(stay.value->checkIn.toString(kDateOnly));
    sle_7->setText(stay.value->checkOut.toString(kDateOnly));
    sle_8->setText(amountText(stay.value->due));
    sle_9->setText(wholeDaysText(stay.value->daysStayed));
    sle_10->setText(stay.value->checkInClerk);
    sle_11->setText(stay.value->checkOutClerk);
    mle_1->setPlainText(stay.value->note);
    sle_12->setText(amountText(stay.value->settledCharges));
}
