#include "frontdesk/registration/earlier_guests_data.h"

#include "platform/dialect.h"
#include "platform/dw_definition.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QDateTime>

namespace earlier_guests {

namespace {

const QString kNameLike = QStringLiteral("g.姓名 LIKE :pattern");

// The span in days (from the first day to the last) from which a search by name letters goes
// through the trigram index.
constexpr qint64 kTrigramSpanDays = 31;

QString guestsSelect(const QString &stateTest, const QString &condition)
{
    const QString select = QStringLiteral(
        "SELECT g.客人编号, g.姓名, g.性别, g.出生日期, g.民族, g.随行人数, g.客人类型, g.登记时间, g.离开时间, "
        "g.付费方式, g.签单编号, g.预付款, g.实付款, g.离开, g.黑名单, g.签单部门, "
        "s.签单编号 AS 签单结账表_签单编号, s.已结账, g.房间名称 AS fjmc, g.证件类型, g.证件号码 "
        "FROM 客人信息表 g LEFT JOIN 签单结账表 s ON s.签单编号 = g.签单编号 WHERE ")
        + stateTest;
    return condition.isEmpty() ? select : select + QStringLiteral(" AND (%1)").arg(condition);
}

// The typed text before its first character a LIKE pattern may read as more than itself: "%",
// "_", and the backslash a server may take as its escape. Every matching name begins with it.
QString plainBeginning(const QString &typed)
{
    qsizetype end = 0;
    while (end < typed.size() && !QStringView(u"%_\\").contains(typed.at(end)))
        ++end;
    return typed.left(end);
}

// A text past every text beginning with `low`, in code-point order with or without ASCII
// letter case: its last character, lower-cased, one up. Empty when there is none.
QString pastEveryBeginningWith(const QString &low)
{
    QList<uint> characters = low.toUcs4();
    while (!characters.isEmpty()) {
        uint last = characters.takeLast();
        if (last >= 'A' && last <= 'Z')
            last += 'a' - 'A';
        if (last < 0x10FFFF) {
            characters.append(last + 1 == 0xD800 ? 0xE000 : last + 1);  // surrogates are no characters
            return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), characters.size());
        }
    }
    return {};
}

// Whether the range up to pastEveryBeginningWith(low) holds exactly the texts beginning with
// `low`: not where its last character is the last there is (the range ends past a shorter text)
// or "@", whose next, "A", the range without letter case takes for "a" (letting in "[" to "`").
bool rangeHoldsExactly(const QString &low)
{
    const QList<uint> characters = low.toUcs4();
    return !characters.isEmpty() && characters.last() != 0x10FFFF && characters.last() != '@';
}

dw::Definition earlierGuestList(const QString &name, const QString &nameHeading, const QString &sexHeading,
                                const QString &numberHeading)
{
    using dw::Column;
    using dw::Type;
    const dw::CodeTable payments{{1, QStringLiteral("现金")}, {2, QStringLiteral("签单")},
                                 {3, QStringLiteral("支票")}, {4, QStringLiteral("银行卡")}};
    const dw::CodeTable states{{3, QStringLiteral("登记")}, {0, QStringLiteral("在住")}, {1, QStringLiteral("离开")}};
    return dw::Definition(name)
        .select(departedGuestsSelect(kNameLike), {QStringLiteral("pattern"), QStringLiteral("low"), QStringLiteral("high")})
        .column(Column(QStringLiteral("客人编号")).hidden())
        .column(Column(QStringLiteral("姓名")).heading(nameHeading).width(120))
        .column(Column(QStringLiteral("性别"), Type::Long)
                    .heading(sexHeading)
                    .width(50)
                    .codeTable({{1, QStringLiteral("男")}, {0, QStringLiteral("女")}}, dw::EditStyle::Edit))
        .column(Column(QStringLiteral("出生日期"), Type::DateTime).hidden())
        .column(Column(QStringLiteral("民族")).hidden())
        .column(Column(QStringLiteral("随行人数"), Type::Long).hidden())
        .column(Column(QStringLiteral("客人类型")).hidden())
        .column(Column(QStringLiteral("登记时间"), Type::DateTime).hidden())
        .column(Column(QStringLiteral("离开时间"), Type::DateTime).hidden())
        .column(Column(QStringLiteral("付费方式"), Type::Long).codeTable(payments, dw::EditStyle::Edit).hidden())
        .column(Column(QStringLiteral("签单编号"), Type::Long).hidden())
        .column(Column(QStringLiteral("预付款"), Type::Decimal).hidden())
        .column(Column(QStringLiteral("实付款"), Type::Decimal).hidden())
        .column(Column(QStringLiteral("离开"), Type::Long).codeTable(states, dw::EditStyle::Edit).hidden())
        .column(Column(QStringLiteral("黑名单"), Type::Long).hidden())
        .column(Column(QStringLiteral("签单部门")).hidden())
        .column(Column(QStringLiteral("签单结账表_签单编号"), Type::Long).hidden())
        .column(Column(QStringLiteral("已结账"), Type::Long).hidden())
        .column(Column(QStringLiteral("fjmc")).hidden())
        .column(Column(QStringLiteral("证件类型")).hidden())
        .column(Column(QStringLiteral("证件号码")).heading(numberHeading).width(170));
}

} // namespace

