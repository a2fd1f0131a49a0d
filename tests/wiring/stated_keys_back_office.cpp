/*
 * Builds the key and focus cases of the shift, night audit, credit, member, charge, settings and
 * operator windows as plain data; no window opens and no row is written until a caller runs the
 * functions a case holds. The helpers in the unnamed namespace return closures that capture their
 * arguments by value and look controls up only when they run, in the window handed to them.
 * Failure travels as a value: false from an opener, a seed or a prepare, a non-empty text from a
 * check. List rows count from 1 here and become 0-based only where a Qt model is asked. Seeds and
 * cases meet through literals such as card A001, room 101 and goods A01, so both sides must change
 * together.
 */
#include "stated_keys.h"

#include "charges/business_centre/names.h"
#include "charges/cash_point_reports/names.h"
#include "charges/items/names.h"
#include "finance/credit/names.h"
#include "finance/night_audit/names.h"
#include "finance/shift/names.h"
#include "frame_drive.h"
#include "hotel_builder.h"
#include "hotel_fixtures.h"
#include "member_fixture.h"
#include "members/meeting_rooms/names.h"
#include "members/onecard/names.h"
#include "members/vip/names.h"
#include "platform/dw_control.h"
#include "platform/money.h"
#include "platform/windows.h"
#include "printing/print_tool/names.h"
#include "settings/blacklist/names.h"
#include "settings/code_lists/names.h"
#include "settings/hotel_info/names.h"
#include "settings/operator_info/names.h"
#include "settings/operators/names.h"
#include "settings/options/names.h"
#include "settings/rooms/names.h"
#include "window_driver.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The back office's windows: shift, night audit, credit, members, settings.
namespace stated_keys {

namespace {

// Enter in the field clicks the window's default button.
Case enterClicks(const char *window, const Open &open, const char *field, const char *button)
{
    // The three-argument arg() fills all the places in one pass, so a percent sign inside a window
    // or control name is not taken for another place. With field sle_1 and button cb_1 the name
    // ends in "Enter in sle_1 presses cb_1". The case carries no seed; a window that needs rows
    // gets them through withSeed.
    return {.name = QStringLiteral("%1: Enter in %2 presses %3").arg(QLatin1String(window), QLatin1String(field), QLatin1String(button)),
            .window = name(window), .open = open, .prepare = focusOn(QString::fromLatin1(field)),
            .presses = {key(Qt::Key_Return)}, .effect = Effect::Clicks, .targets = {QString::fromLatin1(button)}};
}

// Looks a list up by its object name at any depth below the window. The result is null when no
// child has that name or the child is of another class, so callers test it before use.
dw::DataWindow *list(QWidget &window, const QString &control)
{
    return window.findChild<dw::DataWindow *>(control);
}

// The keys in the list's cell of `row` and `column`.
Prepare inCell(const QString &control, int row, const QString &column)
{
    // The arguments are captured by value because the prepare runs long after inCell has returned
    // and its references have ended.
    return [control, row, column](QWidget &window) {
        dw::DataWindow *grid = list(window, control);
        // The tests run left to right and stop at the first failure: the list, its table view, the
        // row, then the column. A row the seed did not supply therefore ends the prepare with
        // false, and no key is sent to a wrong cell.
        if (!grid || !grid->grid() || !grid->setRow(row) || !grid->setColumn(column))
            return false;
        grid->grid()->setFocus(Qt::OtherFocusReason);
        // Asks whether the focus really arrived. setFocus alone proves nothing: a widget that is
        // disabled, hidden or in a window that is not active does not get the focus at once.
        return grid->grid()->hasFocus();
    };
}

// The list's current cell is that of `row` and `column`.
Check currentCell(const QString &control, int row, const QString &column)
{
    // Meant for cases whose effect is FocusIn on the list itself: the focus being in dw_1 says
    // nothing about which cell is current, and this check adds that half.
    return [control, row, column](QWidget &window) {
        dw::DataWindow *grid = list(window, control);
        if (!grid)
            return QStringLiteral("the window has no %1").arg(control);
        // Row and column must both match. After a Tab from row 1, kcjs, the expected cell is row
        // 2, xmmc; still being in row 1 fails even if the column is right.
        if (grid->getRow() == row && grid->getColumnName() == column)
            return QString();
        // The text names the cell found, not the one expected: with row 1 and txm current it reads
        // "the cell of row 1, txm is current".
        return QStringLiteral("the cell of row %1, %2 is current").arg(grid->getRow()).arg(grid->getColumnName());
    };
}

// The drop-down's list opened over the window.
Prepare openDropDown(const QString &control)
{
    // The name is captured by value, as the closure outlives the call that made it.
    return [control](QWidget &window) {
        auto *box = window.findChild<QComboBox *>(control);
        if (!box)
            return false;
        // The box gets the focus before its list opens, since an open pop-up takes the keyboard
        // input over; once the list closes, the focus is back in a known control.
        box->setFocus(Qt::OtherFocusReason);
        box->showPopup();
        driver::settle();
        // Confirms that a pop-up is up before Esc is pressed. Without this, a list that failed to
        // open would send Esc to the window itself, and the case would test something else.
        return QApplication::activePopupWidget() != nullptr;
    };
}

// The date picker's calendar opened over the window, by a click on its arrow.
Prepare openCalendar(const QString &control)
{
    return [control](QWidget &window) {
        // The named control is a container, and the date editor is found inside it by its class
        // alone, as its first QDateTimeEdit.
        auto *picker = window.findChild<QWidget *>(control);
        auto *date = picker ? picker->findChild<QDateTimeEdit *>() : nullptr;
        // An editor without calendarPopup has spin buttons in place of the arrow, so a click at
        // its right edge would step the date and open nothing; the prepare gives up before that.
        if (!date || !date->calendarPopup())
            return false;
        date->setFocus(Qt::OtherFocusReason);
        // The arrow is taken to lie at the right edge, half way down. An editor 120 wide and 24
        // high is clicked at (116, 12).
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
        driver::settle();
        return QApplication::activePopupWidget() != nullptr;
    };
}

// Completes the StaysOpen cases where Esc meets an open calendar or drop-down: the effect watches
// the window, and this check watches the pop-up. The window argument goes unused because Qt keeps
// the active pop-up for the whole application, not for one window.
QString noPopUpShown(QWidget &)
{
    return QApplication::activePopupWidget() ? QStringLiteral("the pop-up is still open") : QString();
}

// A click on the list's row whose `column` holds `value`, as the operator does it.
bool clickRow(QWidget &window, const QString &control, const QString &column, const QString &value)
{
    // `column` and `value` only find the row; the click itself lands in a fixed column of the
    // view.
    dw::DataWindow *grid = list(window, control);
    if (!grid || !grid->grid())
        return false;
    // The row found counts from 1, and a result below 1 is treated as no match.
    const int row = grid->store().find(dw::where(column, dw::Op::Eq, value));
    QTableView *view = grid->grid();
    // The model counts from 0, so store row 3 is asked for as model row 2. Column 1 is the second
    // model column. With no match the rectangle is left empty, so the model is never asked for row
    // -1.
    const QRect cell = row < 1 ? QRect() : view->visualRect(view->model()->index(row - 1, 1));
    // Covers two cases at once: no row held the value, or the cell has no rectangle in the view,
    // as with a hidden column.
    if (!cell.isValid())
        return false;
    // Item views take their mouse events in the viewport, and visualRect gives viewport
    // coordinates, so the click goes there and not to the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    driver::settle();
    // True says that the click was sent to the cell, not that the list accepted the row as
    // current.
    return true;
}

// 夜审, and a right-click on the check-in line of room 101.
Open fromAuditCheckIn()
{
    // The script argument stays unnamed because this path answers no response window: the menu
    // opens a work window, which is then found by name.
    return [](ResponseScript &) {
        if (!frame_drive::chooseMenuItem(QStringLiteral("m_夜审")))
            return false;
        driver::settle();
        // Looked up only after the menu item has been chosen and the events have settled, because
        // the audit window does not have to exist before that.
        QWidget *audit = windows::find(name(names::w_ys));
        dw::DataWindow *checkIns = audit ? list(*audit, QStringLiteral("dw_1")) : nullptr;
        // A missing window or list becomes row 0, the same as no line for room 101, so a single
        // test below covers all three.
        const int row = checkIns ? checkIns->store().find(dw::where(QStringLiteral("房间名称"), dw::Op::Eq, QStringLiteral("101"))) : 0;
        // The row is tested first on purpose: a null `checkIns` always gives row 0, so the second
        // half is reached only with a valid pointer.
        if (row < 1 || !checkIns->grid())
            return false;
        QTableView *view = checkIns->grid();
        // The header is asked which column lies 5 pixels from its left edge, so the click falls in
        // the first column on show, even where leading columns are hidden or columns have been
        // moved. A fixed column number could name a cell without a rectangle.
        const QRect cell = view->visualRect(view->model()->index(row - 1, view->horizontalHeader()->logicalIndexAt(5)));
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, cell.center());
        driver::settle();
        return true;
    };
}

// A guest checked in this morning, whom the night audit lists.
bool checkedInToday(Transaction &t)
{
    // One moment serves as both the registration and the check-in time, so the guest and the stay
    // agree on the day.
    const QDateTime morning(QDate(2009, 6, 20), QTime(8, 30));
    fixtures::Hotel h(t);
    // The guest goes in before the stay that names him. Room 101 is the room whose line
    // fromAuditCheckIn looks for; another number here would make that opener return false.
    h.guest(QStringLiteral("李四"), {.registered = morning})
        .stay(QStringLiteral("李四"), QStringLiteral("101"), {.checkIn = morning, .days = 1});
    return h.ok();
}

// 一卡通管理, a click on the card's row when one is given, then its button `button`.
Open fromCardManager(const QString &button, const QString &card = {})
{
    // `button` and `card` are copied into the opener, while `clicked` belongs to one run of it, so
    // a shared opener such as topUp starts afresh in each case.
    return [button, card](ResponseScript &responses) {
        bool clicked = false;
        // The answer is registered before the menu item is chosen, because `clicked` is read as
        // soon as chooseMenuItem returns; the manager has to be answered within that call.
        responses.on(name(names::w_yktgl), [&](ResponseWindow &manager) {
            // An empty card skips the row click altogether. A card that is not in the list leaves
            // `clicked` false, so the opener fails without pressing the button on a wrong row.
            if (!card.isEmpty() && !clickRow(manager, QStringLiteral("dw_1"), QStringLiteral("hybh"), card))
                return;
            clicked = driver::click(manager, button);
        });
        // The order of the two operands matters: chooseMenuItem runs the handler that sets
        // `clicked`, so testing `clicked` first would read its starting value and stop there.
        return frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")) && clicked;
    };
}

// 一卡通管理, 打印, then 打印设置 of the print tool.
Open fromPrintTool()
{
    return [](ResponseScript &responses) {
        bool clicked = false;
        // Both clicks are made from inside the manager's answer, while the manager is still open:
        // cb_9 there brings up the print tool, and cb_7 of the tool is the step that leads to the
        // settings.
        responses.on(name(names::w_yktgl), [&](ResponseWindow &manager) {
            if (!driver::click(manager, QStringLiteral("cb_9")))
                return;
            // The tool is looked up through the window registry because it is a window of its own,
            // not a child of the manager. If it did not open, the pointer is null and `clicked`
            // stays false.
            QWidget *tool = windows::find(name(names::w_printtool));
            clicked = tool && driver::click(*tool, QStringLiteral("cb_7"));
        });
        return frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")) && clicked;
    };
}

// 一卡通管理, 发卡, and the focus put in 商品 (sle_sb) of the issue form, which opens the picker.
Open fromIssueFormGoods()
{
    return [](ResponseScript &responses) {
        bool reached = false;
        responses.on(name(names::w_yktgl), [&](ResponseWindow &manager) {
            // The form's answer is registered inside the manager's answer and ahead of the click
            // on cb_1, so it is in place when that click opens the form.
            responses.on(name(names::w_zjhy), [&](ResponseWindow &form) {
                // The form is made visible before it is driven, since a hidden control cannot take
                // the focus, and it is the focus entering sle_sb that opens the picker.
                form.show();
                auto *kind = form.findChild<QComboBox *>(QStringLiteral("ddlb_1"));
                auto *goods = form.findChild<QWidget *>(QStringLiteral("sle_sb"));
                // The card kind 计次卡 is chosen before the goods field is touched. A missing control
                // or a kind that cannot be chosen returns early with `reached` still false.
                if (!kind || !goods || !driver::choose(kind, QStringLiteral("计次卡")))
                    return;
                QTest::mouseClick(goods, Qt::LeftButton);
                driver::settle();
                // Set only after the click and the settling have returned, so it reports that the
                // whole path was walked, not just that the form appeared.
                reached = true;
            });
            // The result of this click is not looked at: `reached` stays false unless the form's
            // answer ran to its end, and that decides the outcome below.
            driver::click(manager, QStringLiteral("cb_1"));
        });
        return frame_drive::chooseMenuItem(QStringLiteral("m_一卡通管理")) && reached;
    };
}

// For cases made by enterClicks, which has no seed parameter; escapeClicks and opensFocused take
// theirs directly. The case comes in by value, so the copy is changed and handed back, and a seed
// it already had is replaced.
Case withSeed(Case c, const Seed &seed)
{
    c.seed = seed;
    return c;
}

// A stored-value card of 张三's.
bool storedValueCard(Transaction &t)
{
    // A001 is the number topUp clicks in the card list, so the two literals must stay equal. The
    // print settings cases use this seed as well, as they too go through the card manager.
    fixtures::Members members(t);
    members.card(QStringLiteral("A001"), {.holder = QStringLiteral("张三"), .balance = Money::fromYuan(50)});
    return members.ok();
}

// One goods in the catalogue.
bool oneGoods(Transaction &t)
{
    // Two items go in, 毛巾 and 牙刷: the case that tabs from the stock flag of row 1 to the name in
    // row 2 needs a second row to land on. The && leaves the second insert out when the first
    // fails.
    return t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, xmlb, txm) VALUES ('毛巾', 'mj', '客耗', '1001')"))
           && t.execute(QStringLiteral("INSERT INTO u_xfxmb (xmmc, jc, xmlb, txm) VALUES ('牙刷', 'ys', '客耗', '1002')"));
}

