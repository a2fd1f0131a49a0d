/*
 * Builds the tab of general system options and carries its values between the controls and the
 * system_options functions, which do the reading and writing. load() displays the Tab it receives
 * and keeps the Loaded part in m_loaded; save() passes the current controls along with m_loaded,
 * against which changes are detected, so a load has to come first. shown() and display() mirror
 * each other and must cover the same Tab fields. The two autostart buttons act at once, and
 * choosing a background may copy a file at once, while the picture's name waits in sle_2 for the
 * save.
 */
#include "settings/options/tabpage_system_options.h"

#include "platform/autostart.h"
#include "platform/background_pictures.h"
#include "platform/controls.h"
#include "platform/file_dialogs.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/transaction.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_imflatbutton.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kFailed = QStringLiteral("失败，真是失败中的失败！");
// Descriptions and patterns alternate, separated by commas: "JPG Files (*.JPG)" belongs to
// "*.JPG". The filter does not decide what is accepted; isPictureName in chooseBackground() does.
const QString kPictureFilter = QStringLiteral(
    "JPG Files (*.JPG),*.JPG,BMP Files (*.BMP),*.BMP,JPEG Files (*.JPEG),*.JPEG,GIF Files (*.GIF),*.GIF");

// A group box drawn behind the controls of its area, which stay shown when the box is hidden.
class boxed_area final : public QWidget {
public:
    // The box becomes a child of this area and a sibling of the controls, not their parent, so
    // hiding it leaves them alone. Lowering it keeps it beneath them; otherwise it could cover
    // them and take their mouse clicks.
    boxed_area(QGroupBox *box, QWidget *parent) : QWidget(parent), m_box(box)
    {
        box->setParent(this);
        box->lower();
    }

protected:
    // The box is in no layout, so its size has to be followed by hand. rect() starts at 0,0 in
    // this widget's own coordinates, which is what a child's geometry expects.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        m_box->setGeometry(rect());
    }

private:
    QGroupBox *m_box;
};

// The caption arrives as plain bytes and is decoded as UTF-8, so the literals passed in must be
// compiled as UTF-8 or the Chinese text comes out garbled.
QCheckBox *checkBox(QWidget *parent, const char *name, const char *text)
{
    auto *box = ui::make<QCheckBox>(parent, name);
    box->setText(QString::fromUtf8(text));
    return box;
}

nvo_color_editmask *editMask(QWidget *parent, const char *name, nvo_color_editmask::MaskType type, const QString &mask)
{
    auto *edit = ui::make<nvo_color_editmask>(parent, name);
    edit->setMask(type, mask);
    edit->setSpin(true);
    return edit;
}

// The mask has the same "hh:mm" form as the times in Tab, which is why shown() and display() pass
// the text through without converting it.
nvo_color_editmask *timeEdit(QWidget *parent, const char *name)
{
    return editMask(parent, name, nvo_color_editmask::MaskType::Time, QStringLiteral("hh:mm"));
}

nvo_color_editmask *wholeNumberEdit(QWidget *parent, const char *name)
{
    nvo_color_editmask *edit = editMask(parent, name, nvo_color_editmask::MaskType::Numeric, QStringLiteral("#####"));
    // Values start at 0 and no upper limit is given.
    edit->setSpinRange(0, std::nullopt);
    return edit;
}

} // namespace

tabpage_system_options::tabpage_system_options(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tabpage_1"));
    // Has to run before the connections below, which use the control pointers it fills in.
    build();

    connect(cbx_9, &QCheckBox::toggled, em_4, &QWidget::setEnabled);
    connect(cbx_11, &QCheckBox::toggled, em_5, &QWidget::setEnabled);
    connect(cbx_13, &QCheckBox::toggled, this, [this](bool on) {
        em_y->setEnabled(on);
        em_xs->setEnabled(on);
    });
    // Hiding sle_2 does not clear it: shown() still reads the name, so unticking cbx_4 and ticking
    // it again keeps the picture.
    connect(cbx_4, &QCheckBox::toggled, this, [this](bool on) {
        sle_2->setVisible(on);
        cb_4->setVisible(on);
    });
    // Typing replaces the whole time, however the focus came; the others keep the cursor where
    // the focus puts it.
    for (nvo_color_editmask *edit : {em_1, em_2, em_4})
        ui::selectOnEntry(edit);
    for (nvo_color_editmask *edit : {em_5, em_6, em_y, em_xs})
        ui::keepCaretOnEntry(edit);

    connect(cb_11, &QPushButton::clicked, this, &tabpage_system_options::startWithWindows);
    connect(cb_12, &QPushButton::clicked, this, &tabpage_system_options::doNotStartWithWindows);
    connect(cb_4, &QPushButton::clicked, this, &tabpage_system_options::chooseBackground);
    connect(cb_7, &QPushButton::clicked, this, &tabpage_system_options::load);
    connect(cb_6, &QPushButton::clicked, this, &tabpage_system_options::save);
}