QString departedGuestsSelect(const QString &condition)
{
    return guestsSelect(QStringLiteral("g.离开 = 1"), condition);
}

const dw::Definition &dw_dj()
{
    static const dw::Definition d = earlierGuestList(QStringLiteral("dw_dj"), QStringLiteral("姓名"),
                                                     QStringLiteral("性别"), QStringLiteral("证件号码"));
    return d;
}

const dw::Definition &dw_dj_e()
{
    static const dw::Definition d = earlierGuestList(QStringLiteral("dw_dj_e"), QStringLiteral("Guest name"),
                                                     QStringLiteral("Sex"), QStringLiteral("Credential no"));
    return d;
}

NameQuery nameQuery(const Dialect &dialect, const QString &typed)
{
    const QString low = plainBeginning(typed);
    const QString high = pastEveryBeginningWith(low);
    const QVariantList arguments{namePattern(typed), low, high};
    const QString range = dialect.likePrefixRange(QStringLiteral("g.姓名"), QStringLiteral(":low"), QStringLiteral(":high"));
    if (range.isEmpty() || high.isEmpty())
        return {dw_dj().sql(), arguments};
    // The state test is kept off its own index (+), which the planner would otherwise walk over
    // every departed guest instead of the name range. For a plain text the range alone is the
    // pattern; else the range narrows the names, so the pattern is no bare argument: the
    // embedded database plans again at every new value of a bare LIKE pattern, a parse per key.
    const bool rangeIsThePattern = low == typed && rangeHoldsExactly(low);
    return {guestsSelect(QStringLiteral("+g.离开 = 1"),
                         (rangeIsThePattern ? QString() : QStringLiteral("g.姓名 LIKE (:pattern || '') AND ")) + range),
            arguments};
}

NameQuery everyDepartedGuest()
{
    return {departedGuestsSelect(), {}};
}

const dw::Definition &dw_search_user_his()
{
    using dw::Column;
    using dw::Type;
    static const dw::Definition d =
        dw::Definition(QStringLiteral("dw_search_user_his"))
            .select(departedGuestsSelect(QStringLiteral("g.登记时间 >= :first AND g.登记时间 <= :last "
                                                        "AND (:pattern = '' OR g.姓名 LIKE :pattern)")),
                    {QStringLiteral("first"), QStringLiteral("last"), QStringLiteral("pattern"), QStringLiteral("letters")})
            .column(Column(QStringLiteral("客人编号")).hidden())
            .column(Column(QStringLiteral("姓名")).heading(QStringLiteral("姓名")).width(units::toPixelsX(288)))
            .column(Column(QStringLiteral("性别"), Type::Long)
                        .heading(QStringLiteral("性别"))
                        .width(units::toPixelsX(178))
                        .codeTable({{1, QStringLiteral("男")}, {0, QStringLiteral("女")}}, dw::EditStyle::Edit))
            .column(Column(QStringLiteral("出生日期"), Type::DateTime)
                        .heading(QStringLiteral("出生日期"))
                        .display(QStringLiteral("yyyy-mm-dd"))
                        .width(units::toPixelsX(366)))
            .column(Column(QStringLiteral("民族")).heading(QStringLiteral("民族")).width(units::toPixelsX(201)))
            .column(Column(QStringLiteral("随行人数"), Type::Long).hidden())
            .column(Column(QStringLiteral("客人类型")).hidden())
            .column(Column(QStringLiteral("登记时间"), Type::DateTime).hidden())
            .column(Column(QStringLiteral("离开时间"), Type::DateTime).hidden())
            .column(Column(QStringLiteral("付费方式"), Type::Long).hidden())
            .column(Column(QStringLiteral("签单编号"), Type::Long).hidden())
            .column(Column(QStringLiteral("预付款"), Type::Decimal).hidden())
            .column(Column(QStringLiteral("实付款"), Type::Decimal).hidden())
            .column(Column(QStringLiteral("离开"), Type::Long).hidden())
            .column(Column(QStringLiteral("黑名单"), Type::Long).hidden())
            .column(Column(QStringLiteral("签单部门")).hidden())
            .column(Column(QStringLiteral("签单结账表_签单编号"), Type::Long).hidden())
            .column(Column(QStringLiteral("已结账"), Type::Long).hidden())
            .column(Column(QStringLiteral("fjmc")).hidden())
            .column(Column(QStringLiteral("证件类型")).heading(QStringLiteral("证件类型")).width(units::toPixelsX(325)))
            .column(Column(QStringLiteral("证件号码")).heading(QStringLiteral("证件号码")).width(units::toPixelsX(846)));
    return d;
}

