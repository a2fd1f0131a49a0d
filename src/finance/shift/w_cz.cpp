/*
 * Lets an operator add, change and delete write-off lines in a grid and saves them together. Edits
 * stay in the grid's store, whose row statuses tell new lines from changed ones, while the keys of
 * deleted saved lines are collected in m_deleted because their rows are gone by then. The editable
 * list drives a save through two callbacks set in the constructor: a check for missing amounts,
 * and a writer that turns the pending state into one set of changes. After a successful write the
 * new rows receive their keys, and the deleted keys are forgotten once the whole save has
 * succeeded.
 */
#include "finance/shift/w_cz.h"

#include "finance/shift/names.h"
#include "finance/shift/write_offs_data.h"
#include "hotel/session.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "uikit/editable_list.h"
#include "uikit/w_renskin.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace {

const QString kDeleteQuestion = QStringLiteral("确认删除记录吗?");
const QString kNote = QStringLiteral("注：冲帐将改变前台值班员在手的总金额，正数增加，负数减少，交接班完成后计入营业款");
const QColor kCurrentRow(160, 200, 240);
// A line to be saved without its amount, told as an amount the cell refuses.
const QString kNoAmount = QStringLiteral("输入的数据格式不正确!");

constexpr int kMargin = 12;
constexpr int kListWidth = 640;
constexpr int kListHeight = 300;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kGap = 10;

// d_czb: the write-off lines of the window, the terminal chosen among `terminals`.
dw::Definition d_czb(const QStringList &terminals)
{
    // Each terminal is both the stored value and the text shown, so the choice made in the list is
    // what lands in zdh.
    QVector<std::pair<QVariant, QString>> shown;
    for (const QString &terminal : terminals)
        shown.append({terminal, terminal});
    // The operator and time columns are not editable, so the window's code has to fill them. The
    // hidden u_id ties a row to its table record, and both deletion and update depend on it.
    return dw::Definition(QStringLiteral("d_czb"))
        .select(QStringLiteral("SELECT zdh, cznr, je, czr, czsj, u_id FROM 冲帐费用表"))
        .column(dw::Column(QStringLiteral("zdh")).heading(QStringLiteral("总台终端")).width(120).codeTable(dw::CodeTable(shown)).editable())
        .column(dw::Column(QStringLiteral("cznr")).heading(QStringLiteral("冲帐内容")).width(220).editable())
        .column(dw::Column(QStringLiteral("je"), dw::Type::Decimal).heading(QStringLiteral("金额")).width(90).editable())
        .column(dw::Column(QStringLiteral("czr")).heading(QStringLiteral("操作人")).width(80))
        .column(dw::Column(QStringLiteral("czsj"), dw::Type::DateTime)
                    .heading(QStringLiteral("冲帐时间"))
                    .display(QStringLiteral("yyyy-mm-dd hh:mm"))
                    .width(130))
        .column(dw::Column(QStringLiteral("u_id"), dw::Type::Long).hidden())
        .updateTable(QStringLiteral("冲帐费用表"), {QStringLiteral("u_id")}, QStringLiteral("u_id"));
}

write_offs::Line lineOf(const dw::DataStore &store, int row)
{
    write_offs::Line line;
    line.terminal = store.itemString(row, QStringLiteral("zdh"));
    line.content = store.itemString(row, QStringLiteral("cznr"));
    // A null amount is not read as money; the line keeps its default amount instead.
    if (!store.item(row, QStringLiteral("je")).isNull())
        line.amount = store.itemMoney(row, QStringLiteral("je"));
    line.enteredBy = store.itemString(row, QStringLiteral("czr"));
    return line;
}

} // namespace

