#include "charges/rules/w_zdfjfgz.h"

#include "charges/rules/hourly_rules_data.h"
#include "charges/rules/names.h"
#include "platform/controls.h"
#include "platform/dw_control.h"
#include "platform/messagebox.h"
#include "platform/operation.h"
#include "platform/transaction.h"
#include "settings/rooms/rooms_data.h"
#include "uikit/editable_list.h"
#include "uikit/nvo_color_edits.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

nvo_color_editmask *minutesEdit(QWidget *parent, const char *name, const QRect &place, const QString &initial)
{
    auto *edit = ui::make<nvo_color_editmask>(parent, name, place);
    edit->setMask(nvo_color_editmask::MaskType::Numeric, QStringLiteral("#####"));
    edit->setSpin(true);
    edit->setSpinIncrement(1);
    edit->setSpinRange(0, std::nullopt);
    edit->setText(initial);
    return edit;
}

nvo_color_dropdownlist *choiceList(QWidget *parent, const char *name, const QRect &place)
{
    auto *list = ui::make<nvo_color_dropdownlist>(parent, name, place);
    list->addItems(hourly_rules::partHourChoices());
    list->setCurrentIndex(-1);
    return list;
}

void showChoice(nvo_color_dropdownlist *list, const QString &stored)
{
    list->setCurrentIndex(list->findText(stored.trimmed(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString choiceText(const nvo_color_dropdownlist *list)
{
    return list->currentIndex() >= 0 ? list->currentText() : QString();
}

} // namespace

w_zdfjfgz::w_zdfjfgz(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_zdfjfgz), parent)
{
    setWindowTitle(QStringLiteral("钟点房计费规则"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(540, 490);

    gb_1 = ui::make<QGroupBox>(this, "gb_1", QRect(12, 8, 516, 104));
    gb_1->setTitle(QStringLiteral("不足一小时部分计费规则"));
    st_1 = ui::label(this, "st_1", QStringLiteral("不足一小时但超过"), QRect(28, 38, 150, 24));
    em_1 = minutesEdit(this, "em_1", QRect(180, 36, 70, 26), QStringLiteral("30"));
    st_2 = ui::label(this, "st_2", QStringLiteral("分钟计做"), QRect(258, 38, 70, 24));
    ddlb_1 = choiceList(this, "ddlb_1", QRect(330, 36, 96, 26));
    st_3 = ui::label(this, "st_3", QStringLiteral("不足上面的分钟但超过"), QRect(28, 74, 150, 24));
    em_2 = minutesEdit(this, "em_2", QRect(180, 72, 70, 26), QStringLiteral("5"));
    st_4 = ui::label(this, "st_4", QStringLiteral("分钟计做"), QRect(258, 74, 70, 24));
    ddlb_2 = choiceList(this, "ddlb_2", QRect(330, 72, 96, 26));
    cb_5 = ui::make<QPushButton>(this, "cb_5", QRect(440, 52, 76, 30));
    cb_5->setText(QStringLiteral("保存"));

    gb_2 = ui::make<QGroupBox>(this, "gb_2", QRect(12, 122, 516, 358));
    gb_2->setTitle(QStringLiteral("钟点房基本费设置"));
    st_5 = ui::label(this, "st_5", QStringLiteral("钟点房起算时间为"), QRect(28, 152, 150, 24));
    em_3 = minutesEdit(this, "em_3", QRect(180, 150, 70, 26), QStringLiteral("3"));
    st_6 = ui::label(this, "st_6", QStringLiteral("小时"), QRect(258, 152, 50, 24));
    dw_1 = ui::make<dw::DataWindow>(this, "dw_1", QRect(28, 188, 484, 236));
    dw_1->setDataObject(hourly_rules::d_zdfjbf({}));
    m_list = std::make_unique<EditableList>(*dw_1);
    // 删除 asks even over an empty list, and then deletes nothing.
    m_list->askEvenWhenEmpty();
    m_list->setCheck([this] {
        QStringList types;
        for (int row = 1; row <= dw_1->rowCount(); ++row)
            types << dw_1->store().itemString(row, QStringLiteral("gg"));
        return hourly_rules::duplicateTypeMessage(types);
    });

    cb_1 = ui::make<QPushButton>(this, "cb_1", QRect(28, 436, 100, 30));
    cb_1->setText(QStringLiteral("新增(&A)"));
    cb_2 = ui::make<QPushButton>(this, "cb_2", QRect(156, 436, 100, 30));
    cb_2->setText(QStringLiteral("删除(&D)"));
    cb_3 = ui::make<QPushButton>(this, "cb_3", QRect(284, 436, 100, 30));
    cb_3->setText(QStringLiteral("保存(&S)"));
    cb_4 = ui::make<QPushButton>(this, "cb_4", QRect(412, 436, 100, 30));
    cb_4->setText(QStringLiteral("退出(&E)"));

    connect(cb_5, &QPushButton::clicked, this, &w_zdfjfgz::savePartHour);
    connect(cb_1, &QPushButton::clicked, this, [this] { m_list->addRow(); });
    connect(cb_2, &QPushButton::clicked, this, [this] { m_list->deleteCurrentRow(QStringLiteral("你确实想删除吗!")); });
    connect(cb_3, &QPushButton::clicked, this, &w_zdfjfgz::saveAll);
    connect(cb_4, &QPushButton::clicked, this, &SheetWindow::closeLater);
    setEscapeButton(cb_4);
}

w_zdfjfgz::~w_zdfjfgz() = default;

void w_zdfjfgz::onOpen()
{
    centre();
    Transaction &sqlca = db::sqlca();
    // The opening shows no message: a list that cannot be read stays empty, and the part-hour
    // controls keep what they show when there is no row.
    dw_1->setDataObject(hourly_rules::d_zdfjbf(rooms::readTypeNames(sqlca).names));
    dw_1->setTransObject(sqlca);
    dw_1->store().retrieve(sqlca);
    if (const auto stored = hourly_rules::readPartHourTexts(sqlca))
        showPartHour(*stored);
}

hourly_rules::PartHourTexts w_zdfjfgz::partHourTexts() const
{
    return {em_1->text(), choiceText(ddlb_1), em_2->text(), choiceText(ddlb_2), em_3->text()};
}

void w_zdfjfgz::showPartHour(const hourly_rules::PartHourTexts &texts)
{
    em_1->setText(texts.fz1);
    showChoice(ddlb_1, texts.xs1);
    em_2->setText(texts.fz2);
    showChoice(ddlb_2, texts.xs2);
    em_3->setText(texts.jbfxs);
}

void w_zdfjfgz::savePartHour()
{
    if (hourly_rules::savePartHour(partHourTexts()))
        msg::messageBox(QStringLiteral("提示"), hourly_rules::kSaved);
}

void w_zdfjfgz::saveAll()
{
    const hourly_rules::PartHourTexts texts = partHourTexts();
    if (m_list->save([&texts](Operation &op) { return hourly_rules::writePartHour(op, texts); }))
        msg::messageBox(QStringLiteral("提示"), hourly_rules::kSaved);
}
