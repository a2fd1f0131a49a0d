#pragma once

#include "platform/dw_predicate.h"

#include <QDateTime>
#include <QString>

// What the register window decides, without widgets: the one filter of its list and the
// deposit the operator chose by clicking a row.
namespace luggage {

// The state choices rb_1 "全部", rb_2 "未取" (on opening) and rb_3 "已取".
enum class State { All, Kept, Collected };

// The list's filter: a state, a deposit number, or a name (whole or part). Each way of setting it
// replaces the one before; typed values are compared as values, never pasted into an expression.
class ListFilter {
public:
    // A click on a state choice.
    void chooseState(State state);
    // The query (cb_1) with the fields as they stand: a number of at least 1 (em_1, leading
    // zeros allowed) lists that deposit alone; else a name (sle_1, outer spaces removed) lists the
    // deposits whose name holds it (`partOfName`, cbx_1) or equals it; both empty keep the filter.
    void query(const QString &numberText, const QString &nameText, bool partOfName);

    dw::Predicate predicate() const;

    enum class Kind { State, Number, Name };
    Kind kind() const { return m_kind; }

private:
    Kind m_kind = Kind::State;
    State m_state = State::Kept;
    qint64 m_number = 0;
    QString m_name;
    bool m_partOfName = true;
};

// The chosen deposit (rno, rna): set by a click on a row, kept through any change of filter.
struct Choice {
    qint64 number = 0;  // rno
    QString name;       // rna, outer spaces removed

    // A click in the list: on a row and a column it chooses that row, anywhere else nothing.
    static Choice fromClick(int row, const QString &column, qint64 rowNumber, const QString &rowName);
    bool isMade() const { return number >= 1 && !name.isEmpty(); }
};

// The questions, "确认", Yes as the default.
QString collectQuestion(const Choice &choice, const QDateTime &depositedAt);
QString removeQuestion(const Choice &choice);
inline const QString kPurgeQuestion =
    QStringLiteral("您是否真的清除全部已取的寄存历史记录？\n[要清除的数据并非局限当前查询结果！]");

} // namespace luggage
