#include "finance/night_audit/w_zysql.h"

#include "finance/night_audit/free_sql_data.h"
#include "finance/night_audit/m_popupmain2.h"
#include "finance/night_audit/names.h"
#include "hotel/session.h"
#include "platform/busy_cursor.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/skin.h"
#include "platform/transaction.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/w_renskin.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QTimer>

namespace {

constexpr int kNightAuditRight = 18;
const QString kNoRight = QStringLiteral("你没有夜审的权限！");
const QString kAsk = QStringLiteral("SQL语句执行成功影响的记录数为%1是否保存?");
// A change the database gives no whole count for (a definition, a block of code, a procedure, an
// explained change, a WITH changing rows in a part): no count is shown rather than a wrong one.
const QString kAskUncounted = QStringLiteral("SQL语句执行成功，影响的记录数不能确定，是否保存?");
// An update or delete that changed no row: nothing to keep, so no question.
const QString kNoRowChanged = QStringLiteral("SQL语句执行成功影响的记录数为0");
const QString kRunning = QStringLiteral("正在执行SQL语句，请稍候……");

QFont blueArial(QWidget *control)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    ui::setTextColour(control, QColor(0, 0, 255));
    return font;
}

bool refusedForRight()
{
    if (session::rights(kNightAuditRight))
        return false;
    msg::messageBox(QStringLiteral("提示："), kNoRight, msg::Icon::Exclamation);
    return true;
}

} // namespace

w_zysql::~w_zysql() = default;

w_zysql::w_zysql(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_zysql), parent)
{
    setWindowTitle(QStringLiteral("执行SQL"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    gb_1 = ui::make<QGroupBox>(this, "gb_1", QRect(8, 8, 624, 232));
    gb_1->setFont(blueArial(gb_1));
    st_2 = ui::label(this, "st_2", QStringLiteral("写入SQL语句"), QRect(20, 6, 110, 18));
    st_2->setFont(blueArial(st_2));
    mle_1 = ui::make<QPlainTextEdit>(this, "mle_1", QRect(18, 28, 604, 202));
    QFont statementFont(QStringLiteral("宋体"));
    statementFont.setPointSize(10);
    mle_1->setFont(statementFont);
    mle_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mle_1->setFrameShadow(QFrame::Sunken);
    // The right button brings the console's own menu instead of the edit's.
    mle_1->setContextMenuPolicy(Qt::NoContextMenu);
    mle_1->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    mle_1->viewport()->installEventFilter(this);
    // Tab moves on to the preset list instead of typing a tab.
    mle_1->setTabChangesFocus(true);

    st_1 = ui::label(this, "st_1", QStringLiteral("常用指令集："), QRect(8, 252, 90, 22));
    st_1->setFont(blueArial(st_1));
    ddlb_1 = ui::make<QComboBox>(this, "ddlb_1", QRect(100, 250, 220, 24));
    for (const free_sql::Preset &preset : free_sql::presets())
        ddlb_1->addItem(preset.item);
    ddlb_1->installEventFilter(this);
    cb_1 = ui::named(new uo_commandbutton(QStringLiteral("执行"), this), "cb_1");
    cb_1->setGeometry(400, 248, 100, 30);
    cb_2 = ui::named(new uo_commandbutton(QStringLiteral("退出"), this), "cb_2");
    cb_2->setGeometry(520, 248, 100, 30);
    for (QPushButton *button : {cb_1, cb_2}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    st_rows = ui::label(this, "st_rows", QString(), QRect(8, 288, 624, 20));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(8, 310, 624, 220));
    dw_1->setReadOnly(true);
    ole_1 = ui::make<ole_skin>(this, "ole_1");

    ui::setTabOrder({mle_1, ddlb_1, cb_1, cb_2});
    setFixedSize(640, 540);
    // Neither button is the cancel button: only 退出 or the close box closes the console.
    keepOpenOnEscape();

    connect(cb_1, &QPushButton::clicked, this, &w_zysql::run);
    connect(cb_2, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_zysql::onOpen()
{
    if (refusedForRight()) {
        closeLater();
        return;
    }
    // The keys an earlier console left at their end or behind their tables' rows are set right.
    m_session = std::make_unique<free_sql::Session>(db::sqlca());
    m_session->repair([this](const std::function<void()> &stop) { return showRunning(stop); });
    ole_1->hide();
    skin_loading::load(this, ole_1);
    if (!skin::enabled()) {
        gb_1->setTitle(QStringLiteral("写入SQL语句"));
        st_2->hide();
    }
    ddlb_1->setCurrentIndex(0);
    mle_1->clear();
    mle_1->setFocus();
    clearRows();
}

bool w_zysql::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ddlb_1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            presetIntoStatement();
            return true;
        }
    }
    if (watched == mle_1->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::RightButton) {
            popUpMenu(press->globalPosition().toPoint());
            return true;
        }
    }
    return ResponseWindow::eventFilter(watched, event);
}

