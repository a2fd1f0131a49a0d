#include "hr/payroll/w_rsygxx.h"

#include "hotel/photo_view.h"
#include "hotel/photos.h"
#include "hr/payroll/names.h"
#include "hr/payroll/staff_data.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/dw_store.h"
#include "platform/gbk_validator.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/w_renskin.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The form is a grid of four columns, each a label and its field; a field may span the columns
// after its own.
struct FormColumn {
    int labelX, labelWidth, fieldX, fieldWidth;
};
constexpr FormColumn kColumns[] = {{20, 250, 280, 360}, {650, 170, 830, 420}, {1260, 250, 1520, 300}, {1830, 250, 2090, 440}};
constexpr int kRowY[] = {64, 180, 296, 412, 528};
constexpr int kFieldHeight = 88;

int fieldWidth(int column, int columns)
{
    const FormColumn &last = kColumns[column + columns - 1];
    return last.fieldX + last.fieldWidth - kColumns[column].fieldX;
}

QLabel *label(QWidget *window, const char *name, const QString &text, int column, int row)
{
    QLabel *l = ui::label(window, name, text,
                          units::rect(kColumns[column].labelX, kRowY[row] + 12, kColumns[column].labelWidth, 64));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

template <typename Field>
Field *field(QWidget *window, const char *name, int column, int row, int columns = 1)
{
    return ui::make<Field>(window, name,
                           units::rect(kColumns[column].fieldX, kRowY[row], fieldWidth(column, columns), kFieldHeight));
}

QLineEdit *edit(QWidget *window, const char *name, int column, int row, int bytes, int columns = 1)
{
    auto *e = field<QLineEdit>(window, name, column, row, columns);
    e->setValidator(new GbkLimitValidator(bytes, e));
    return e;
}

QComboBox *list(QWidget *window, const char *name, int column, int row, const QStringList &items = {})
{
    auto *combo = field<QComboBox>(window, name, column, row);
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

nvo_color_editmask *date(QWidget *window, const char *name, int column, int row)
{
    auto *em = field<nvo_color_editmask>(window, name, column, row);
    em->setMask(nvo_color_editmask::MaskType::Date, QStringLiteral("yyyy-mm-dd"));
    return em;
}

QPushButton *button(QWidget *window, const char *name, const QString &caption, const QRect &place)
{
    auto *b = ui::make<QPushButton>(window, name, place);
    b->setText(caption);
    b->setAutoDefault(false);
    return b;
}

QString dateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The list's items after a read: the first one shown.
void fill(QComboBox *combo, const QStringList &items)
{
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

} // namespace

w_rsygxx::w_rsygxx(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_rsygxx), parent)
{
    setWindowTitle(QStringLiteral("员工档案管理"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint);
    resize(units::toPixelsX(2990), units::toPixelsY(2120));

    gb_1 = ui::make<QGroupBox>(this, "gb_1", units::rect(10, 12, 2540, 650));

    st_1 = label(this, "st_1", QStringLiteral("员工编号:"), 0, 0);
    sle_bh = edit(this, "sle_bh", 0, 0, staff::kNumberBytes);
    st_2 = label(this, "st_2", QStringLiteral("姓名:"), 1, 0);
    sle_xm = edit(this, "sle_xm", 1, 0, staff::kNameBytes);
    st_3 = label(this, "st_3", QStringLiteral("性别:"), 2, 0);
    ddlb_xb = list(this, "ddlb_xb", 2, 0, staff::kSexes);
    st_4 = label(this, "st_4", QStringLiteral("出生日期:"), 3, 0);
    em_1 = date(this, "em_1", 3, 0);

    st_5 = label(this, "st_5", QStringLiteral("身份证:"), 0, 1);
    sle_sfz = edit(this, "sle_sfz", 0, 1, staff::kIdNumberBytes, 2);
    st_6 = label(this, "st_6", QStringLiteral("学历:"), 2, 1);
    ddlb_xl = list(this, "ddlb_xl", 2, 1, staff::kEducations);
    st_7 = label(this, "st_7", QStringLiteral("入职时间:"), 3, 1);
    em_2 = date(this, "em_2", 3, 1);

    st_8 = label(this, "st_8", QStringLiteral("部门:"), 0, 2);
    ddlb_bm = list(this, "ddlb_bm", 0, 2);
    st_9 = label(this, "st_9", QStringLiteral("职务:"), 1, 2);
    ddlb_zw = list(this, "ddlb_zw", 1, 2);
    st_10 = label(this, "st_10", QStringLiteral("联系电话:"), 2, 2);
    sle_lxdh = edit(this, "sle_lxdh", 2, 2, staff::kPhoneBytes, 2);

    st_11 = label(this, "st_11", QStringLiteral("家庭住址:"), 0, 3);
    sle_jtzz = edit(this, "sle_jtzz", 0, 3, staff::kHomeAddressBytes, 2);
    st_12 = label(this, "st_12", QStringLiteral("家庭电话:"), 2, 3);
    sle_jtdh = edit(this, "sle_jtdh", 2, 3, staff::kPhoneBytes, 2);

    st_13 = label(this, "st_13", QStringLiteral("备注:"), 0, 4);
    sle_bz = edit(this, "sle_bz", 0, 4, staff::kRemarksBytes, 4);

    gb_2 = ui::make<QGroupBox>(this, "gb_2", units::rect(2560, 12, 420, 530));
    p_1 = ui::make<QLabel>(this, "p_1", units::rect(2574, 48, 392, 480));
    cb_1 = button(this, "cb_1", QStringLiteral("修改照片"), units::rect(2590, 556, 360, 100));

    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", units::rect(10, 688, 2970, 1260));
    dw_1->setDataObject(staff::d_rsygxx());
    dw_1->setReadOnly(true);

    cb_2 = button(this, "cb_2", QStringLiteral("新增(&A)"), units::rect(150, 1984, 380, 100));
    cb_5 = button(this, "cb_5", QStringLiteral("修改(&U)"), units::rect(710, 1984, 380, 100));
    cb_3 = button(this, "cb_3", QStringLiteral("保存(&S)"), units::rect(1270, 1984, 380, 100));
    cb_3->setEnabled(false);
    cb_6 = button(this, "cb_6", QStringLiteral("删除(&D)"), units::rect(1830, 1984, 380, 100));
    cb_4 = button(this, "cb_4", QStringLiteral("退出(&E)"), units::rect(2390, 1984, 380, 100));

    ole_1 = new ole_skin(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));
    ole_1->setGeometry(units::rect(2830, 0, 146, 128));
    ole_1->hide();

    ui::setTabOrder({sle_bh, sle_xm, ddlb_xb, em_1, sle_sfz, ddlb_xl, em_2, ddlb_bm, ddlb_zw, sle_lxdh, sle_jtzz, sle_jtdh,
                     sle_bz, cb_1, dw_1, cb_2, cb_5, cb_3, cb_6, cb_4});

    connect(dw_1, &dw::DataWindow::rowFocusChanged, this, &w_rsygxx::showRowPhoto);
    connect(cb_1, &QPushButton::clicked, this, &w_rsygxx::changePhoto);
    connect(cb_2, &QPushButton::clicked, this, &w_rsygxx::addNew);
    connect(cb_5, &QPushButton::clicked, this, &w_rsygxx::modify);
    connect(cb_3, &QPushButton::clicked, this, &w_rsygxx::save);
    connect(cb_6, &QPushButton::clicked, this, &w_rsygxx::deleteRow);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

void w_rsygxx::onOpen()
{
    skin_loading::load(this, ole_1);
    m_placeholder = photos::placeholder();
    const QString today = dateText(pcNow().date());
    em_1->setText(today);
    em_2->setText(today);
    centre();
    QMetaObject::invokeMethod(this, &w_rsygxx::ue_1, Qt::QueuedConnection);
    dw_1->setTransObject(db::sqlca());
    retrieveList();
    setMode(Mode::Browse);
}

void w_rsygxx::ue_1()
{
    m_departments = staff::departmentNames(db::sqlca());
    fill(ddlb_bm, m_departments);
    m_posts = staff::postNames(db::sqlca());
    fill(ddlb_zw, m_posts);
}

void w_rsygxx::setMode(Mode mode)
{
    m_mode = mode;
    cb_2->setEnabled(mode != Mode::Modifying);
    cb_5->setEnabled(mode != Mode::Adding);
    cb_3->setEnabled(mode != Mode::Browse);
    dw_1->setEnabled(mode == Mode::Browse);
    // Browse leaves the number field as it was: after a modify it stays disabled until add.
    if (mode != Mode::Browse)
        sle_bh->setEnabled(mode == Mode::Adding);
}

void w_rsygxx::retrieveList()
{
    dw_1->retrieve();
    showRowPhoto(dw_1->getRow());
}

void w_rsygxx::showRowPhoto(int row)
{
    if (row < 1 || row > dw_1->rowCount())
        return;
    const auto stored = photos::readStored(db::sqlca(), photos::kStaff, dw_1->store().itemString(row, QStringLiteral("bh")));
    if (!stored)
        return;
    // Only a null photo stands for none: an empty one shows as empty.
    photos::show(p_1, stored->isNull ? m_placeholder : stored->bytes);
}

void w_rsygxx::addNew()
{
    setMode(Mode::Adding);
    photos::show(p_1, m_placeholder);
    sle_bh->setFocus();
}

void w_rsygxx::modify()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    setMode(Mode::Modifying);
    const dw::DataStore &rows = dw_1->store();
    const auto item = [&](const char *column) { return rows.itemString(row, QString::fromLatin1(column)); };
    sle_bh->setText(item("bh"));
    sle_xm->setText(item("xm"));
    em_1->setText(dateText(rows.itemDateTime(row, QStringLiteral("csrq")).date()));
    em_2->setText(dateText(rows.itemDateTime(row, QStringLiteral("rzsj")).date()));
    ui::showValue(ddlb_xb, staff::kSexes, item("xb"));
    ui::showValue(ddlb_bm, m_departments, item("bm"));
    ui::showValue(ddlb_zw, m_posts, item("zw"));
    sle_sfz->setText(item("sfz"));
    sle_lxdh->setText(item("lxdh"));
    sle_jtzz->setText(item("jtzz"));
    sle_jtdh->setText(item("jtdh"));
    ui::showValue(ddlb_xl, staff::kEducations, item("xl"));
    sle_bz->setText(item("bz"));
    sle_xm->setFocus();
}

staff::Employee w_rsygxx::typed() const
{
    staff::Employee e;
    e.number = sle_bh->text();
    e.name = sle_xm->text();
    e.sex = ddlb_xb->currentText();
    e.birth = em_1->date();
    e.idNumber = sle_sfz->text();
    e.education = ddlb_xl->currentText();
    e.department = ddlb_bm->currentText();
    e.post = ddlb_zw->currentText();
    e.hired = em_2->date();
    e.homeAddress = sle_jtzz->text();
    e.homePhone = sle_jtdh->text();
    e.phone = sle_lxdh->text();
    e.remarks = sle_bz->text();
    return staff::asSaved(e);
}

void w_rsygxx::save()
{
    if (m_mode == Mode::Browse)
        return;
    const staff::Employee employee = typed();
    const staff::Missing missing = staff::firstMissing(employee);
    if (missing != staff::Missing::None) {
        msg::messageBox(QStringLiteral("提示"), staff::missingText(missing));
        QWidget *const focus[] = {nullptr, sle_bh, sle_xm, ddlb_bm, ddlb_zw};
        focus[int(missing)]->setFocus();
        return;
    }
    // A refusal keeps the mode and the form, so that the same save can be tried again.
    Operation op(db::sqlca(), QStringLiteral("错误"));
    const bool adding = m_mode == Mode::Adding;
    if (!(adding ? staff::insert(op, employee) : staff::update(op, employee)) || !op.commit())
        return;
    msg::messageBox(QStringLiteral("提示"), adding ? QStringLiteral("生成员工信息成功!") : QStringLiteral("修改员工信息成功!"));
    retrieveList();
    setMode(Mode::Browse);
    for (QLineEdit *field : {sle_bh, sle_xm, sle_sfz, sle_lxdh, sle_jtdh, sle_jtzz, sle_bz})
        field->clear();
}

void w_rsygxx::deleteRow()
{
    const int row = dw_1->getRow();
    if (row < 1 || row > dw_1->rowCount())
        return;
    const QString name = dw_1->store().itemString(row, QStringLiteral("xm"));
    const QString number = dw_1->store().itemString(row, QStringLiteral("bh"));
    if (msg::messageBox(QStringLiteral("询问:"), QStringLiteral("确认删除") + name + QStringLiteral("的记录,并同时进行保存吗?"),
                        msg::Icon::Question, msg::Buttons::YesNo, 2)
        == 1) {
        Operation op(db::sqlca(), QStringLiteral("错误"));
        if (staff::remove(op, number))
            op.commit();
    }
    retrieveList();
}

void w_rsygxx::changePhoto()
{
    if (m_mode != Mode::Modifying)
        return;
    windows::openByNameWithParm(QString::fromLatin1(names::w_rspicxg), sle_bh->text());
    const QByteArray stored = message().powerObjectParm.toByteArray();
    if (!stored.isEmpty())
        photos::show(p_1, stored);
}
