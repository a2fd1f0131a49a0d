#include "frontdesk/left_luggage/register_model.h"

#include "platform/text.h"

namespace luggage {

namespace {

const QString kNumber = QStringLiteral("寄存编号");
const QString kName = QStringLiteral("寄存者姓名");
const QString kCollected = QStringLiteral("已取回");

} // namespace

void ListFilter::chooseState(State state)
{
    m_kind = Kind::State;
    m_state = state;
}

void ListFilter::query(const QString &numberText, const QString &nameText, bool partOfName)
{
    const qint64 number = text::trimSpaces(numberText).toLongLong();
    if (number >= 1) {
        m_kind = Kind::Number;
        m_number = number;
        return;
    }
    const QString name = text::trimSpaces(nameText);
    if (name.isEmpty())
        return;
    m_kind = Kind::Name;
    m_name = name;
    m_partOfName = partOfName;
}

dw::Predicate ListFilter::predicate() const
{
    switch (m_kind) {
    case Kind::Number:
        return dw::where(kNumber, dw::Op::Eq, m_number);
    case Kind::Name:
        return dw::where(kName, m_partOfName ? dw::Op::Contains : dw::Op::Eq, m_name);
    case Kind::State:
        break;
    }
    switch (m_state) {
    case State::Kept:
        return dw::where(kCollected, dw::Op::Eq, 0);
    case State::Collected:
        return dw::where(kCollected, dw::Op::Eq, 1);
    case State::All:
        break;
    }
    return {};
}

Choice Choice::fromClick(int row, const QString &column, qint64 rowNumber, const QString &rowName)
{
    if (row < 1 || column.isEmpty())
        return {};
    return {rowNumber, text::trimSpaces(rowName)};
}

QString collectQuestion(const Choice &choice, const QDateTime &depositedAt)
{
    return QStringLiteral("是否立即取出编号：%1，寄存者：%2\n于%3所寄存的物品？")
        .arg(QString::number(choice.number), choice.name, depositedAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

QString removeQuestion(const Choice &choice)
{
    return QStringLiteral("是否真的要删除编号：%1，寄存者：%2所寄存的物品？").arg(QString::number(choice.number), choice.name);
}

} // namespace luggage