void tabpage_system_options::build()
{
    auto *grid = new QGridLayout(this);
    // The first item of a grid row uses row and the last one row++. A new row has to keep to this,
    // or its controls land on top of the next row's.
    int row = 0;

    cbx_1 = checkBox(this, "cbx_1", "系统总显示在最顶端");
    cb_11 = ui::make<uo_imflatbutton>(this, "cb_11");
    cb_11->setText(QStringLiteral("开机运行"));
    grid->addWidget(cbx_1, row, 0);
    grid->addWidget(cb_11, row++, 1, Qt::AlignLeft);

    cbx_7 = checkBox(this, "cbx_7", "登记后自动转订房");
    cbx_2 = checkBox(this, "cbx_2", "退出系统时提示");
    grid->addWidget(cbx_7, row, 0);
    grid->addWidget(cbx_2, row++, 1);

    cbx_6 = checkBox(this, "cbx_6", "退房后自动转结账");
    cb_12 = ui::make<uo_imflatbutton>(this, "cb_12");
    cb_12->setText(QStringLiteral("开机不运行"));
    grid->addWidget(cbx_6, row, 0);
    grid->addWidget(cb_12, row++, 1, Qt::AlignLeft);
    for (uo_imflatbutton *button : {cb_11, cb_12}) {
        button->setNormalpicname(QString());
        button->setHavefocusrect(true);
        button->setMinimumWidth(ui::lineHeight(button->font()) * 6);
    }

    cbx_3 = checkBox(this, "cbx_3", "系统最小化到任务栏");
    cbx_5 = checkBox(this, "cbx_5", "系统启动确认时间");
    grid->addWidget(cbx_3, row, 0);
    grid->addWidget(cbx_5, row++, 1);

    cbx_4 = checkBox(this, "cbx_4", "主窗口显示背景图");
    sle_2 = ui::make<nvo_color_singlelineedit>(this, "sle_2");
    // The user cannot type a name here; a new one comes from chooseBackground(), which checks it
    // first.
    sle_2->setDisplayOnly(true);
    cb_4 = ui::make<QPushButton>(this, "cb_4");
    cb_4->setText(QStringLiteral("..."));
    cb_4->setFixedWidth(ui::lineHeight(cb_4->font()) * 2);
    auto *picture = new QHBoxLayout;
    picture->addWidget(sle_2, 1);
    picture->addWidget(cb_4);
    grid->addWidget(cbx_4, row, 0);
    grid->addLayout(picture, row++, 1);

    cbx_12 = checkBox(this, "cbx_12", "登记时自动根据客人姓名弹出客人历史资料供选择");
    grid->addWidget(cbx_12, row++, 0, 1, 2);

    cbx_11 = checkBox(this, "cbx_11", "该时间后打扫房自动转为空闲房");
    em_5 = wholeNumberEdit(this, "em_5");
    // The same value as the default of Tab::zkftime, so the page and an unloaded Tab agree.
    em_5->setText(QStringLiteral("30"));
    st_15 = ui::label(this, "st_15", QStringLiteral("分钟"));
    auto *minutes = new QHBoxLayout;
    minutes->addWidget(em_5);
    minutes->addWidget(st_15);
    minutes->addStretch();
    grid->addWidget(cbx_11, row, 0);
    grid->addLayout(minutes, row++, 1);

    cbx_9 = checkBox(this, "cbx_9", "该时间或此前入住算昨天入住");
    em_4 = timeEdit(this, "em_4");
    auto *early = new QHBoxLayout;
    early->addWidget(em_4);
    early->addStretch();
    grid->addWidget(cbx_9, row, 0);
    grid->addLayout(early, row++, 1);

    cbx_14 = checkBox(this, "cbx_14", "客人登记时自动根据身份证号生成VIP客户资料");
    grid->addWidget(cbx_14, row++, 0, 1, 2);

    cbx_15 = checkBox(this, "cbx_15", "进入系统直接显示房台图");
    cbx_16 = checkBox(this, "cbx_16", "退房前需客房中心确认允许");
    grid->addWidget(cbx_15, row, 0);
    grid->addWidget(cbx_16, row++, 1);

    // The hourly base fee: kept by the load and the save, never shown.
    cbx_13 = checkBox(this, "cbx_13", "钟点房基本费为");
    em_y = wholeNumberEdit(this, "em_y");
    em_y->setAmount(true);
    st_16 = ui::label(this, "st_16", QStringLiteral("元/"));
    em_xs = wholeNumberEdit(this, "em_xs");
    st_17 = ui::label(this, "st_17", QStringLiteral("小时"));
    // These controls are left out of the grid as well. Hiding them explicitly matters, because Qt
    // shows the other children together with their parent. Their values still pass through
    // display() and shown(), so a save hands back what was loaded. The list type is spelled out
    // because the pointers are of different classes.
    for (QWidget *hidden : std::initializer_list<QWidget *>{cbx_13, em_y, st_16, em_xs, st_17})
        hidden->hide();

    cbx_17 = checkBox(this, "cbx_17", "客房结帐单打印杂费明细");
    grid->addWidget(cbx_17, row++, 0, 1, 2);

    gb_2 = ui::make<QGroupBox>(this, "gb_2");
    gb_2->setTitle(QStringLiteral("退房时间设定"));
    // The labels and edits below get this area as their parent and lie in its layout; gb_2 only
    // draws the frame and title around them.
    auto *times = new boxed_area(gb_2, this);
    auto *timesGrid = new QGridLayout(times);
    const int titleRoom = ui::lineHeight(gb_2->font());
    // The layout knows nothing of the box's title, so the margins leave room for it. With a line
    // height of 16 they are 12 left, 20 top, 12 right and 8 bottom.
    timesGrid->setContentsMargins(titleRoom / 2 + 4, titleRoom + 4, titleRoom / 2 + 4, titleRoom / 2);
    st_1 = ui::label(times, "st_1", QStringLiteral("该时间后退房增付半费:"));
    em_1 = timeEdit(times, "em_1");
    st_2 = ui::label(times, "st_2", QStringLiteral("该时间后退房增付全费:"));
    em_2 = timeEdit(times, "em_2");
    timesGrid->addWidget(st_1, 0, 0);
    timesGrid->addWidget(em_1, 0, 1);
    timesGrid->addWidget(st_2, 1, 0);
    timesGrid->addWidget(em_2, 1, 1);
    // The empty third column takes the spare width, which keeps the edits next to their labels.
    timesGrid->setColumnStretch(2, 1);
    grid->addWidget(times, row++, 0, 1, 2);

    st_18 = ui::label(this, "st_18", QStringLiteral("客人消费打印小票宽度"));
    // Radio buttons with the same parent exclude each other in Qt, so rb_58 and rb_78 form a group
    // without further code. Another radio button placed directly on this page would join that
    // group.
    rb_58 = ui::make<QRadioButton>(this, "rb_58");
    rb_58->setText(QStringLiteral("58mm"));
    rb_58->setChecked(true);
    rb_78 = ui::make<QRadioButton>(this, "rb_78");
    rb_78->setText(QStringLiteral("78mm"));
    auto *width = new QHBoxLayout;
    width->addWidget(st_18);
    width->addWidget(rb_58);
    width->addWidget(rb_78);
    width->addStretch();
    grid->addLayout(width, row++, 0, 1, 2);

    st_21 = ui::label(this, "st_21", QStringLiteral("自动房务处理时间"));
    em_6 = timeEdit(this, "em_6");
    st_20 = ui::label(this, "st_20", QStringLiteral("(该时间OC房自动改为OD房)"));
    auto *housekeeping = new QHBoxLayout;
    housekeeping->addWidget(st_21);
    housekeeping->addWidget(em_6);
    housekeeping->addWidget(st_20);
    housekeeping->addStretch();
    grid->addLayout(housekeeping, row++, 0, 1, 2);
    // After the last row++ this is the first unused row; it takes the spare height so that the
    // rows above stay together.
    grid->setRowStretch(row, 1);

    for (nvo_color_editmask *edit : {em_1, em_2, em_4, em_5, em_6, em_y, em_xs})
        edit->setMinimumWidth(ui::lineHeight(edit->font()) * 4);

    // Triggers for load() and save(), which the constructor connects. Neither is placed in the
    // grid, and calling click() from code works like a press of the mouse.
    cb_7 = ui::make<QPushButton>(this, "cb_7");
    cb_7->setText(QStringLiteral("1"));
    cb_6 = ui::make<QPushButton>(this, "cb_6");
    cb_6->setText(QStringLiteral("临时确定"));

    // Until the load: the picture controls follow cbx_4, the edits their check boxes.
    sle_2->hide();
    cb_4->hide();
    // New check boxes are unticked and emit nothing until they change, so the matching state of
    // the edits is set here directly.
    em_4->setEnabled(false);
    em_5->setEnabled(false);
    em_y->setEnabled(false);
    em_xs->setEnabled(false);
}

