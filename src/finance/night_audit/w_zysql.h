#pragma once

#include "platform/windows.h"

#include <functional>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class ole_skin;
namespace dw {
class DataWindow;
}
namespace free_sql {
class Session;
}

// "执行SQL": the night auditor types, picks or pastes one statement and runs it. A query shows
// its rows below the statement, read-only; any other statement runs in one transaction and is
// kept only when the auditor answers Yes to the count of rows it changed. Statements run on a
// connection of the console's own, never the program's. A statement that changes the connection
// rather than the data is refused, and one that would change what the program's own statements
// or later sessions depend on is rolled back and refused; one that runs long shows so and stops at 停止. Only an operator with the night-audit right opens it or runs anything in it.
class w_zysql : public ResponseWindow {
    Q_OBJECT
public:
    // The most rows of a query the grid shows.
    static constexpr int kShownRows = 1000;
    // A statement that runs longer shows so, with 停止 that stops it.
    static constexpr int kShowRunningAfterMs = 500;

    explicit w_zysql(QWidget *parent = nullptr);
    ~w_zysql() override;
    void onOpen() override;
    bool onCloseQuery() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Enter in the preset list: the preset into the statement box.
    void presetIntoStatement();
    void run();  // cb_1
    // While a statement runs: dlg_running after a moment, its 停止 calling `stop`.
    QObject *showRunning(const std::function<void()> &stop);
    void showRows(const QStringList &columns, const QList<QVector<QVariant>> &rows, qint64 count);
    void clearRows();
    void popUpMenu(const QPoint &globalPosition);

    QGroupBox *gb_1 = nullptr;
    QLabel *st_2 = nullptr;
    QPlainTextEdit *mle_1 = nullptr;
    QLabel *st_1 = nullptr;
    QComboBox *ddlb_1 = nullptr;
    QPushButton *cb_1 = nullptr;
    QPushButton *cb_2 = nullptr;
    QLabel *st_rows = nullptr;      // the count of a query's rows
    dw::DataWindow *dw_1 = nullptr;  // a query's rows
    ole_skin *ole_1 = nullptr;
    // The console's own connection, from its first statement until it closes.
    std::unique_ptr<free_sql::Session> m_session;
    bool m_running = false;  // a statement runs, or waits for its answer
};