// A second front-desk terminal.
bool secondTerminal(Transaction &t)
{
    // Gives the terminal list the row that the Tab case expects to reach: it starts in zc of row 1
    // and must end in zdh of row 2.
    return t.execute(QStringLiteral("INSERT INTO u_zdszb (zdh, zc) VALUES ('总台2', '否')"));
}

// The key as a keyboard sends it: `key` with the platform's own code of the key pressed (Shift+8
// arrives as "*"); the keys to the control with the focus.
Prepare pressedOnTheKeyboard(int keyCode, Qt::KeyboardModifiers modifiers, quint32 nativeCode, const QString &text)
{
    // This is a prepare and not a Press because a Press holds only a key, modifiers and a control
    // name, with no place for a native code. The case using it therefore lists no presses, and its
    // keys have already been sent when the effect is judged.
    return [=](QWidget &window) {
        QWidget *to = QApplication::focusWidget();
        // With no focus at all, or with the focus in another window, the event goes to the window
        // itself, so the key still reaches the window under test.
        if (!to || !window.isAncestorOf(to))
            to = &window;
#if defined(Q_OS_WIN)
        // A key event has separate places for the scan code and the virtual key. On Windows the
        // code given is the virtual key, elsewhere the scan code, and the unused place is 0. The
        // caller chooses its number under the same condition, so the two #if blocks must be
        // changed together.
        const quint32 scanCode = 0, virtualKey = nativeCode;
#else
        const quint32 scanCode = nativeCode, virtualKey = 0;
#endif
        // The events are built by hand because QTest's key functions have no parameter for native
        // codes. The key and the text say "*" while the native code says which key was struck, and
        // that difference is what the case is about.
        QKeyEvent press(QEvent::KeyPress, keyCode, modifiers, scanCode, virtualKey, 0, text);
        QKeyEvent release(QEvent::KeyRelease, keyCode, modifiers, scanCode, virtualKey, 0, text);
        // sendEvent delivers at once and does not take ownership, so events on the stack are
        // enough; the press has been handled in full before the release goes out.
        QApplication::sendEvent(to, &press);
        QApplication::sendEvent(to, &release);
        driver::settle();
        return true;
    };
}