// Reads each control whether or not it is enabled or visible, so the minutes in em_5 survive while
// cbx_11 is off. A Tab field forgotten here would reach the save with its default value instead of
// the user's.
system_options::Tab tabpage_system_options::shown() const
{
    system_options::Tab tab;
    tab.mintoicon = cbx_3->isChecked();
    tab.leavetopay = cbx_6->isChecked();
    tab.ftt = cbx_15->isChecked();
    tab.regtostay = cbx_7->isChecked();
    tab.quitask = cbx_2->isChecked();
    tab.aontop = cbx_1->isChecked();
    tab.settime = cbx_5->isChecked();
    tab.bgshow = cbx_4->isChecked();
    tab.mainbg = sle_2->text();
    tab.leavetime = em_1->text();
    tab.moreleavetime = em_2->text();
    tab.ifstarttime = cbx_9->isChecked();
    tab.starttime = em_4->text();
    tab.ifzkf = cbx_11->isChecked();
    tab.zkftime = em_5->text();
    tab.dj = cbx_12->isChecked();
    tab.vip = cbx_14->isChecked();
    tab.ifzdf = cbx_13->isChecked();
    tab.zdfy = em_y->text();
    tab.zdfxs = em_xs->text();
    tab.receipt58 = rb_58->isChecked();
    tab.jzdzf = cbx_17->isChecked();
    tab.housekeepingTime = em_6->text();
    tab.confirmCheckOut = cbx_16->isChecked();
    return tab;
}

