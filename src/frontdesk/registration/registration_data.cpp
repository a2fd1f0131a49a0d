/*
 * Holds the data side of guest registration: the choice lists, the card lookup, the checks before
 * a save, the new account and the VIP step. A save goes through refusalBeforeSave(), then
 * registerGuest(), which writes the account and its members in one operation on sqlca. vipStep()
 * belongs after that, since its failure text says the guest is already registered; it works on the
 * member transaction under a commit of its own, so a failure there leaves the registration
 * standing. Several functions return an empty value both for no row and for a failed read, and
 * only sqlcode tells them apart.
 */
#include "frontdesk/registration/registration_data.h"

#include "hotel/guest_numbers.h"
#include "hotel/id_number.h"
#include "hotel/session.h"
#include "hotel/settings_rows.h"
#include "platform/clock.h"
#include "platform/operation.h"
#include "platform/text.h"
#include "platform/transaction.h"

namespace registration {
namespace {

// A list's texts in the order read, each trimmed; nothing when the read failed.
std::optional<QStringList> trimmedTexts(Transaction &t, const QString &sql, const QVariantList &binds = {})
{
    auto texts = t.selectTexts(sql, binds);
    if (!texts)
        return std::nullopt;
    for (QString &entry : *texts)
        entry = text::trimSpaces(entry);
    return texts;
}

// A code type without entries gives an empty list, which is a success; only a failed read gives
// nothing and stops readLists().
std::optional<QStringList> codeList(Transaction &t, const QString &code)
{
    return trimmedTexts(t, QStringLiteral("SELECT 代码名称 FROM 信息代码表 WHERE 代码类型 = ?"), {code});
}

// Reads that show nothing on failure keep what was read: none here, as a failed select reads nothing.
QStringList textsOrNone(Transaction &t, const QString &sql)
{
    return t.selectTexts(sql).value_or(QStringList());
}

// Blank names are dropped and the contract type is put last whatever was read, so the list has at
// least that one entry.
QStringList guestTypes(Transaction &t)
{
    QStringList types;
    for (const QString &name : settings_rows::stayTypes(t)) {
        const QString trimmed = text::trimSpaces(name);
        if (!trimmed.isEmpty())
            types << trimmed;
    }
    types << kContractGuestType;
    return types;
}

QString nullAsEmpty(const Row &row, const QString &column)
{
    return text::trimSpaces(row.text(column));
}

// Binds name, document type and document number, in that order. The outer brackets matter because
// the callers append an AND: without them 黑名单 = 1 or 离开 = 0 would apply to the document match
// alone, and a matching name would count whatever its state.
const QString kNamesakeCondition = QStringLiteral("(姓名 = ? OR (证件类型 = ? AND 证件号码 = ?))");

} // namespace

// The tag is both the 代码类型 that codeList() looks up and the mark shown in readFailureText(). For
// the sign bill units it serves the message only, as their list comes from 签单部门表.
QString tagOf(CodeList list)
{
    switch (list) {
    case CodeList::DocumentTypes: return QStringLiteral("zjlx");
    case CodeList::Occupations: return QStringLiteral("zy");
    case CodeList::EthnicGroups: return QStringLiteral("mz");
    case CodeList::Purposes: return QStringLiteral("lcsy");
    case CodeList::SignBillUnits: return QStringLiteral("qdbm");
    }
    return {};
}

QString readFailureText(CodeList list)
{
    return QStringLiteral("数据读取错误(%1)\n请重试或与系统管理员联系").arg(tagOf(list));
}

// Stops at the first required list that cannot be read and names it in `failed`. If the purposes
// fail, for example, document types, occupations and ethnic groups are filled, `failed` is
// Purposes, and guest types, sign bill units and nationalities are not read. Salespersons,
// contract units and nationalities may fail without stopping it.
Lists readLists(Transaction &t)
{
    Lists lists;
    lists.documentTypes = codeList(t, tagOf(CodeList::DocumentTypes));
    if (!lists.documentTypes) {
        lists.failed = CodeList::DocumentTypes;
        return lists;
    }
    // kNoSalesperson stands first, so that choice is there even when the table is empty or
    // unreadable; salespersonNumber() recognises the same text.
    lists.salespersons = QStringList{kNoSalesperson} + textsOrNone(t, QStringLiteral("SELECT 业务员姓名 FROM 业务员表"));
    lists.contractUnits = textsOrNone(t, QStringLiteral("SELECT xydwmc FROM u_xydwb ORDER BY jc"));

    const std::pair<CodeList, std::optional<QStringList> *> codeLists[] = {
        {CodeList::Occupations, &lists.occupations},
        {CodeList::EthnicGroups, &lists.ethnicGroups},
        {CodeList::Purposes, &lists.purposes},
    };
    for (const auto &[list, target] : codeLists) {
        *target = codeList(t, tagOf(list));
        if (!*target) {
            lists.failed = list;
            return lists;
        }
    }
    lists.guestTypes = guestTypes(t);
    lists.signBillUnits = trimmedTexts(t, QStringLiteral("SELECT 部门名称 FROM 签单部门表 ORDER BY 简称"));
    if (!lists.signBillUnits) {
        lists.failed = CodeList::SignBillUnits;
        return lists;
    }
    lists.nationalities = nationalities(t);
    lists.homeCountry = homeCountry(t);
    return lists;
}

QStringList nationalities(Transaction &t)
{
    return textsOrNone(t, QStringLiteral("SELECT gb FROM jd_gbb"));
}

QString homeCountry(Transaction &t)
{
    const auto home = t.selectOne(QStringLiteral("SELECT gb FROM jd_bgb"));
    return t.sqlcode == 0 && home ? home->text(QStringLiteral("gb")) : QString();
}

QStringList travelAgencies(Transaction &t)
{
    return textsOrNone(t, QStringLiteral("SELECT mc FROM u_lxs ORDER BY jc"));
}

// Two independent reads under the same trimmed number: the second runs whatever the first gave, so
// a card may have an account, a profile, both or neither. A failed read looks like a missing row.
// In the profile, sfz, mc and jg are the columns into which vipStep() writes document number,
// ethnic group and native place.
Card lookUpCard(Transaction &member, const QString &cardNumber)
{
    Card card;
    const QString number = text::trimSpaces(cardNumber);
    const auto account = member.selectOne(QStringLiteral("SELECT hyxm, hyxb, csrq, dqjf FROM xy_hygl WHERE hybh = ?"), {number});
    if (member.sqlcode == 0 && account) {
        card.account = CardAccount{account->text(QStringLiteral("hyxm")),
                                   account->text(QStringLiteral("hyxb")) == QStringLiteral("男"),
                                   account->dateTime(QStringLiteral("csrq")).date(), account->text(QStringLiteral("dqjf"))};
    }
    const auto profile =
        member.selectOne(QStringLiteral("SELECT khmc, xb, sfz, mc, jg, csrq FROM u_vipkh WHERE hykh = ?"), {number});
    if (member.sqlcode == 0 && profile) {
        card.profile = CardProfile{profile->text(QStringLiteral("khmc")),
                                   profile->text(QStringLiteral("xb")) == QStringLiteral("男"),
                                   profile->dateTime(QStringLiteral("csrq")).date(),
                                   profile->text(QStringLiteral("sfz")),
                                   profile->text(QStringLiteral("mc")),
                                   profile->text(QStringLiteral("jg"))};
    }
    return card;
}

// Blanks count as missing. Only the Chinese form demands the document number, and only it gets a
// text; the other form gets an empty Refusal, which still refuses.
std::optional<Refusal> missingFields(const Guest &guest, RequiredFields form)
{
    const bool signBill = guest.payment == 2;
    const bool chinese = form == RequiredFields::Chinese;
    QStringList required{guest.name, guest.documentType, guest.guestType};
    if (chinese)
        required << guest.documentNumber;
    if (signBill)
        required << guest.signBillUnit;
    for (const QString &value : required) {
        if (!text::trimSpaces(value).isEmpty())
            continue;
        if (!chinese)
            return Refusal{};
        // The text follows the payment, not the field that is missing: with a sign bill, a blank
        // name also gives the sign bill text.
        return Refusal{QStringLiteral("提示"), signBill ? kRequiredSignBillText : kRequiredText};
    }
    return std::nullopt;
}

// An empty number passes here because missingFields() already decides whether the form may leave
// it out.
std::optional<Refusal> invalidIdNumber(const Guest &guest)
{
    if (text::trimSpaces(guest.documentNumber).isEmpty())
        return std::nullopt;
    const auto failed = id_number::refusalOnSave(text::trimSpaces(guest.documentType), guest.documentNumber);
    if (!failed)
        return std::nullopt;
    return Refusal{failed->title, failed->message};
}

std::optional<Refusal> blacklisted(Transaction &t, const Guest &guest)
{
    const auto row = t.selectOne(QStringLiteral("SELECT 理由 FROM 客人信息表 WHERE %1 AND 黑名单 = 1").arg(kNamesakeCondition),
                                 {guest.name, guest.documentType, guest.documentNumber});
    // A read that failed refuses too: without an answer the guest cannot be taken as not listed.
    // No row at all means not listed.
    if (t.sqlcode < 0)
        return Refusal{QStringLiteral("错误"), kBlacklistReadFailed};
    if (t.sqlcode != 0 || !row)
        return std::nullopt;
    // Both texts go in through one arg() call, so a %2 inside the guest's name stays as typed and
    // is not replaced by the reason.
    return Refusal{QStringLiteral("提示"),
                   QStringLiteral("对不起，该客人【%1】因为%2被加入黑名单\n在未消除黑名单之前，不得登记！")
                       .arg(text::trimSpaces(guest.name), nullAsEmpty(*row, QStringLiteral("理由"))),
                   true};
}

// The first refusal wins. The two checks that need no database come first, and the blacklist is
// read only for a guest whose fields have passed them.
std::optional<Refusal> refusalBeforeSave(Transaction &t, const Guest &guest, RequiredFields form)
{
    if (auto refusal = missingFields(guest, form))
        return refusal;
    if (auto refusal = invalidIdNumber(guest))
        return refusal;
    return blacklisted(t, guest);
}

// Counts accounts with 离开 0 only; a row fresh from insertGuest() carries 3 and is not among them.
// A failed read counts as 0, so no question is asked.
int inHouseNamesakes(Transaction &t, const Guest &guest)
{
    const auto row = t.selectOne(QStringLiteral("SELECT COUNT(*) AS n FROM 客人信息表 WHERE %1 AND 离开 = 0").arg(kNamesakeCondition),
                                 {guest.name, guest.documentType, guest.documentNumber});
    return t.sqlcode == 0 && row ? int(row->integer(QStringLiteral("n"))) : 0;
}

QString namesakeQuestion(const QString &name)
{
    return QStringLiteral("有一个或一个以上的同名或同证件的客户【%1】还没有结账！\n你是否允许这个名字再登记一个客户ID？")
        .arg(text::trimSpaces(name));
}

// Empty means either no such name or a failed read. A caller that must know which has to look at
// t.sqlcode before running anything else on t, and only if the name is not kNoSalesperson, for
// which nothing is read.
QString salespersonNumber(Transaction &t, const QString &salespersonName)
{
    if (salespersonName == kNoSalesperson)
        return kNoSalesperson;
    const auto row = t.selectOne(QStringLiteral("SELECT 业务员编号 FROM 业务员表 WHERE 业务员姓名 = ?"), {salespersonName});
    return t.sqlcode == 0 && row ? row->text(QStringLiteral("业务员编号")) : QString();
}

QString insertFailedText(const QString &name)
{
    return QStringLiteral("客人【%1】资料加入数据库失败\n请重试或与管理员联系").arg(text::trimSpaces(name));
}

// Leaves the commit to the caller, who owns the operation, so that more rows can join the same
// transaction. Returns the number the account was stored under, or nothing.
std::optional<QString> insertGuest(Operation &op, const Guest &guest)
{
    Transaction &t = op.transaction();
    const QString salesperson = salespersonNumber(t, guest.salesperson);
    // An unread salesperson is not "none": the registration fails rather than lose him.
    if (guest.salesperson != kNoSalesperson && t.sqlcode == -1) {
        op.failWithDatabaseText(insertFailedText(guest.name));
        return std::nullopt;
    }
    // `columns` and `values` run in parallel and must grow together. Both start with 22 entries;
    // the optional parts and the registration time are added to each in the same order.
    QStringList columns{QStringLiteral("客人编号"), QStringLiteral("姓名"),      QStringLiteral("协议单位"),
                        QStringLiteral("性别"),     QStringLiteral("出生日期"),  QStringLiteral("民族"),
                        QStringLiteral("籍贯"),     QStringLiteral("职业"),      QStringLiteral("从何处"),
                        QStringLiteral("到何处"),   QStringLiteral("来此事由"),  QStringLiteral("随行人数"),
                        QStringLiteral("登记处理服务员"), QStringLiteral("客人类型"), QStringLiteral("证件类型"),
                        QStringLiteral("证件号码"), QStringLiteral("住址"),      QStringLiteral("付费方式"),
                        QStringLiteral("业务员编号"), QStringLiteral("客人类别"), QStringLiteral("lxs"),
                        QStringLiteral("gb")};
    QVariantList values{QVariant(),  // the number, bound per try
                        guest.name,
                        guest.contractUnit,
                        guest.male ? 1 : 0,
                        QDateTime(guest.birth.isValid() ? guest.birth : kUnknownBirth, QTime(0, 0)),
                        guest.ethnicGroup,
                        guest.nativePlace,
                        guest.occupation,
                        guest.remark,
                        guest.telephone,
                        guest.purpose,
                        guest.companions,
                        session::current().login_name,
                        guest.guestType,
                        guest.documentType,
                        guest.documentNumber,
                        guest.address,
                        guest.payment,
                        salesperson,
                        guest.category,
                        guest.travelAgency,
                        guest.nationality};
    // For other payments the two columns are left out of the INSERT altogether, so the table's own
    // defaults apply.
    if (guest.payment == 2) {
        columns << QStringLiteral("签单部门") << QStringLiteral("具体签单人");
        values << guest.signBillUnit << guest.signer;
    }
    if (guest.memberCard) {
        columns << QStringLiteral("yktkh");
        values << *guest.memberCard;
    }
    if (guest.foreign) {
        columns << QStringLiteral("ex") << QStringLiteral("em") << QStringLiteral("qzyxq");
        values << guest.foreign->familyName << guest.foreign->givenName << guest.foreign->visaValidUntil;
    }
    columns << QStringLiteral("登记时间");
    values << f_getdate();
    // Counted after the last column is added: 23 marks for a guest with none of the optional
    // parts, 25 with a sign bill, 26 with a member card as well. The fixed columns need no marks.
    const QStringList marks(columns.size(), QStringLiteral("?"));
    // Fixed values: registered and not yet in a room, no money, not from a reservation.
    const QString sql = QStringLiteral("INSERT INTO 客人信息表 (%1, 预付款, 离开, 黑名单, 实付款, csyfk, yd_flag) "
                                       "VALUES (%2, 0, 3, 0, 0, 0, '0')")
                            .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    return guest_numbers::insertUnderNextNumber(
        op, guest_numbers::kGuests,
        [&](Transaction &tr, const QString &number) {
            // Only the first value changes from one try to the next; the statement and the other
            // values are reused.
            values[0] = number;
            return tr.execute(sql, values);
        },
        insertFailedText(guest.name));
}

std::optional<QString> registerGuest(const Guest &guest)
{
    Operation op(db::sqlca());
    const auto number = insertGuest(op, guest);
    // The members need the account's number, so they come second. The number is handed out only
    // once the commit has succeeded; a caller never gets one for a registration that was not
    // stored.
    if (!number || !group_members::insert(op, *number, guest.members) || !op.commit())
        return std::nullopt;
    return number;
}

// Looks for a VIP with the same name and document number and returns his profile; otherwise it may
// create one from the guest. When there is nothing to do, the outcome goes back as constructed.
VipOutcome vipStep(Transaction &member, const Guest &guest, bool createVips)
{
    VipOutcome outcome;
    const auto known = member.selectOne(
        QStringLiteral("SELECT ah, xf, zf, lxdh, qq, email, jtzz FROM u_vipkh WHERE khmc = ? AND sfz = ?"),
        {guest.name, guest.documentNumber});
    if (member.sqlcode == 0 && known) {
        outcome.kind = VipOutcome::Known;
        // The columns are fetched by name, so their order here need not follow the SELECT.
        outcome.profile = VipProfile{known->text(QStringLiteral("lxdh")), known->text(QStringLiteral("qq")),
                                     known->text(QStringLiteral("email")), known->text(QStringLiteral("jtzz")),
                                     known->text(QStringLiteral("ah")), known->text(QStringLiteral("xf")),
                                     known->text(QStringLiteral("zf"))};
        return outcome;
    }
    // After a failed read it is not known whether the VIP exists, so none is created, which could
    // double him. Only guests registered with kIdCard become VIPs.
    if (member.sqlcode < 0 || !createVips || guest.documentType != kIdCard)
        return outcome;

    Operation op(member, QStringLiteral("错误"));
    const QString sql = QStringLiteral("INSERT INTO u_vipkh (vipbh, khmc, khdj, lb, csrq, xb, mc, jg, sfz, ljjf, xfcs) "
                                       "VALUES (?, ?, '一级', ?, ?, ?, ?, ?, ?, 0, 0)");
    const auto number = guest_numbers::insertUnderNextNumber(
        op, guest_numbers::kVips,
        [&](Transaction &t, const QString &vipNumber) {
            return t.execute(sql, {vipNumber, guest.name, guest.category,
                                   QDateTime(guest.birth.isValid() ? guest.birth : kUnknownBirth, QTime(0, 0)),
                                   guest.male ? QStringLiteral("男") : QStringLiteral("女"), guest.ethnicGroup,
                                   guest.nativePlace, guest.documentNumber});
        },
        vipInsertFailedText(guest.name));
    // A number drawn under a commit that then fails is not reported: outcome.number is set only
    // for a VIP that was stored.
    if (!number || !op.commit(vipInsertFailedText(guest.name))) {
        outcome.kind = VipOutcome::Failed;
        return outcome;
    }
    outcome.kind = VipOutcome::Created;
    outcome.number = *number;
    return outcome;
}

QString vipInsertFailedText(const QString &name)
{
    return QStringLiteral("客人【%1】已登记，但加入VIP客户失败").arg(text::trimSpaces(name));
}

QString vipProfileTitle(const QString &name)
{
    return QStringLiteral("VIP客户") + text::trimSpaces(name);
}

QString vipProfileText(const VipProfile &p)
{
    return QStringLiteral("联系电话:") + p.telephone + QStringLiteral("QQ:") + p.messenger + QStringLiteral("E_mail:") +
           p.email + QStringLiteral("\n家庭住址:") + p.homeAddress + QStringLiteral("\n个人爱好:") + p.hobbies +
           QStringLiteral("\n在店常消费:") + p.usualSpending + QStringLiteral("\n常住房间:") + p.usualRoom;
}

} // namespace registration