QVariantList searchArguments(const QDate &firstDay, const QDate &lastDay, const QString &namePart)
{
    const QString part = text::trimSpaces(namePart);
    return {QDateTime(firstDay, QTime(0, 0, 0)), QDateTime(lastDay, QTime(23, 59, 59)),
            part.isEmpty() ? QStringLiteral("") : QLatin1Char('%') + part + QLatin1Char('%')};
}

SearchQuery searchQuery(const Dialect &dialect, const QDate &firstDay, const QDate &lastDay, const QString &nameLetters)
{
    QVariantList arguments = searchArguments(firstDay, lastDay, nameLetters);
    const QString letters = trigramQuery(arguments.at(2).toString());
    arguments << letters;
    // Over a month or less the registration-time index is the shorter way: the names are tested
    // in the index itself, and a common name has far more guests in all the years than in a month.
    const bool longSpan = firstDay.daysTo(lastDay) >= kTrigramSpanDays;
    if (letters.isEmpty() || !longSpan || dialect.backend() != Dialect::Backend::Sqlite)
        return {dw_search_user_his().sql(), arguments};
    // The index's rows are the guests' rowids; the pattern itself still decides, and the order is
    // the one the registration-time index gives the select above. The state and the span are kept
    // off their indexes (+), which the planner would otherwise walk over the whole span.
    return {guestsSelect(QStringLiteral("+g.离开 = 1"),
                         QStringLiteral("+g.登记时间 >= :first AND +g.登记时间 <= :last AND ") + kNameLike
                             + QStringLiteral(" AND g.rowid IN (SELECT rowid FROM ix_客人信息表_姓名_trigram "
                                              "WHERE ix_客人信息表_姓名_trigram MATCH :letters)"))
                + QStringLiteral(" ORDER BY g.登记时间, g.姓名, g.rowid"),
            arguments};
}

QString trigramQuery(const QString &pattern)
{
    QStringList phrases;
    QString run;
    const auto endRun = [&] {
        if (run.toUcs4().size() >= 3)
            phrases << QLatin1Char('"') + QString(run).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        run.clear();
    };
    for (const QChar c : pattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_'))
            endRun();
        else
            run += c;
    }
    endRun();
    return phrases.join(QLatin1Char(' '));
}

QString namePattern(const QString &typed)
{
    return typed + QLatin1Char('%');
}

std::optional<PersonalData> personalData(Transaction &t, const QString &guestNumber)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 姓名, 性别, 出生日期, 民族, 籍贯, 职业, 从何处, 证件类型, 证件号码, 住址 "
                                                "FROM 客人信息表 WHERE 客人编号 = ?"),
                                 {guestNumber});
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    PersonalData data;
    data.name = row->text(QStringLiteral("姓名"));
    data.male = !row->isNull(QStringLiteral("性别")) && row->integer(QStringLiteral("性别")) == 1;
    data.birth = row->dateTime(QStringLiteral("出生日期")).date();
    data.ethnicGroup = row->text(QStringLiteral("民族"));
    data.nativePlace = row->text(QStringLiteral("籍贯"));
    data.occupation = row->text(QStringLiteral("职业"));
    data.remark = row->text(QStringLiteral("从何处"));
    data.documentType = row->text(QStringLiteral("证件类型"));
    data.documentNumber = row->text(QStringLiteral("证件号码"));
    data.address = row->text(QStringLiteral("住址"));
    return data;
}

int rowAfterArrow(int current, int rows, bool down)
{
    if (down)
        return current < rows ? current + 1 : current;
    return current >= 2 ? current - 1 : current;
}

} // namespace earlier_guests