void tabpage_system_options::display(const system_options::Tab &tab)
{
    cbx_3->setChecked(tab.mintoicon);
    cbx_6->setChecked(tab.leavetopay);
    cbx_15->setChecked(tab.ftt);
    cbx_7->setChecked(tab.regtostay);
    cbx_2->setChecked(tab.quitask);
    cbx_1->setChecked(tab.aontop);
    cbx_5->setChecked(tab.settime);
    cbx_4->setChecked(tab.bgshow);
    // The toggled signal comes only when a box really changes. Loading false into a box that is
    // already unticked emits nothing, so the dependent controls here and below are set explicitly
    // instead of relying on the connections.
    sle_2->setVisible(tab.bgshow);
    cb_4->setVisible(tab.bgshow);
    sle_2->setText(tab.mainbg);
    em_1->setText(tab.leavetime);
    em_2->setText(tab.moreleavetime);
    cbx_9->setChecked(tab.ifstarttime);
    em_4->setEnabled(tab.ifstarttime);
    em_4->setText(tab.starttime);
    cbx_11->setChecked(tab.ifzkf);
    em_5->setEnabled(tab.ifzkf);
    em_5->setText(tab.zkftime);
    cbx_12->setChecked(tab.dj);
    cbx_14->setChecked(tab.vip);
    cbx_13->setChecked(tab.ifzdf);
    em_y->setEnabled(tab.ifzdf);
    em_xs->setEnabled(tab.ifzdf);
    em_y->setText(tab.zdfy);
    em_xs->setText(tab.zdfxs);
    rb_58->setChecked(tab.receipt58);
    // Needed for the 78 mm case: Qt does not let the checked button of an exclusive group be
    // unchecked directly, so with receipt58 false the line above leaves rb_58 on, and checking
    // rb_78 is what switches it off.
    rb_78->setChecked(!tab.receipt58);
    cbx_17->setChecked(tab.jzdzf);
    em_6->setText(tab.housekeepingTime);
    cbx_16->setChecked(tab.confirmCheckOut);
}

