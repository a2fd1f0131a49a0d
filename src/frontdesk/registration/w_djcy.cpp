#include "frontdesk/registration/w_djcy.h"

#include "frontdesk/registration/names.h"
#include "frontdesk/registration/registration_data.h"
#include "frontdesk/registration/walkin_registration.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

using group_members::Member;

namespace {

const QString kId = QStringLiteral("u_id");
const QString kNumber = QStringLiteral("bh");
const QString kName = QStringLiteral("xm");
const QString kSex = QStringLiteral("xb");
const QString kDocumentType = QStringLiteral("zjlx");
const QString kDocumentNumber = QStringLiteral("zjhm");
const QString kEthnicGroup = QStringLiteral("mz");
const QString kBirth = QStringLiteral("birth");
const QString kAddress = QStringLiteral("dz");
const QString kNationality = QStringLiteral("gb");
const QString kVisa = QStringLiteral("qzyxq");
const QString kFamilyName = QStringLiteral("ex");
const QString kGivenName = QStringLiteral("em");

dw::CodeTable codesOf(const QStringList &values)
{
    QVector<std::pair<QVariant, QString>> entries;
    for (const QString &value : values)
        entries.append({value, value});
    return dw::CodeTable(entries);
}

// d_djcy: one row per member; the sex, the document type and the nationality are chosen from
// their lists (a stored value outside a list shows as stored), the number is given at the save.
dw::Definition d_djcy(const QStringList &nationalities)
{
    dw::Column nationality = dw::Column(kNationality).heading(QStringLiteral("国籍")).width(90).editable();
    if (!nationalities.isEmpty())
        nationality.codeTable(codesOf(nationalities));
    return dw::Definition(QStringLiteral("d_djcy"))
        .column(dw::Column(kId, dw::Type::Long).hidden())
        .column(dw::Column(kNumber).heading(QStringLiteral("编号")).width(40))
        .column(dw::Column(kName).heading(QStringLiteral("姓名")).width(90).editable(30))
        .column(dw::Column(kSex).heading(QStringLiteral("性别")).width(50).codeTable(codesOf(group_members::kSexes)).editable())
        .column(dw::Column(kDocumentType)
                    .heading(QStringLiteral("证件类型"))
                    .width(80)
                    .codeTable(codesOf(group_members::kDocumentTypes))
                    .editable())
        .column(dw::Column(kDocumentNumber).heading(QStringLiteral("证件号码")).width(150).editable(50))
        .column(dw::Column(kEthnicGroup).heading(QStringLiteral("民族")).width(60).editable(50))
        .column(dw::Column(kBirth).heading(QStringLiteral("出生日期")).width(90).editable(20))
        .column(dw::Column(kAddress).heading(QStringLiteral("住址")).width(180).editable(200))
        .column(nationality)
        .column(dw::Column(kVisa).heading(QStringLiteral("签证有效期至")).width(90).editable(20))
        .column(dw::Column(kFamilyName).heading(QStringLiteral("英文姓")).width(80).editable(50))
        .column(dw::Column(kGivenName).heading(QStringLiteral("英文名")).width(80).editable(50));
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

} // namespace

w_djcy::w_djcy(QWidget *parent) : ResponseWindow(QString::fromLatin1(names::w_djcy), parent)
{
    setWindowTitle(QStringLiteral("登记成员资料"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(units::toPixelsX(4400), units::toPixelsY(1600));

    dw_1 = ui::named(new dw::DataWindow(this), "dw_1");
    dw_1->setDataObject(d_djcy({}));
    auto button = [this](const char *name, const QString &text) {
        auto *made = ui::named(new QPushButton(text, this), name);
        made->setAutoDefault(false);
        return made;
    };
    cb_1 = button("cb_1", QStringLiteral("增加"));
    cb_2 = button("cb_2", QStringLiteral("删除"));
    const registration_form::Edition &walkIn = walkin_registration::edition(registration_form::Language::Chinese);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cb_1);
    buttons->addWidget(cb_2);
    for (const walkin_registration::ScanButton &scanButton : walkin_registration::scanButtons(registration_form::Language::Chinese)) {
        QPushButton *made = button(scanButton.name, walkIn.caption(QLatin1String(scanButton.name)));
        connect(made, &QPushButton::clicked, this, [this, kind = scanButton.kind] { scan(kind); });
        buttons->addWidget(made);
    }
    cb_5 = findChild<QPushButton *>(QStringLiteral("cb_5"));
    cb_6 = findChild<QPushButton *>(QStringLiteral("cb_6"));
    cb_7 = findChild<QPushButton *>(QStringLiteral("cb_7"));
    cb_8 = findChild<QPushButton *>(QStringLiteral("cb_8"));
    cb_3 = button("cb_3", QStringLiteral("确定"));
    cb_4 = button("cb_4", QStringLiteral("取消"));
    buttons->addStretch();
    buttons->addWidget(cb_3);
    buttons->addWidget(cb_4);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(dw_1, 1);
    layout->addLayout(buttons);

    connect(cb_1, &QPushButton::clicked, this, &w_djcy::addMember);
    connect(cb_2, &QPushButton::clicked, this, &w_djcy::removeMember);
    connect(cb_3, &QPushButton::clicked, this, &w_djcy::confirm);
    connect(cb_4, &QPushButton::clicked, this, &ResponseWindow::closeLater);
}

void w_djcy::onOpen()
{
    m_draft = qobject_cast<group_members::Draft *>(message().powerObjectParm.value<QObject *>());
    m_guestNumber = m_draft ? QString() : text::trimSpaces(message().stringParm);
    Transaction &t = db::sqlca();
    dw_1->setDataObject(d_djcy(registration::nationalities(t)));
    m_homeCountry = registration::homeCountry(t);

    if (m_draft) {
        showMembers(m_draft->members);
        return;
    }
    // Without a guest there is nothing rows could be stored under: an empty list to close.
    if (m_guestNumber.isEmpty()) {
        dw_1->setReadOnly(true);
        for (QPushButton *button : {cb_1, cb_2, cb_3, cb_5, cb_6, cb_7, cb_8})
            button->setEnabled(false);
        return;
    }
    const auto members = group_members::read(t, m_guestNumber);
    if (!members) {
        cb_3->setEnabled(false);
        msg::messageBox(QStringLiteral("错误"), t.failureReason(QStringLiteral("读取成员资料出错!")), msg::Icon::StopSign);
        return;
    }
    for (const Member &m : *members) {
        m_stored.insert(*m.id, m);
        m_storedOrder << *m.id;
    }
    showMembers(*members);
}

void w_djcy::showMembers(const QVector<Member> &members)
{
    dw::DataStore &rows = dw_1->store();
    for (const Member &m : members) {
        const int row = rows.insertRow();
        if (m.id)
            rows.setItem(row, kId, *m.id);
        const std::pair<const QString &, const QString &> items[] = {
            {kNumber, m.number},        {kName, m.name},         {kSex, m.sex},
            {kDocumentType, m.documentType}, {kDocumentNumber, m.documentNumber}, {kEthnicGroup, m.ethnicGroup},
            {kBirth, m.birth},          {kAddress, m.address},   {kNationality, m.nationality},
            {kVisa, m.visaValidUntil},  {kFamilyName, m.familyName}, {kGivenName, m.givenName},
        };
        for (const auto &[column, value] : items)
            rows.setItem(row, column, value);
    }
    rows.resetUpdate();
    if (rows.rowCount() > 0)
        dw_1->setRow(1);
}

Member w_djcy::memberOf(int row) const
{
    const dw::DataStore &rows = dw_1->store();
    Member m;
    if (!rows.item(row, kId).isNull())
        m.id = rows.itemLong(row, kId);
    m.number = rows.itemString(row, kNumber);
    m.name = rows.itemString(row, kName);
    m.sex = rows.itemString(row, kSex);
    m.documentType = rows.itemString(row, kDocumentType);
    m.documentNumber = rows.itemString(row, kDocumentNumber);
    m.ethnicGroup = rows.itemString(row, kEthnicGroup);
    m.birth = rows.itemString(row, kBirth);
    m.address = rows.itemString(row, kAddress);
    m.nationality = rows.itemString(row, kNationality);
    m.visaValidUntil = rows.itemString(row, kVisa);
    m.familyName = rows.itemString(row, kFamilyName);
    m.givenName = rows.itemString(row, kGivenName);
    return m;
}

int w_djcy::addMember()
{
    dw_1->acceptText();
    const int row = dw_1->store().insertRow();
    if (!m_homeCountry.isEmpty())
        dw_1->store().setItem(row, kNationality, m_homeCountry);
    dw_1->scrollToRow(row);
    dw_1->setRow(row);
    return row;
}

void w_djcy::removeMember()
{
    if (dw_1->rowCount() == 0)
        return;
    dw_1->acceptText();
    if (msg::messageBox(QStringLiteral("询问:"), QStringLiteral("你确实想删除吗!"), msg::Icon::Question, msg::Buttons::YesNo, 2) != 1)
        return;
    // A stored member goes from the database with 确定.
    if (const int row = dw_1->getRow(); row >= 1)
        dw_1->store().deleteRow(row);
}

void w_djcy::scan(registration::DocumentScan kind)
{
    dw_1->acceptText();
    const int row = dw_1->getRow() >= 1 ? dw_1->getRow() : addMember();
    const QString guest = m_draft ? m_draft->guestNumber : m_guestNumber;
    const registration::ScanOutcome outcome =
        registration::scanDocument(kind, guest + QLatin1Char('-') + group_members::numberOf(row));
    if (outcome.ok) {
        dw::DataStore &rows = dw_1->store();
        rows.setItem(row, kName, outcome.name);
        rows.setItem(row, kSex, outcome.male ? group_members::kSexes.at(0) : group_members::kSexes.at(1));
        rows.setItem(row, kEthnicGroup, outcome.ethnicGroup);
        rows.setItem(row, kBirth, dateText(outcome.birth));
        rows.setItem(row, kAddress, outcome.address);
        rows.setItem(row, kDocumentNumber, outcome.number);
        if (outcome.documentType)
            rows.setItem(row, kDocumentType, *outcome.documentType);
        if (outcome.validUntil)
            rows.setItem(row, kVisa, dateText(*outcome.validUntil));
    }
    if (!outcome.message.isEmpty())
        msg::messageBox(QStringLiteral("提示"), outcome.message);
}

void w_djcy::confirm()
{
    if (!dw_1->acceptText())
        return;
    QVector<Member> listed;
    for (int row = 1; row <= dw_1->rowCount(); ++row)
        listed << memberOf(row);

    if (m_draft) {
        QVector<Member> kept;
        for (const Member &m : std::as_const(listed)) {
            if (!m.isBlank())
                kept << m;
        }
        m_draft->members = kept;
        closeLater();
        return;
    }

    group_members::Changes changes;
    QSet<qint64> kept;
    for (const Member &m : std::as_const(listed)) {
        if (m.id) {
            kept.insert(*m.id);
            const Member stored = m_stored.value(*m.id);
            if (!m.sameTexts(stored))
                changes.corrected << group_members::Correction{stored, m};
        } else if (!m.isBlank()) {
            changes.added << m;
        }
    }
    for (const qint64 id : std::as_const(m_storedOrder)) {
        if (!kept.contains(id))
            changes.removed << id;
    }
    // A failed save has been reported; the list stays as edited for another try.
    if (!changes.isEmpty() && !group_members::save(m_guestNumber, changes))
        return;
    closeLater();
}
