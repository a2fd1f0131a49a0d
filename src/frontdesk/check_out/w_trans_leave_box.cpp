/*
 * Builds the modal check-out confirmation from a Request and turns the way it closes into a
 * Confirmed value. The constructor lays out the controls, onOpen fills the two lists and the
 * summary, and the OK button hands the same stored Request to check_out::commit. confirm opens the
 * dialog and reads the code passed to closeWithReturn, so a close that carries no such code counts
 * as Closed. The text helpers at the end serve the lower list and the summary.
 */
#include "frontdesk/check_out/w_trans_leave_box.h"

#include "frontdesk/check_out/check_out_commit.h"
#include "frontdesk/check_out/names.h"
#include "platform/controls.h"
#include "platform/messagebox.h"
#include "platform/units.h"
#include "uikit/type_size.h"
#include "uikit/uo_commandbutton.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

// The wording of one language edition, together with the window name handed to the base class and
// whether the summary box is visible.
struct Texts {
    const char *window;
    QString title;
    QString leavingHeading;  // %1: the guest's name
    QString stayingHeading;
    QString ok;
    QString cancel;
    bool showsSummary;
};

// Both editions are function statics, so the returned reference stays valid after the call. A
// language other than English gets the Chinese texts.
const Texts &textsOf(check_out::Language language)
{
    static const Texts chinese{names::w_trans_leave_box,
                               QStringLiteral("确认退房"),
                               QStringLiteral("客人〖%1〗现在打算退掉以下房间："),
                               QStringLiteral("客人〖%1〗还有以下房间未退掉："),
                               QStringLiteral("确定"),
                               QStringLiteral("取消"),
                               true};
    static const Texts english{names::w_trans_leave_box_e,
                               QStringLiteral("confirm to check out"),
                               QStringLiteral("Guest〖%1〗want to check out following room："),
                               QStringLiteral("Guest〖%1〗also has following room not to check out："),
                               QStringLiteral("Ok"),
                               QStringLiteral("Cancel"),
                               false};
    return language == check_out::Language::English ? english : chinese;
}

QTreeWidget *roomList(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *list = ui::make<QTreeWidget>(parent, name, geometry);
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Header clicks are off, so the headings don't act as buttons over rows that keep the order of
    // the Request.
    list->header()->setSectionsClickable(false);
    QFont listFont(QStringLiteral("宋体"));
    listFont.setPointSize(9);
    list->setFont(listFont);
    return list;
}

// Report view with these columns (widths in layout units), no rows.
void setColumns(QTreeWidget *list, const QList<std::pair<QString, int>> &columns)
{
    // Clearing first removes rows of an earlier filling, so the caller must set the columns before
    // it adds items.
    list->clear();
    list->setColumnCount(int(columns.size()));
    QStringList headings;
    for (const auto &column : columns)
        headings << column.first;
    list->setHeaderLabels(headings);
    list->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < int(columns.size()); ++i)
        list->setColumnWidth(i, units::toPixelsX(columns[i].second));
}

} // namespace