void w_zysql::presetIntoStatement()
{
    const QString item = ddlb_1->currentText();
    const int number = item.isEmpty() ? 0 : item.at(0).digitValue();
    if (number < 1 || number > int(free_sql::presets().size()))
        return;
    mle_1->setPlainText(free_sql::presets().at(std::size_t(number - 1)).statement);
}

void w_zysql::popUpMenu(const QPoint &globalPosition)
{
    m_popupmain2 menu(this);
    connect(menu.m_paste, &QAction::triggered, this, [this] {
        // The clipboard's text replaces the whole statement; no text empties it.
        mle_1->setPlainText(QGuiApplication::clipboard()->text());
    });
    menu.popMenu(globalPosition);
}

void w_zysql::run()
{
    if (refusedForRight())
        return;
    // One statement at a time: 停止 ends the one running.
    if (m_running)
        return;
    const free_sql::Statement statement = free_sql::read(mle_1->toPlainText(), db::sqlca().dialect().backend());
    switch (statement.kind) {
    case free_sql::Kind::Blank:
        return;
    case free_sql::Kind::Refused:
        msg::messageBox(QStringLiteral("提示："), statement.refusal, msg::Icon::Exclamation);
        return;
    case free_sql::Kind::Query:
    case free_sql::Kind::Change:
        break;
    }
    m_running = true;
    const auto done = qScopeGuard([this] { m_running = false; });
    if (!m_session)
        m_session = std::make_unique<free_sql::Session>(db::sqlca());
    const free_sql::Waiting waiting = [this](const std::function<void()> &stop) { return showRunning(stop); };

    if (statement.kind == free_sql::Kind::Query) {
        bool stopped = false;
        QString failure;
        const std::optional<free_sql::Rows> rows =
            m_session->query(statement.text, kShownRows, waiting, stopped, failure);
        if (!rows) {
            clearRows();
            if (stopped)
                msg::messageBox(QStringLiteral("提示："), free_sql::stoppedText(), msg::Icon::Exclamation);
            else
                msg::messageBox(QStringLiteral("错误"), failure, msg::Icon::StopSign);
            return;
        }
        showRows(rows->columns, rows->rows, rows->count);
        return;
    }

    clearRows();
    bool changedNone = false;
    const std::optional<free_sql::Changed> changed = m_session->change(statement.text, waiting, changedNone);
    if (!changed)
        return;  // rolled back and shown
    const bool counted = changed->counted && statement.countedWhole;
    if (changedNone && counted) {
        m_session->end(false);
        msg::messageBox(QStringLiteral("提示："), kNoRowChanged);
        return;
    }
    // The statement's rows stay locked while the question waits: the answer ends the transaction.
    const int answer = msg::messageBox(QStringLiteral("提示："), counted ? kAsk.arg(changed->rows) : kAskUncounted,
                                       msg::Icon::Question, msg::Buttons::YesNo, 2);
    m_session->end(answer == 1);
}

bool w_zysql::onCloseQuery()
{
    // A statement running ends first (停止), and its question is answered.
    return !m_running;
}

QObject *w_zysql::showRunning(const std::function<void()> &stop)
{
    auto *dialog = ui::named(new QProgressDialog(kRunning, QStringLiteral("停止"), 0, 0, this), "dlg_running");
    dialog->setWindowTitle(QStringLiteral("执行SQL"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setMinimumDuration(kShowRunningAfterMs);
    // 停止 hides the dialog; the statement ends as soon as the database has stopped it.
    connect(dialog, &QProgressDialog::canceled, dialog, [stop] { stop(); });
    QTimer::singleShot(kShowRunningAfterMs, dialog, [dialog] {
        // The arrow over the dialog while it shows, for 停止.
        struct ArrowOver : QObject {
            using QObject::QObject;
            busy_cursor::OverModal arrow;
        };
        new ArrowOver(dialog);
        dialog->show();
    });
    return dialog;
}

void w_zysql::clearRows()
{
    st_rows->clear();
    dw_1->setDataObject(dw::Definition(QStringLiteral("d_zysql")));
}

void w_zysql::showRows(const QStringList &columns, const QList<QVector<QVariant>> &rows, qint64 count)
{
    // Columns are numbered: a query may give two columns one name.
    dw::Definition definition(QStringLiteral("d_zysql"));
    for (qsizetype i = 0; i < columns.size(); ++i)
        definition.column(dw::Column(QStringLiteral("c%1").arg(i + 1)).heading(columns.at(i)).width(120));
    dw_1->setDataObject(definition);
    dw::DataStore &store = dw_1->store();
    for (const QVector<QVariant> &values : rows) {
        const int row = store.insertRow();
        for (qsizetype i = 0; i < values.size(); ++i)
            store.setItem(row, int(i + 1), values.at(i).isNull() ? QString() : values.at(i).toString());
    }
    store.resetUpdate();
    QString text = QStringLiteral("共%1条记录").arg(count);
    if (count > rows.size())
        text += QStringLiteral("，只显示前%1条").arg(rows.size());
    st_rows->setText(text);
}