// The display of the calculator shows `text`.
Check displays(const QString &text)
{
    return [text](QWidget &window) {
        auto *display = window.findChild<QLineEdit *>(QStringLiteral("sle_1"));
        if (!display)
            return QStringLiteral("the window has no sle_1");
        // The comparison is exact, so "08" or "8." would fail where "8" is expected. The text
        // shown is put into the message, which tells a key that was ignored from one read as
        // something else.
        return display->text() == text ? QString() : QStringLiteral("the display shows %1").arg(display->text());
    };
}

// The page of the tab control shown.
Prepare onPage(int index)
{
    // The index counts from 0, so onPage(1) shows the page the case names call page 2.
    return [index](QWidget &window) {
        auto *pages = window.findChild<QTabWidget *>(QStringLiteral("tab_1"));
        if (!pages)
            return false;
        pages->setCurrentIndex(index);
        driver::settle();
        // QTabWidget ignores an index it has no page for and stays where it was; reading the index
        // back turns that into false.
        return pages->currentIndex() == index;
    };
}

} // namespace

// The order of the cases carries no meaning, as each holds its own opener, seed and prepare. The
// TabOrder cases list no presses: their targets state the whole walk, beginning with the control
// the first Tab leaves.
QList<Case> backOfficeCases()
{
    // The shift window is a response window and has to stay open behind the detail window, hence
    // fromMenuDialogButton here, where the SQL console below uses fromMenuButton from a work
    // window.
    const Open shiftDetail = fromMenuDialogButton(QStringLiteral("m_员工交班"), name(names::w_operation_turn),
                                                  QStringLiteral("cb_4"));
    const Open console = fromMenuButton(QStringLiteral("m_夜审"), name(names::w_ys), QStringLiteral("cb_5"));
    const Open vipProfiles = fromMenu(QStringLiteral("m_vip客户资料管理"));
    const Open cardManager = fromMenu(QStringLiteral("m_一卡通管理"));
    // Clicks the row of card A001 before pressing cb_4, so each case opened this way must carry
    // the storedValueCard seed; without the card the opener returns false.
    const Open topUp = fromCardManager(QStringLiteral("cb_4"), QStringLiteral("A001"));
    // Each case with this opener also carries storedValueCard, so the card manager has a card in
    // its list when printing is chosen.
    const Open printDialog = fromPrintTool();
    const Open items = fromMenu(QStringLiteral("m_消费项目设置"));
    const Open itemEntry = fromMenuButton(QStringLiteral("m_消费项目设置"), name(names::w_xfxmsz), QStringLiteral("cb_1"));
    const Open roomSetUp = fromMenu(QStringLiteral("m_添加客房"));
    const Open operatorInfo = fromMenu(QStringLiteral("m_操作员管理0"));
    const Open calculator = fromMenu(QStringLiteral("m_计算器"));
    const Open password = fromMenu(QStringLiteral("m_修改密码"));
    // Designated initialisers must follow the order in which Case declares its fields, so `.seed`
    // comes before `.check` and both come after `.targets`. A field left out keeps its default: an
    // empty function for the seed, prepare and check, and StaysOpen for the effect.
    return {
        // --- shift ---------------------------------------------------------------------------
        // 收支帐录入: the first keys go to the item.
        opensFocused(names::w_szlr, fromMenu(QStringLiteral("m_收支帐录入")), "sle_xm"),
        // A date picker's calendar open over the window: Esc closes only the calendar.
        {.name = "w_szlr: Esc with the calendar open closes only the calendar", .window = name(names::w_szlr),
         .open = fromMenu(QStringLiteral("m_收支帐录入")), .prepare = openCalendar(QStringLiteral("uo_1")),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen, .check = noPopUpShown},
        // 员工交班: 取消 is the cancel button; the window opens in the operator list.
        escapeClicks(names::w_operation_turn, fromMenu(QStringLiteral("m_员工交班")), "cb_2"),
        opensFocused(names::w_operation_turn, fromMenu(QStringLiteral("m_员工交班")), "ddlb_1"),
        // 打印交班明细 closes only through its exit button or the control menu.
        {.name = "w_printmx: Esc leaves it open", .window = name(names::w_printmx), .open = shiftDetail,
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen},
        {.name = "w_printmx: its exit button closes it", .window = name(names::w_printmx), .open = shiftDetail,
         .presses = {clickOn(QStringLiteral("uo_2"))}, .effect = Effect::Closes},
        // The money windows: 取消 is the cancel button; each opens in its first field.
        escapeClicks(names::w_money_tkk, fromMenu(QStringLiteral("m_前台投款")), "cb_2"),
        opensFocused(names::w_money_tkk, fromMenu(QStringLiteral("m_前台投款")), "em_1"),
        escapeClicks(names::w_money_up, fromMenu(QStringLiteral("m_上缴营业款")), "cb_2"),
        opensFocused(names::w_money_up, fromMenu(QStringLiteral("m_上缴营业款")), "ddlb_1"),
        escapeClicks(names::w_money_down, fromMenu(QStringLiteral("m_下放营业款")), "cb_2"),

        // --- night audit -----------------------------------------------------------------------
        // 执行SQL: neither button is the default or the cancel button; Tab leaves the statement.
        {.name = "w_zysql: Esc leaves the console open", .window = name(names::w_zysql), .open = console,
         .prepare = typeInto(QStringLiteral("mle_1"), QStringLiteral("select 1")), .presses = {key(Qt::Key_Escape)},
         .effect = Effect::StaysOpen},
        {.name = "w_zysql: Enter in the statement starts a new line", .window = name(names::w_zysql), .open = console,
         .prepare = typeInto(QStringLiteral("mle_1"), QStringLiteral("select 1")), .presses = {key(Qt::Key_Return)},
         .effect = Effect::StaysOpen, .check = [](QWidget &window) {
             auto *statement = window.findChild<QPlainTextEdit *>(QStringLiteral("mle_1"));
             // StaysOpen alone would also hold if Enter were swallowed. The text must be exactly
             // the typed line and one line break: "select 1" becomes "select 1" followed by an
             // empty second line. A missing control fails with the same message.
             return statement && statement->toPlainText() == QStringLiteral("select 1\n")
                        ? QString()
                        : QStringLiteral("the statement is not the typed line and a new one");
         }},
        {.name = "w_zysql: Tab goes from the statement to the presets, 执行 and 退出", .window = name(names::w_zysql),
         .open = console, .effect = Effect::TabOrder,
         .targets = {QStringLiteral("mle_1"), QStringLiteral("ddlb_1"), QStringLiteral("cb_1"), QStringLiteral("cb_2")}},
        {.name = "w_zysql: Enter in the presets fills the statement and keeps the focus there",
         .window = name(names::w_zysql), .open = console, .prepare = focusOn(QStringLiteral("ddlb_1")),
         .presses = {key(Qt::Key_Return)}, .effect = Effect::FocusIn, .targets = {QStringLiteral("ddlb_1")},
         .check = [](QWidget &window) {
             auto *statement = window.findChild<QPlainTextEdit *>(QStringLiteral("mle_1"));
             // Only the beginning of the statement is compared, so the rest of the preset is free
             // to differ. FocusIn shows that the focus did not leave the drop-down; this shows
             // that Enter did something there.
             return statement && statement->toPlainText().startsWith(QStringLiteral("update u_zbyb set jyf=***"))
                        ? QString()
                        : QStringLiteral("the statement holds no preset");
         }},

        // 修改预付款和预定价格: 确定 is the default button, 取消 the cancel button, the amount first.
        withSeed(enterClicks(names::w_ys2, fromAuditCheckIn(), "em_1", "cb_1"), checkedInToday),
        escapeClicks(names::w_ys2, fromAuditCheckIn(), "cb_2", checkedInToday),
        opensFocused(names::w_ys2, fromAuditCheckIn(), "em_1", checkedInToday),

        // --- credit -----------------------------------------------------------------------------
        // 签单结款: 关闭 is the cancel button; so is 退出 of the salesman's commission.
        escapeClicks(names::w_trans_deppay, fromMenu(QStringLiteral("m_签单结款")), "cb_4"),
        escapeClicks(names::w_ywytc, fromMenuButton(QStringLiteral("m_业务员管理"), name(names::w_ywy), QStringLiteral("cb_6")),
                     "cb_2"),

        // --- VIP customers ----------------------------------------------------------------------
        // The guest pick list: Esc hides only the list and what was typed stays; 新增 puts the
        // focus in the member card field.
        {.name = "w_vipkh: Esc with the guest list shown hides only the list", .window = name(names::w_vipkh),
         .open = vipProfiles,
         .prepare = all({[](QWidget &window) { return driver::click(window, QStringLiteral("cb_2")); },
                         typeInto(QStringLiteral("sle_khmc"), QStringLiteral("zhang"))}),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::Hides, .targets = {QStringLiteral("tab_1")},
         .check = [](QWidget &window) {
             // The Hides effect covers the pop-up and the window, but not the field. An Esc that
             // also cleared the name would pass without this comparison.
             auto *typed = window.findChild<QLineEdit *>(QStringLiteral("sle_khmc"));
             return typed && typed->text() == QStringLiteral("zhang") ? QString() : QStringLiteral("the typed name is gone");
         }},
        {.name = "w_vipkh: Esc after a click on a listed guest hides only the list", .window = name(names::w_vipkh),
         .open = vipProfiles,
         .prepare = all({[](QWidget &window) { return driver::click(window, QStringLiteral("cb_2")); },
                         typeInto(QStringLiteral("sle_khmc"), QStringLiteral("zh")),
                         [](QWidget &window) { return clickRow(window, QStringLiteral("dw_3"), QStringLiteral("姓名"), QStringLiteral("zhang")); }}),
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::Hides, .targets = {QStringLiteral("tab_1")},
         .seed = [](Transaction &t) { return fixtures::Hotel(t).guest(QStringLiteral("zhang"), {.left = 1}).ok(); }},
        // A drop-down's list open over the window: Esc closes only the list.
        {.name = "w_vipkh: Esc with a drop-down open closes only the drop-down", .window = name(names::w_vipkh),
         .open = vipProfiles, .prepare = openDropDown(QStringLiteral("ddlb_xb")), .presses = {key(Qt::Key_Escape)},
         .effect = Effect::StaysOpen, .check = noPopUpShown},
        {.name = "w_vipkh: Esc with the list hidden presses 退出", .window = name(names::w_vipkh), .open = vipProfiles,
         .prepare = focusOn(QStringLiteral("sle_jg")), .presses = {key(Qt::Key_Escape)}, .effect = Effect::Clicks,
         .targets = {QStringLiteral("cb_4")}},
        {.name = "w_vipkh: 新增 puts the focus in the member card", .window = name(names::w_vipkh), .open = vipProfiles,
         .presses = {clickOn(QStringLiteral("cb_2"))}, .effect = Effect::FocusIn, .targets = {QStringLiteral("sle_hykh")}},
        {.name = "w_vipkh: Enter in the VIP number moves to the name", .window = name(names::w_vipkh), .open = vipProfiles,
         .prepare = focusOn(QStringLiteral("sle_bh")), .presses = {key(Qt::Key_Return)}, .effect = Effect::FocusIn,
         .targets = {QStringLiteral("sle_khmc")}},
        // The number 新增 proposes is selected as the field is entered, so what is typed replaces it.
        {.name = "w_vipkh: the proposed VIP number clicked is selected", .window = name(names::w_vipkh),
         .open = vipProfiles, .prepare = [](QWidget &window) { return driver::click(window, QStringLiteral("cb_2")); },
         .presses = {clickOn(QStringLiteral("sle_bh"))}, .effect = Effect::SelectsAll, .targets = {QStringLiteral("sle_bh")}},
        {.name = "w_vipkh: Shift+Tab from the name selects the proposed VIP number", .window = name(names::w_vipkh),
         .open = vipProfiles,
         .prepare = all({[](QWidget &window) { return driver::click(window, QStringLiteral("cb_2")); },
                         focusOn(QStringLiteral("sle_khmc"))}),
         .presses = {key(Qt::Key_Backtab, Qt::ShiftModifier)}, .effect = Effect::SelectsAll,
         .targets = {QStringLiteral("sle_bh")}},

        // --- one-card accounts ------------------------------------------------------------------
        // 一卡通管理: the list has no tab position.
        {.name = "w_yktgl: Tab passes the list by", .window = name(names::w_yktgl), .open = cardManager,
         .effect = Effect::TabOrder,
         .targets = {QStringLiteral("cb_9"), QStringLiteral("cb_10"), QStringLiteral("cb_1")}},
        // 发卡 opens with the focus in the card number.
        opensFocused(names::w_zjhy, fromCardManager(QStringLiteral("cb_1")), "sle_1"),
        // The goods picker chooses by a double-click only.
        {.name = "w_xzsb: Enter on the clicked row chooses nothing", .window = name(names::w_xzsb),
         .open = fromIssueFormGoods(),
         .prepare = [](QWidget &window) { return clickRow(window, QStringLiteral("dw_1"), QStringLiteral("xmbm"), QStringLiteral("A01")); },
         .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen,
         .seed = [](Transaction &t) {
             // A01 is the value the prepare looks for in xmbm of the picker's list. Without this
             // row the click finds nothing, and the prepare returns false before Enter is pressed.
             return t.execute(QStringLiteral("INSERT INTO xy_splb_spxmsz (xmbm, sfjs, xmlb, xmmc, xmjp, ysdj, sfgy) "
                                             "VALUES ('A01', 9.5, '饮料', '可乐', 'KL', 12.5, '是')"));
         }},
        // 会员充值: Enter in the amount goes to 确定 and posts nothing; the credited value is a tab stop.
        {.name = "w_hygl_hycz: Enter in the amount moves to 确定", .window = name(names::w_hygl_hycz), .open = topUp,
         .prepare = typeInto(QStringLiteral("em_1"), QStringLiteral("100")), .presses = {key(Qt::Key_Return)},
         .effect = Effect::FocusIn, .targets = {QStringLiteral("cb_8")}, .seed = storedValueCard},
        {.name = "w_hygl_hycz: Tab goes amount, credited value, 确定, 取消", .window = name(names::w_hygl_hycz),
         .open = topUp, .effect = Effect::TabOrder,
         .targets = {QStringLiteral("em_1"), QStringLiteral("em_2"), QStringLiteral("cb_8"), QStringLiteral("cb_9")},
         .seed = storedValueCard},

        // --- print tool -------------------------------------------------------------------------
        // 打印设置: 确定 is the default button, no button answers Esc, the check boxes take no Tab.
        withSeed(enterClicks(names::w_printdialog, printDialog, "em_copies", "cb_ok"), storedValueCard),
        {.name = "w_printdialog: Esc presses no button", .window = name(names::w_printdialog), .open = printDialog,
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::StaysOpen, .seed = storedValueCard},
        {.name = "w_printdialog: 页码 clicked puts the focus in the page range", .window = name(names::w_printdialog),
         .open = printDialog, .presses = {clickOn(QStringLiteral("rb_pages"))}, .effect = Effect::FocusIn,
         .targets = {QStringLiteral("sle_pagerange")}, .seed = storedValueCard},
        {.name = "w_printdialog: Tab passes the check boxes by", .window = name(names::w_printdialog),
         .open = printDialog, .effect = Effect::TabOrder,
         .targets = {QStringLiteral("cb_psetup"), QStringLiteral("ddlb_ranginclude"), QStringLiteral("cb_ok")},
         .seed = storedValueCard},

        // --- meeting rooms, business centre, cash points ---------------------------------------------
        // 收费管理: keys in the room number do nothing, Enter included.
        {.name = "w_swsf: Enter in the room number does nothing", .window = name(names::w_swsf),
         .open = fromMenu(QStringLiteral("m_收费管理")), .prepare = typeInto(QStringLiteral("sle_bh"), QStringLiteral("102")),
         .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen},
        // 新增: the new line's item takes the keys.
        {.name = "w_swsf: 新增 puts the focus in the new line's item", .window = name(names::w_swsf),
         .open = fromMenu(QStringLiteral("m_收费管理")), .presses = {clickOn(QStringLiteral("uo_1"))},
         .effect = Effect::FocusIn, .targets = {QStringLiteral("dw_1")},
         .check = currentCell(QStringLiteral("dw_1"), 1, QStringLiteral("xm"))},
        // The cash-point takings close only by the control menu: Esc does nothing.
        {.name = "w_sytj: Esc leaves it open", .window = name(names::w_sytj),
         .open = fromMenu(QStringLiteral("m_pos收银点营业收入统计")), .presses = {key(Qt::Key_Escape)},
         .effect = Effect::StaysOpen},

        // --- charge items -----------------------------------------------------------------------
        // 商品项目设置: Tab stops only on the cells the list edits (not 项目类别, not 助记符).
        {.name = "w_xfxmsz: Tab goes from the item name to the bar code", .window = name(names::w_xfxmsz),
         .open = items, .prepare = inCell(QStringLiteral("dw_1"), 1, QStringLiteral("xmmc")),
         .presses = {key(Qt::Key_Tab)}, .effect = Effect::FocusIn, .targets = {QStringLiteral("dw_1")}, .seed = oneGoods,
         .check = currentCell(QStringLiteral("dw_1"), 1, QStringLiteral("txm"))},
        {.name = "w_xfxmsz: Tab from the stock flag goes to the next item's name", .window = name(names::w_xfxmsz),
         .open = items, .prepare = inCell(QStringLiteral("dw_1"), 1, QStringLiteral("kcjs")),
         .presses = {key(Qt::Key_Tab)}, .effect = Effect::FocusIn, .targets = {QStringLiteral("dw_1")}, .seed = oneGoods,
         .check = currentCell(QStringLiteral("dw_1"), 2, QStringLiteral("xmmc"))},
        // The entry form: Enter saves, Esc cancels, the name has the focus.
        enterClicks(names::w_xfxmlr, itemEntry, "sle_spmc", "cb_3"),
        escapeClicks(names::w_xfxmlr, itemEntry, "cb_4"),
        opensFocused(names::w_xfxmlr, itemEntry, "sle_spmc"),

        // --- options, hotel, blacklist -----------------------------------------------------------
        escapeClicks(names::w_option, fromMenu(QStringLiteral("m_系统选项")), "cb_3"),
        // 系统选项: the times select their whole text as they take the focus; em_5 and em_6 keep
        // the cursor, by a click and by Tab.
        {.name = "w_option: em_1 clicked selects its time", .window = name(names::w_option),
         .open = fromMenu(QStringLiteral("m_系统选项")), .presses = {clickOn(QStringLiteral("em_1"))},
         .effect = Effect::SelectsAll, .targets = {QStringLiteral("em_1")}},
        {.name = "w_option: em_5 clicked selects nothing", .window = name(names::w_option),
         .open = fromMenu(QStringLiteral("m_系统选项")), .prepare = ticked(QStringLiteral("cbx_11")),
         .presses = {clickOn(QStringLiteral("em_5"))}, .effect = Effect::SelectsNothing,
         .targets = {QStringLiteral("em_5")}},
        {.name = "w_option: Tab into em_5 selects nothing", .window = name(names::w_option),
         .open = fromMenu(QStringLiteral("m_系统选项")),
         .prepare = all({ticked(QStringLiteral("cbx_11")), focusOn(QStringLiteral("cbx_11"))}),
         .presses = {key(Qt::Key_Tab)}, .effect = Effect::SelectsNothing, .targets = {QStringLiteral("em_5")}},
        {.name = "w_option: Tab into em_6 selects nothing", .window = name(names::w_option),
         .open = fromMenu(QStringLiteral("m_系统选项")), .prepare = focusOn(QStringLiteral("rb_78")),
         .presses = {key(Qt::Key_Tab)}, .effect = Effect::SelectsNothing, .targets = {QStringLiteral("em_6")},
         .seed = [](Transaction &t) {
             // A QDateTime needs a day as well as a time, so the half past seven of setting 6 is
             // stored with 1900-01-01.
             return fixtures::Hotel(t).setting(6, {.time = QDateTime(QDate(1900, 1, 1), QTime(7, 30))}).ok();
         }},
        enterClicks(names::w_hotel_info, fromMenu(QStringLiteral("m_酒店设置")), "sle_1", "cb_1"),
        escapeClicks(names::w_hotel_info, fromMenu(QStringLiteral("m_酒店设置")), "cb_2"),
        escapeClicks(names::w_blacklist, fromMenu(QStringLiteral("m_黑名单管理")), "cb_4"),

        // --- code lists ---------------------------------------------------------------------------
        // 新增 chooses no column and leaves the focus where it was.
        {.name = "w_xzdmsz: 新增 leaves the focus where it was", .window = name(names::w_xzdmsz),
         .open = fromMenu(QStringLiteral("m_行政代码设置")), .prepare = focusOn(QStringLiteral("cb_1")),
         .presses = {clickOn(QStringLiteral("cb_1"))}, .effect = Effect::FocusIn, .targets = {QStringLiteral("cb_1")},
         .check = [](QWidget &window) {
             dw::DataWindow *rows = list(window, QStringLiteral("dw_1"));
             // Rows count from 1, so the current row equals the row count exactly when the last
             // line is current: with three lines and one added, 4 must equal 4. The test for more
             // than 0 is needed because an empty list with no current row would otherwise compare
             // 0 with 0 and pass.
             return rows && rows->rowCount() > 0 && rows->getRow() == rows->rowCount() ? QString()
                                                                                     : QStringLiteral("the new line is not current");
         }},
        {.name = "w_gbsz: 新增 leaves the focus where it was", .window = name(names::w_gbsz),
         .open = fromMenu(QStringLiteral("m_国籍设置")), .prepare = focusOn(QStringLiteral("ddlb_1")),
         .presses = {clickOn(QStringLiteral("cb_1"))}, .effect = Effect::FocusIn, .targets = {QStringLiteral("ddlb_1")}},
        {.name = "w_ztsz: 新增 leaves the focus where it was", .window = name(names::w_ztsz),
         .open = fromMenu(QStringLiteral("m_总台终端设置")), .prepare = focusOn(QStringLiteral("cb_1")),
         .presses = {clickOn(QStringLiteral("cb_1"))}, .effect = Effect::FocusIn, .targets = {QStringLiteral("cb_1")}},
        // 总台终端设置: the operator on duty is no tab stop.
        {.name = "w_ztsz: Tab from 是否注册 goes to the next terminal's name", .window = name(names::w_ztsz),
         .open = fromMenu(QStringLiteral("m_总台终端设置")), .prepare = inCell(QStringLiteral("dw_1"), 1, QStringLiteral("zc")),
         .presses = {key(Qt::Key_Tab)}, .effect = Effect::FocusIn, .targets = {QStringLiteral("dw_1")},
         .seed = secondTerminal, .check = currentCell(QStringLiteral("dw_1"), 2, QStringLiteral("zdh"))},

        // --- rooms --------------------------------------------------------------------------------
        // 添加客房: no button is the default, 返回 is the cancel button; page 2 tabs name, list, prices.
        {.name = "w_room_add: Enter presses no button", .window = name(names::w_room_add), .open = roomSetUp,
         .prepare = typeInto(QStringLiteral("sle_1"), QStringLiteral("103")), .presses = {key(Qt::Key_Return)},
         .effect = Effect::StaysOpen},
        escapeClicks(names::w_room_add, roomSetUp, "cb_2"),
        {.name = "w_room_add: page 2 tabs from the name to the list, then the prices", .window = name(names::w_room_add),
         .open = roomSetUp, .prepare = onPage(1), .effect = Effect::TabOrder,
         .targets = {QStringLiteral("sle_2"), QStringLiteral("lb_1"), QStringLiteral("em_3"), QStringLiteral("em_4")}},
        // The list takes no price: a second Tab reaches the first price, which takes the digits, and
        // the typed name stays.
        {.name = "w_room_add: name, Tab, Tab, then the first price takes what is typed", .window = name(names::w_room_add),
         .open = roomSetUp,
         .prepare = all({onPage(1), focusOn(QStringLiteral("sle_2")),
                         [](QWidget &) {
                             // Selects what the name field already holds, so the typing in the
                             // next step replaces it. Without this, "Suite" would be mixed with
                             // the old text and the check on the name would fail. The step before
                             // has put the focus in sle_2, and `all` runs its steps in turn, so
                             // the focused widget is that field.
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                             return true;
                         },
                         typeInto(QStringLiteral("sle_2"), QStringLiteral("Suite"))}),
         .presses = {key(Qt::Key_Tab), key(Qt::Key_Tab), key(Qt::Key_3), key(Qt::Key_0), key(Qt::Key_0)},
         .effect = Effect::FocusIn, .targets = {QStringLiteral("em_3")},
         .check = [](QWidget &window) {
             // Inside this check `name` is the line edit and hides the function of the same name.
             auto *name = window.findChild<QLineEdit *>(QStringLiteral("sle_2"));
             auto *price = window.findChild<QAbstractSpinBox *>(QStringLiteral("em_3"));
             // The name is looked at first: digits that went astray into sle_2 would show here, as
             // "Suite300" for instance, and the message then points to the name and not to the
             // price.
             if (!name || name->text() != QStringLiteral("Suite"))
                 return QStringLiteral("the name shows \"%1\"").arg(name ? name->text() : QString());
             // Takes out the thousands separators and the outer blanks before the text is read as
             // money, so "1,300.00" would become "1300.00". A missing price field gives an empty
             // text, which the message then shows.
             const QString shown = price ? price->text().remove(QLatin1Char(',')).trimmed() : QString();
             // Compared as amounts and not as text, so the number of decimals the field shows does
             // not matter: the keys 3, 0, 0 may appear as "300" or "300.00".
             return Money::parseOrZero(shown) == Money::fromYuan(300) ? QString()
                                                                     : QStringLiteral("the price shows \"%1\"").arg(shown);
         }},
        enterClicks(names::w_room_del, fromMenu(QStringLiteral("m_删除客房")), "dw_1", "cb_1"),
        escapeClicks(names::w_room_del, fromMenu(QStringLiteral("m_删除客房")), "cb_2"),
        {.name = "w_room_chg: Enter presses no button", .window = name(names::w_room_chg),
         .open = fromMenu(QStringLiteral("m_整理客房")), .prepare = focusOn(QStringLiteral("sle_1")),
         .presses = {key(Qt::Key_Return)}, .effect = Effect::StaysOpen},
        escapeClicks(names::w_room_chg, fromMenu(QStringLiteral("m_整理客房")), "cb_2"),

        // --- operators ------------------------------------------------------------------------------
        enterClicks(names::w_manager_add, fromMenu(QStringLiteral("m_添加操作员")), "sle_1", "cb_1"),
        escapeClicks(names::w_manager_add, fromMenu(QStringLiteral("m_添加操作员")), "cb_2"),
        opensFocused(names::w_manager_add, fromMenu(QStringLiteral("m_添加操作员")), "sle_1"),
        enterClicks(names::w_manager_del, fromMenu(QStringLiteral("m_删除操作员")), "lv_1", "cb_1"),
        escapeClicks(names::w_manager_del, fromMenu(QStringLiteral("m_删除操作员")), "cb_2"),
        // 操作员管理: 关闭 is the cancel button; Tab visits the fields and 照片, not the list.
        escapeClicks(names::w_manager_info, operatorInfo, "cb_5"),
        {.name = "w_manager_info: Tab visits the fields and 照片 only", .window = name(names::w_manager_info),
         .open = operatorInfo,
         .prepare = [](QWidget &window) {
             // The seeded operator's row is clicked before the walk starts. The targets end with
             // sle_1 again, so the case covers the full circle: six Tabs from sle_1 must lead back
             // to it, and a list that took the focus would appear as an extra stop and break the
             // sequence.
             return clickRow(window, QStringLiteral("dw_1"), QStringLiteral("name"), fixtures::kSeededOperator);
         },
         .effect = Effect::TabOrder,
         .targets = {QStringLiteral("sle_1"), QStringLiteral("em_3"), QStringLiteral("em_2"), QStringLiteral("sle_2"),
                     QStringLiteral("cb_6"), QStringLiteral("sle_3"), QStringLiteral("sle_1")}},
        escapeClicks(names::w_manager_power, fromMenu(QStringLiteral("m_等级权限设定")), "cb_2"),
        escapeClicks(names::w_manager_photo, fromMenu(QStringLiteral("m_员工照片设置")), "cb_5"),

        // --- operator's own windows ----------------------------------------------------------------
        escapeClicks(names::w_login_info, fromMenu(QStringLiteral("m_登录信息")), "cb_1"),
        enterClicks(names::w_manager_chgpwd, password, "sle_2", "cb_1"),
        escapeClicks(names::w_manager_chgpwd, password, "cb_2"),
        {.name = "w_manager_chgpwd: the old password clicked selects its text", .window = name(names::w_manager_chgpwd),
         .open = password,
         .prepare = all({typeInto(QStringLiteral("sle_1"), QStringLiteral("123")), focusOn(QStringLiteral("sle_2"))}),
         .presses = {clickOn(QStringLiteral("sle_1"))}, .effect = Effect::SelectsAll, .targets = {QStringLiteral("sle_1")}},
        // 计算器: the focus on "=", Enter is "=", Esc is 清除 and leaves it open, Shift makes no
        // difference to the digits.
        opensFocused(names::w_computer, calculator, "cb_18"),
        {.name = "w_computer: Enter presses =", .window = name(names::w_computer), .open = calculator,
         .presses = {key(Qt::Key_Return)}, .effect = Effect::Clicks, .targets = {QStringLiteral("cb_18")}},
        {.name = "w_computer: Esc presses 清除 and leaves it open", .window = name(names::w_computer), .open = calculator,
         .presses = {key(Qt::Key_Escape)}, .effect = Effect::Clicks, .targets = {QStringLiteral("cb_20")},
         .check = [](QWidget &window) { return window.isVisible() ? QString() : QStringLiteral("the window closed"); }},
        {.name = "w_computer: F1 presses 关于", .window = name(names::w_computer), .open = calculator,
         .presses = {key(Qt::Key_F1)}, .effect = Effect::Clicks, .targets = {QStringLiteral("cb_25")}},
        {.name = "w_computer: Shift+8 on the digit row enters 8", .window = name(names::w_computer), .open = calculator,
         .prepare = pressedOnTheKeyboard(Qt::Key_Asterisk, Qt::ShiftModifier,
#if defined(Q_OS_WIN)
                                         0x38,
#else
                                         17,
#endif
                                         QStringLiteral("*")),
         .effect = Effect::StaysOpen, .check = displays(QStringLiteral("8"))},
    };
}

} // namespace stated_keys