w_cz::w_cz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_cz), parent)
{
    setWindowTitle(QStringLiteral("冲帐"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(kMargin, kMargin, kListWidth, kListHeight));
    // The terminals are not read yet, so the grid starts with an empty choice list; onOpen sets
    // the definition again with the real one.
    dw_1->setDataObject(d_czb({}));
    dw_1->grid()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dw_1->setCurrentRowColour(kCurrentRow);
    // The current row is looked up at each call, so the highlight follows the selection without
    // any stored state.
    dw_1->setCellBackground([this](int row, const QString &) -> std::optional<QColor> {
        return row == dw_1->getRow() ? kCurrentRow : QColor(Qt::white);
    });

    const int buttonsTop = kMargin + kListHeight + kGap;
    // Centres the four buttons under the list: they take 4 * 80 + 3 * 10 = 350 of 640, leaving 145
    // on each side, so the first starts at 12 + 145 = 157.
    const int buttonsLeft = kMargin + (kListWidth - (4 * kButtonWidth + 3 * kGap)) / 2;
    const auto button = [&](const char *name, const QString &caption, int index) {
        auto *b = ui::make<QPushButton>(this, name,
                                        QRect(buttonsLeft + index * (kButtonWidth + kGap), buttonsTop, kButtonWidth, kButtonHeight));
        b->setText(caption);
        b->setAutoDefault(false);
        return b;
    };
    cb_1 = button("cb_1", QStringLiteral("新增(&A)"), 0);
    cb_2 = button("cb_2", QStringLiteral("删除(&D)"), 1);
    cb_3 = button("cb_3", QStringLiteral("保存(&S)"), 2);
    cb_4 = button("cb_4", QStringLiteral("退出(&E)"), 3);
    const int noteTop = buttonsTop + kButtonHeight + kGap;
    st_1 = ui::label(this, "st_1", kNote, QRect(kMargin, noteTop, kListWidth, 22));
    ole_1 = ui::make<ole_skin>(this, "ole_1");
    ole_1->hide();
    ui::setTabOrder({dw_1, cb_1, cb_2, cb_3, cb_4});
    // The height follows from the stacked parts: the note starts at 12 + 300 + 10 + 26 + 10 = 358,
    // and 22 for its text plus the margin gives 392.
    setFixedSize(kListWidth + 2 * kMargin, noteTop + 22 + kMargin);

    // The list works on dw_1 by reference, so the grid must exist before it is made.
    m_list = std::make_unique<EditableList>(*dw_1);
    m_list->setWriter([this](Operation &op, dw::DataStore &store) { return write(op, store); });
    // Returns the message for the first new or changed row without an amount, or an empty string
    // when there is none. Rows count from 1. Untouched rows are passed over, so an old record with
    // a null amount doesn't hold up other edits.
    m_list->setCheck([this] {
        const dw::DataStore &store = dw_1->store();
        for (int row = 1; row <= store.rowCount(); ++row) {
            const dw::RowStatus status = store.rowStatus(row);
            if ((status == dw::RowStatus::NewModified || status == dw::RowStatus::DataModified)
                && store.item(row, QStringLiteral("je")).isNull())
                return kNoAmount;
        }
        return QString();
    });

    connect(cb_1, &QPushButton::clicked, this, &w_cz::addLine);
    connect(cb_2, &QPushButton::clicked, this, &w_cz::deleteLine);
    connect(cb_3, &QPushButton::clicked, this, &w_cz::save);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

w_cz::~w_cz() = default;

void w_cz::onOpen()
{
    skin_loading::load(this, ole_1);
    Transaction &t = db::sqlca();
    dw_1->setTransObject(t);
    // A failed read of the terminals gives an empty choice list, and the window still opens.
    dw_1->setDataObject(d_czb(write_offs::terminals(t).value_or(QStringList())));
    centre();
}

void w_cz::addLine()
{
    const int row = m_list->addRow();
    dw::DataStore &store = dw_1->store();
    store.setItem(row, QStringLiteral("czr"), session::current().login_name);
    // A provisional time for display; write() replaces it with the time of the save.
    store.setItem(row, QStringLiteral("czsj"), f_getdate());
}

void w_cz::deleteLine()
{
    std::optional<qint64> saved;  // the key of a saved line removed
    // The callback gives the reason a row can't be deleted, empty meaning it can. A row never
    // saved has no key and no record to be locked, so it passes at once. For a saved row the key
    // is noted only if no lock is reported.
    const bool removed = m_list->deleteCurrentRow(kDeleteQuestion, [this, &saved](int row) {
        const dw::DataStore &store = dw_1->store();
        const dw::RowStatus status = store.rowStatus(row);
        if (status == dw::RowStatus::New || status == dw::RowStatus::NewModified)
            return QString();
        const qint64 id = store.itemLong(row, QStringLiteral("u_id"));
        const QString reason = write_offs::lockedReason(dw_1->transObject(), id);
        if (reason.isEmpty())
            saved = id;
        return reason;
    });
    // The key is queued only once the row has really been removed; an unlocked row whose deletion
    // was declined must not be deleted by the next save.
    if (removed && saved)
        m_deleted << *saved;
}

void w_cz::save()
{
    // After a failed save the keys stay, so the next attempt still includes the deletions.
    if (m_list->save())
        m_deleted.clear();
}

// The pending lines to the step; the new lines take their keys and their time from the save.
bool w_cz::write(Operation &op, dw::DataStore &store)
{
    write_offs::Changes changes;
    changes.deleted = m_deleted;
    QList<int> added;
    for (int row = 1; row <= store.rowCount(); ++row) {
        switch (store.rowStatus(row)) {
        case dw::RowStatus::DataModified:
            changes.changed.append({store.itemLong(row, QStringLiteral("u_id")), lineOf(store, row)});
            break;
        case dw::RowStatus::NewModified:
            changes.added << lineOf(store, row);
            // Row numbers are kept in step with changes.added, so that position i in both means
            // the same line.
            added << row;
            break;
        case dw::RowStatus::New:
        case dw::RowStatus::NotModified:
            break;
        }
    }
    const std::optional<write_offs::Saved> saved = write_offs::save(op, changes, f_getdate());
    // Leaves before the store is touched, so the new rows get no key when the save fails.
    if (!saved)
        return false;
    // Keys are matched by position: with new rows 2 and 5, ids.at(0) goes to row 2 and ids.at(1)
    // to row 5. This needs one key per added line, in the order they were passed.
    for (qsizetype i = 0; i < added.size(); ++i) {
        store.setItem(added.at(i), QStringLiteral("u_id"), saved->ids.at(i));
        store.setItem(added.at(i), QStringLiteral("czsj"), saved->at);
    }
    return true;
}