// The base class is initialised before m_request, so request.language is read while the parameter
// is still intact. After the move the body must use m_request.
w_trans_leave_box::w_trans_leave_box(check_out::Request request, QWidget *parent)
    : ResponseWindow(QString::fromLatin1(textsOf(request.language).window), parent), m_request(std::move(request))
{
    const Texts &texts = textsOf(m_request.language);
    setWindowTitle(texts.title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(units::toPixelsX(2144), units::toPixelsY(1460));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(27, 24, 2075, 436));
    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(27, 460, 2075, 460));
    // An empty name fills %1 for now, which leaves the brackets empty. onOpen puts the name in,
    // unless the Request is incomplete.
    st_1 = ui::label(this, "st_1", texts.leavingHeading.arg(QString()), units::rect(69, 60, 1989, 48));
    lv_1 = roomList(this, "lv_1", units::rect(64, 116, 2002, 304));
    st_2 = ui::label(this, "st_2", texts.stayingHeading.arg(QString()), units::rect(69, 508, 1970, 48));
    lv_2 = roomList(this, "lv_2", units::rect(64, 568, 2002, 320));
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1", units::rect(27, 952, 2075, 268));
    mle_1->setFrameShape(QFrame::NoFrame);
    mle_1->setReadOnly(true);
    mle_1->setVisible(texts.showsSummary);
    cb_1 = ui::named(new uo_commandbutton(texts.ok, this), "cb_1");
    cb_1->place(585, 1288, 352, 88);
    cb_2 = ui::named(new uo_commandbutton(texts.cancel, this), "cb_2");
    cb_2->place(1193, 1288, 352, 88);
    ui::setTypeSize({cb_1, cb_2}, 9);
    setTabOrder(lv_1, lv_2);
    setTabOrder(lv_2, cb_1);
    setTabOrder(cb_1, cb_2);

    connect(cb_1, &QPushButton::clicked, this, &w_trans_leave_box::commitCheckOut);
    connect(cb_2, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_trans_leave_box::onOpen()
{
    const Texts &texts = textsOf(m_request.language);
    // The column headings don't come from Texts, so they are the same in both editions.
    setColumns(lv_1, {{QStringLiteral("房号"), 360}, {QStringLiteral("类型"), 800}, {QStringLiteral("实住"), 300},
                      {QStringLiteral("费用"), 450}});
    setColumns(lv_2, {{QStringLiteral("房号"), 360}, {QStringLiteral("类型"), 800}, {QStringLiteral("预住"), 375},
                      {QStringLiteral("实住"), 375}});
    for (const check_out::LeavingRoom &room : std::as_const(m_request.leaving))
        lv_1->addTopLevelItem(new QTreeWidgetItem({room.room, room.type, room.days.toText(), room.amount.toPlain()}));
    for (const check_out::StayingRoom &room : std::as_const(m_request.staying))
        lv_2->addTopLevelItem(new QTreeWidgetItem(
            {room.room.trimmed(), room.type.trimmed(), check_out::daysText(room.planned), check_out::daysText(room.stayed)}));
    // The staying rooms stopped at a blank one: the headings keep their design, no summary.
    if (!m_request.complete)
        return;
    // From here on the Request is complete. The summary is set in the English edition too, where
    // its box stays hidden.
    const QString name = m_request.guestName.trimmed();
    st_1->setText(texts.leavingHeading.arg(name));
    st_2->setText(texts.stayingHeading.arg(name));
    mle_1->setPlainText(check_out::summaryText(m_request));
    // Every line of the summary shows: the design's height holds three lines of the UI font.
    const int lines = int(mle_1->toPlainText().count(QLatin1Char('\n'))) + 1;
    // Line breaks plus one give the line count, so the four-line summary has three breaks and
    // counts as 4. With a line height of 15 and a margin of 4, needed is 4 * 15 + 2 * 4 = 68
    // pixels. The box only ever grows, and keeps its design height where that is enough.
    const int needed = lines * ui::lineHeight(mle_1->font()) + 2 * int(mle_1->document()->documentMargin());
    if (mle_1->height() < needed)
        mle_1->resize(mle_1->width(), needed);
}

// Commits the stored Request and maps the outcome to a message and a way of closing. Committed and
// Failed return their own code to confirm, NoRooms closes without one, and CardRefused leaves the
// dialog open.
void w_trans_leave_box::commitCheckOut()
{
    using Kind = check_out::Outcome::Kind;
    // No second commit from a click queued while this one runs or its messages are shown.
    cb_1->setEnabled(false);
    const check_out::Outcome outcome = check_out::commit(m_request);
    switch (outcome.kind) {
    case Kind::Committed:
        // The notices come after a commit that already stands, so even one marked as an error
        // doesn't change the result.
        for (const check_out::Notice &notice : outcome.notices)
            msg::messageBox(notice.title, notice.text, notice.error ? msg::Icon::StopSign : msg::Icon::Information);
        // Set before closing, so that yesno and the returned code agree.
        yesno = true;
        closeWithReturn(int(check_out::Confirmed::Committed));
        return;
    case Kind::Failed:
        msg::messageBox(outcome.title, outcome.text, msg::Icon::StopSign);
        closeWithReturn(int(check_out::Confirmed::Failed));
        return;
    case Kind::CardRefused:
        msg::messageBox(outcome.title, outcome.text, msg::Icon::StopSign);
        // The dialog stays open here, so the button must work again for another try or it would
        // remain disabled.
        cb_1->setEnabled(true);
        return;
    case Kind::NoRooms:
        closeLater();
        return;
    }
}

namespace check_out {

// Runs the dialog and translates its return value. A value that isn't a number converts to 0, so
// the number flag is tested as well, to keep that 0 from being taken for a real code. Anything but
// Committed or Failed becomes Closed.
Confirmed confirm(const Request &request, QWidget *owner)
{
    const QVariant closed = windows::open(new w_trans_leave_box(request, owner));
    bool number = false;
    const int kind = closed.toInt(&number);
    if (number && (kind == int(Confirmed::Committed) || kind == int(Confirmed::Failed)))
        return Confirmed(kind);
    return Confirmed::Closed;
}

QString totalText(Money total)
{
    return total.toShortText();
}

QString daysText(const QString &shown)
{
    // Trimming serves only the parsing. The cast cuts the fraction instead of rounding, so " 3.9 "
    // gives "3天", while a blank text fails to parse and comes back unchanged, spaces included.
    bool number = false;
    const double value = shown.trimmed().toDouble(&number);
    return number ? QString::number(qint64(value)) + QStringLiteral("天") : shown;
}

QString summaryText(const Request &request)
{
    // Each %1 is filled in its own line before the join, so a guest name that contains "%1" can't
    // take the place of the amount. onOpen sizes the box from the line breaks made here.
    return QStringList{QStringLiteral("客人本次退房应付款额【￥%1】元").arg(totalText(request.total())),
                       QStringLiteral("金额记入客人【%1】名下。").arg(request.guestName.trimmed()),
                       QStringLiteral("同时将删除所有已退房间的电话提醒服务！"),
                       QStringLiteral("以上数据如果正确请按“确定”完成操作，或按“取消”取消操作！")}
        .join(QLatin1Char('\n'));
}

} // namespace check_out
