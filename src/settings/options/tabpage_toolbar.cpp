#include "settings/options/tabpage_toolbar.h"

#include "platform/controls.h"
#include "platform/messagebox.h"
#include "uikit/uo_imflatbutton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *button = ui::make<QRadioButton>(parent, name);
    button->setText(text);
    return button;
}

} // namespace

tabpage_toolbar::tabpage_toolbar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabpage_3"));
    auto *grid = new QGridLayout(this);

    cbx_8 = ui::make<QCheckBox>(this, "cbx_8");
    cbx_8->setText(QStringLiteral("显示工具栏"));
    cbx_10 = ui::make<QCheckBox>(this, "cbx_10");
    cbx_10->setText(QStringLiteral("显示工具栏提示"));
    // Both boxes are made ticked; the load sets them.
    cbx_8->setChecked(true);
    cbx_10->setChecked(true);
    grid->addWidget(cbx_8, 0, 0);
    grid->addWidget(cbx_10, 0, 1);

    gb_3 = ui::make<QGroupBox>(this, "gb_3");
    gb_3->setTitle(QStringLiteral("工具栏样式"));
    auto *style = new QVBoxLayout(gb_3);
    rb_1 = radio(gb_3, "rb_1", QStringLiteral("文字于图片下方(重启)"));
    rb_2 = radio(gb_3, "rb_2", QStringLiteral("文字于图片右侧(重启)"));
    rb_3 = radio(gb_3, "rb_3", QStringLiteral("不显示工具栏文字(重启)"));
    for (QRadioButton *button : {rb_1, rb_2, rb_3})
        style->addWidget(button);
    grid->addWidget(gb_3, 1, 0);

    gb_1 = ui::make<QGroupBox>(this, "gb_1");
    gb_1->setTitle(QStringLiteral("工具栏图片尺寸"));
    auto *size = new QVBoxLayout(gb_1);
    rb_6 = radio(gb_1, "rb_6", QStringLiteral("16 * 16 象素"));
    rb_7 = radio(gb_1, "rb_7", QStringLiteral("24 * 24 象素"));
    size->addWidget(rb_6);
    size->addWidget(rb_7);
    size->addStretch();
    grid->addWidget(gb_1, 1, 1);

    cb_5 = ui::make<uo_imflatbutton>(this, "cb_5");
    cb_5->setText(QStringLiteral("恢复默认设置"));
    cb_5->setNormalpicname(QString());
    cb_5->setHavefocusrect(true);
    cb_5->setMinimumWidth(ui::lineHeight(cb_5->font()) * 8);
    grid->addWidget(cb_5, 2, 1, Qt::AlignRight);
    grid->setRowStretch(3, 1);

    cb_9 = ui::make<QPushButton>(this, "cb_9");
    cb_9->setText(QStringLiteral("3"));
    cb_10 = ui::make<QPushButton>(this, "cb_10");
    cb_10->setText(QStringLiteral("临时确定"));
    connect(cb_9, &QPushButton::clicked, this, &tabpage_toolbar::loadToolbar);
    connect(cb_10, &QPushButton::clicked, this, &tabpage_toolbar::saveToolbar);
    connect(cb_5, &QPushButton::clicked, this, [this] { display(toolbar_options::defaultChoices()); });
    for (QCheckBox *box : {cbx_8, cbx_10})
        connect(box, &QCheckBox::clicked, this, [this, box] { keepTicked(box); });
    for (QRadioButton *button : {rb_2, rb_3})
        connect(button, &QRadioButton::clicked, this, &tabpage_toolbar::keepTextsBelow);
}

void tabpage_toolbar::loadToolbar()
{
    const toolbar_options::LoadResult result = toolbar_options::load([](const QString &text) {
        msg::messageBox(toolbar_options::kLoadTitle, text);
    });
    display(result.tab);
    m_loaded = result.loaded;
}

void tabpage_toolbar::saveToolbar()
{
    toolbar_options::save(shown(), m_loaded, [](const QString &text) {
        msg::messageBox(toolbar_options::kSaveTitle, text);
    });
}

toolbar_options::Tab tabpage_toolbar::shown() const
{
    toolbar_options::Tab tab;
    tab.show = cbx_8->isChecked();
    tab.tips = cbx_10->isChecked();
    tab.place = rb_2->isChecked()   ? toolbar_options::TextPlace::Right
                : rb_3->isChecked() ? toolbar_options::TextPlace::None
                                    : toolbar_options::TextPlace::Bottom;
    tab.smallPictures = rb_6->isChecked();
    return tab;
}

void tabpage_toolbar::display(const toolbar_options::Tab &tab)
{
    cbx_8->setChecked(tab.show);
    rb_6->setChecked(tab.smallPictures);
    rb_7->setChecked(!tab.smallPictures);
    cbx_10->setChecked(tab.tips);
    rb_1->setChecked(tab.place == toolbar_options::TextPlace::Bottom);
    rb_2->setChecked(tab.place == toolbar_options::TextPlace::Right);
    rb_3->setChecked(tab.place == toolbar_options::TextPlace::None);
}

void tabpage_toolbar::keepTicked(QCheckBox *box)
{
    if (box->isChecked())
        return;
    box->setChecked(true);
    msg::messageBox(toolbar_options::kRefusalTitle, toolbar_options::kCannotUntick);
}

void tabpage_toolbar::keepTextsBelow()
{
    msg::messageBox(toolbar_options::kRefusalTitle, toolbar_options::kCannotChange);
    rb_1->setChecked(true);
}