void tabpage_system_options::load()
{
    const system_options::LoadResult result = system_options::load(db::sqlca(), [](const QString &text) {
        msg::messageBox(system_options::kLoadTitle, text);
    });
    display(result.tab);
    // Kept from the same result that was displayed, so that the next save compares the controls
    // with what this load found.
    m_loaded = result.loaded;
}

void tabpage_system_options::save()
{
    // No result comes back to the caller; failures reach the user only through the message boxes
    // raised here.
    system_options::save(shown(), m_loaded, db::sqlca(), [](const QString &text) {
        msg::messageBox(system_options::kSaveTitle, text);
    });
}

void tabpage_system_options::startWithWindows()
{
    const QString title = QStringLiteral("开机就运行系统？");
    // The autostart entry is changed while the arguments are evaluated, so the change has already
    // succeeded or failed when the box opens.
    msg::messageBox(title, autostart::enable() ? QStringLiteral("成功，开机就会运行系统了！") : kFailed);
}

void tabpage_system_options::doNotStartWithWindows()
{
    const QString title = QStringLiteral("开机不再运行？");
    msg::messageBox(title, autostart::disable() ? QStringLiteral("成功，开机再不会运行了！") : kFailed);
}

void tabpage_system_options::chooseBackground()
{
    const QString folder = QDir::toNativeSeparators(background_pictures::folder() + QLatin1Char('/'));
    QString path;
    if (files::getFileOpenName(QStringLiteral("选择背景图片（") + folder + QStringLiteral("）"), path, QStringLiteral("JPG"),
                               kPictureFilter, window())
        != 1)
        return;
    // Both members are set before the checks, so after a refusal or a cancelled copy they still
    // describe the rejected file. The picture in effect is the one named in sle_2.
    m_docname = path;
    m_named = QFileInfo(path).fileName();
    // The name goes into the settings and the frame's folder: a plain picture name only.
    if (!background_pictures::isPictureName(m_named)) {
        msg::messageBox(QStringLiteral("提示"),
                        QStringLiteral("“%1”不能作为背景图片：背景图片必须是JPG、BMP、JPEG或GIF文件，"
                                       "文件名中不能含有\\ / : * ? \" < > |或..")
                            .arg(m_named));
        return;
    }
    // Only the bare file name is kept, without its path, so a picture already in the background
    // folder needs no copy and any other has to be copied there first.
    if (background_pictures::liesInFolder(m_docname)) {
        sle_2->setText(m_named);
        return;
    }
    const QString question = QStringLiteral("背景图片文件必须放在程序目录：") + QDir::toNativeSeparators(paths::programFolder())
                             + QStringLiteral("\n的background子目录下...\n如果复制到此目录请按\"是\"确定,否则按\"否\"取消！");
    // Only 1, the Yes button, goes on to copy; any other answer leaves sle_2 with its previous
    // name.
    if (msg::messageBox(QStringLiteral("提示"), question, msg::Icon::Question, msg::Buttons::YesNo, 1) != 1)
        return;
    // Copying comes before the name is shown, so a failed copy does not leave sle_2 naming a
    // picture that did not arrive. The copy itself does not wait for the save and stays in the
    // folder even if the options are never saved.
    if (!background_pictures::copyIn(m_docname, m_named)) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("对不起，图片无法复制，复制失败！请手动复制文件！"));
        return;
    }
    sle_2->setText(m_named);
}
