/*
 * Shows the stays to charge beside what was posted from this window, and turns a press into one
 * operation on the database. Opening queues ue_1, which fills dw_1. postAll and postCurrent choose
 * the rows and the room for postRows, which counts the day's postings, asks if there are some,
 * counts again under a hold, posts, commits and only then adds to dw_2. cancelPosted takes back
 * what dw_2 lists, so that list decides what a cancel covers.
 */
#include "finance/night_audit/w_gffcl.h"

#include "finance/night_audit/names.h"
#include "finance/night_audit/room_fees_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    auto *b = ui::named(new QPushButton(text, parent), name);
    // In a dialog Qt lets Enter press an auto-default button; with this off, Enter typed while
    // editing a fee does not start a posting that way.
    b->setAutoDefault(false);
    return b;
}

} // namespace

w_gffcl::w_gffcl(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_gffcl), parent)
{
    setWindowTitle(room_fees::kTitle);
    resize(900, 520);

    st_1 = ui::label(this, "st_1", QStringLiteral("系统日期："));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1");
    dw_1->setDataObject(room_fees::d_gff1());
    dw_2 = ui::make<dw::DataWindow>(this, "dw_2");
    dw_2->setDataObject(room_fees::d_gff2());
    // What is posted is changed only by a cancel, never in the list.
    dw_2->setReadOnly(true);
    cb_1 = button(this, "cb_1", QStringLiteral("所有过租"));
    cb_4 = button(this, "cb_4", QStringLiteral("单个过租"));
    cb_5 = button(this, "cb_5", QStringLiteral("单个不过"));
    cb_2 = button(this, "cb_2", QStringLiteral("取消过租"));
    cb_3 = button(this, "cb_3", QStringLiteral("退出"));

    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {cb_1, cb_4, cb_5, cb_2, cb_3})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addWidget(dw_1, 1);
    lists->addLayout(buttons);
    lists->addWidget(dw_2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(st_1);
    layout->addLayout(lists, 1);
    ui::setTabOrder({dw_1, cb_1, cb_4, cb_5, cb_2, cb_3, dw_2});

    connect(cb_1, &QPushButton::clicked, this, &w_gffcl::postAll);
    connect(cb_4, &QPushButton::clicked, this, &w_gffcl::postCurrent);
    connect(cb_5, &QPushButton::clicked, this, &w_gffcl::dropCurrent);
    connect(cb_2, &QPushButton::clicked, this, &w_gffcl::cancelPosted);
    connect(cb_3, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_3);
}

void w_gffcl::onOpen()
{
    st_1->setText(QStringLiteral("系统日期：") + f_getdate().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    Transaction &t = db::sqlca();
    dw_1->setTransObject(t);
    dw_2->setTransObject(t);
    centre();
    // Queued, so the stays are read only after onOpen has returned to the event loop.
    QMetaObject::invokeMethod(this, &w_gffcl::ue_1, Qt::QueuedConnection);
}

void w_gffcl::ue_1()
{
    // A failed read returns before fill, so the rows in dw_1 are left alone.
    const auto stays = room_fees::readStays(db::sqlca());
    if (!stays) {
        msg::messageBox(room_fees::kErrorTitle, db::sqlca().failureReason(room_fees::kReadFailText), msg::Icon::StopSign);
        return;
    }
    room_fees::fill(dw_1->store(), *stays);
    dw_1->scrollToRow(1);
}

bool w_gffcl::mayWrite()
{
    if (session::rights(room_fees::kRight))
        return true;
    msg::messageBox(room_fees::kDoneTitle, room_fees::kNoRight, msg::Icon::StopSign);
    return false;
}

void w_gffcl::postAll()
{
    // A value refused as typed (said by the list) posts nothing rather than the one before it.
    if (!dw_1->acceptText())
        return;
    QList<int> rows;
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        rows << row;
    // The empty room makes the count cover all rooms, so one room already posted today is enough
    // to bring up the question.
    postRows(rows, QString());
}

void w_gffcl::postCurrent()
{
    if (!dw_1->acceptText())
        return;
    const int row = dw_1->getRow();
    if (dw_1->rowCount() == 0 || row < 1)
        return;
    // Only this room's postings are counted: with 101 posted today, posting 102 asks nothing.
    postRows({row}, dw_1->store().itemString(row, QStringLiteral("fjh")));
}

void w_gffcl::postRows(const QList<int> &rows, const QString &room)
{
    if (!mayWrite())
        return;
    Transaction &t = db::sqlca();
    const QDateTime now = f_getdate();
    // Asked from a plain read: nothing is held while the operator answers.
    auto before = room_fees::postedOn(t, now.date(), room);
    if (!before) {
        msg::messageBox(room_fees::kErrorTitle, t.failureReason(room_fees::kCountFailText), msg::Icon::StopSign);
        return;
    }
    QList<room_fees::Stay> stays;
    // Copied once before the loop, so each round posts the same fees however often the question
    // returns.
    for (int row : rows)
        stays << room_fees::stayAt(dw_1->store(), row);
    for (;;) {
        if (*before > 0
            && msg::messageBox(room_fees::kAgainTitle, room_fees::kAgainQuestion, msg::Icon::Question, msg::Buttons::YesNo, 2) != 1)
            return;
        // Asked a second time, as the right may have gone while the question stood open.
        if (!mayWrite())
            return;
        // Taken afresh after the answer. If midnight passed, with 5 postings counted before and 0
        // on the new day, the counts differ, and the loop starts over with 0 and posts without a
        // question.
        const QDateTime at = f_getdate();
        // Declared inside the loop so that continue destroys it, which ends the hold before the
        // question is shown again.
        Operation op(t, room_fees::kErrorTitle);
        const auto counted = room_fees::holdPostings(op, at.date(), room);
        if (!counted)
            return;
        // Another PC posted since the question: rolled back, and asked again.
        if (*counted != *before) {
            // With 0 read and 1 counted, before becomes 1, so the next round asks; a Yes with the
            // count still at 1 then posts with againConfirmed true.
            before = counted;
            continue;
        }
        // Reaching here with postings counted, the operator asked for a second posting.
        const auto outcome = room_fees::post(op, stays, at, *before > 0);
        if (!outcome || !op.commit())
            return;
        // Shown once they are in: a failure leaves the list as it was.
        for (const room_fees::Posted &one : outcome->posted)
            room_fees::append(dw_2->store(), one);
        dw_2->store().resetUpdate();
        msg::messageBox(room_fees::kDoneTitle, room_fees::doneText(outcome->skipped));
        return;
    }
}

void w_gffcl::dropCurrent()
{
    // What is being typed goes in first, so that it cannot land on the row after the one dropped.
    dw_1->acceptText();
    const int row = dw_1->getRow();
    // Only the list loses the row; the stay in the database is untouched.
    if (row >= 1)
        dw_1->store().deleteRow(row);
}

void w_gffcl::cancelPosted()
{
    dw_1->acceptText();
    if (!mayWrite())
        return;
    Operation op(db::sqlca(), room_fees::kErrorTitle);
    // All rows of dw_2 go into one operation, not just the current one. If a cancel or the commit
    // fails, dw_2 keeps its rows and the press can be repeated.
    if (!room_fees::cancel(op, room_fees::postedIn(dw_2->store())) || !op.commit())
        return;
    // Emptied only after the commit, so a second press does not cancel the same postings twice.
    dw_2->store().reset();
    msg::messageBox(room_fees::kDoneTitle, room_fees::kDone);
}
