/*
 * Shows three tab pages and lets one button, cb_2, initialise, back up or restore the database.
 * Changing the page runs pageChanged, which sets the button's caption, and act compares that
 * caption with the same constants to choose the work. Local backups go into m_folder, which
 * showFolder keeps in step with the field on screen. Progress texts pass through say, which paints
 * the panel while the work holds up the event loop. In server mode backUp and restore open w_sjwh
 * and return before they touch a local file.
 */
#include "settings/database/w_database.h"

#include "platform/clock.h"
#include "platform/file_dialogs.h"
#include "platform/globals.h"
#include "platform/messagebox.h"
#include "platform/program.h"
#include "platform/skin.h"
#include "platform/units.h"
#include "settings/database/backup_service.h"
#include "settings/database/initialise_action.h"
#include "settings/database/names.h"
#include "settings/database/nvo_folderbrowse.h"
#include "uikit/image_handles.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "uikit/uo_imflatbutton.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// These three captions are also the keys by which act tells the actions apart, so they must differ
// from each other, and a text put on cb_2 from anywhere else would make the button do nothing.
const QString kInitialise = QStringLiteral("开始初始化");
const QString kBackUp = QStringLiteral("开始备份");
const QString kRestore = QStringLiteral("开始还原");
// A failed backup's or restore's title: "提示" and the copy's result.
const QString kFailedTitle = QStringLiteral("提示false");

// A tab page: its notice, and under it the page's picture in the space left (stretched to it, or
// at its own size).
QWidget *page(const QString &notice, const QString &picture, bool stretched)
{
    // Created without a parent: addTab hands the page to the tab widget, which then owns it with
    // its layout and labels.
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(4, 4, 4, 4);
    auto *text = new QLabel(notice, widget);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *image = new QLabel(widget);
    image->setObjectName(QStringLiteral("p_1"));
    // With an ignored size hint a large picture cannot force the page to grow; the label just
    // takes the height the notice leaves, through the stretch of 1 below.
    image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    image->setScaledContents(stretched);
    image->setPixmap(QPixmap(image_handles::pictureFile(picture)));
    layout->addWidget(image, 1);
    return widget;
}

// Read from the global state at each call, so backUp and restore go by the mode at the moment of
// the click.
bool serverMode()
{
    return tavrinel().g_con == 2;
}

} // namespace

w_database::w_database(QWidget *parent) : SheetWindow(QString::fromLatin1(names::w_database), parent)
{
    setWindowTitle(QStringLiteral("数据库维护"));
    // Only the width is fixed here, since pageChanged gives the window a different height for the
    // backup page.
    setFixedWidth(units::toPixelsX(1413));

    tab_1 = new QTabWidget(this);
    tab_1->setObjectName(QStringLiteral("tab_1"));
    tab_1->setGeometry(units::rect(23, 20, 1358, 480));
    const QStringList pages{QStringLiteral("tabpage_1"), QStringLiteral("tabpage_2"), QStringLiteral("tabpage_3")};
    tab_1->addTab(page(QStringLiteral("请注意：数据库初始化将清空系统数据库中所有数据（包括所有登记信息和管理员信息），使用该功能前请注意备件原有数据，以免对您的使用造成不必要的麻烦和损失。"),
                       QStringLiteral("db_setup.bmp"), true),
                  QStringLiteral("初始化数据库"));
    tab_1->addTab(page(QStringLiteral("注意：为了您的数据安全，请经常备份你的数据(每天只需备份一次！)。备份时请关闭所有系统操作。备份时视情况而定，最多可能需要几分钟，请你耐心等待。"),
                       QStringLiteral("db_backup.bmp"), true),
                  QStringLiteral("备份数据库"));
    tab_1->addTab(page(QStringLiteral("注意：还原数据库之前请关闭所有系统操作，还原过程视情况而定，最多将持续几分钟，请耐心等待。还原过程中请不要对系统做任何操作，以免数据丢失。"),
                       QStringLiteral("db_restore.bmp"), false),
                  QStringLiteral("还原数据库"));
    // Names go by position, so the list needs an entry for each tab added above, in the same
    // order.
    for (int i = 0; i < tab_1->count(); ++i)
        tab_1->widget(i)->setObjectName(pages[i]);

    // The panel belongs to the window, not to a page, and lies over the lower part of tab_1 (260
    // to 436 within 20 to 500). It therefore fills its own background, and say raises it.
    st_msg = new QLabel(this);
    st_msg->setObjectName(QStringLiteral("st_msg"));
    st_msg->setFrameShape(QFrame::Box);
    st_msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    st_msg->setAutoFillBackground(true);
    st_msg->setGeometry(units::rect(41, 260, 1335, 176));

    cb_2 = new uo_commandbutton(kBackUp, this);
    cb_2->setObjectName(QStringLiteral("cb_2"));
    cb_2->place(700, 540, 320, 96);
    cb_3 = new uo_commandbutton(QStringLiteral("退出(&X)"), this);
    cb_3->setObjectName(QStringLiteral("cb_3"));
    cb_3->setCancel(true);
    cb_3->place(1050, 540, 320, 96);
    cb_1 = new uo_imflatbutton(QStringLiteral("默认目录"), this);
    cb_1->setObjectName(QStringLiteral("cb_1"));
    cb_1->place(41, 540, 320, 96);

    gb_1 = new QGroupBox(QStringLiteral("选择备份目录"), this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setGeometry(units::rect(23, 692, 1358, 188));
    // sle_1 and cb_4 are children of gb_1, so their positions count from the group box's corner
    // and not from the window's.
    sle_1 = new nvo_color_singlelineedit(gb_1);
    sle_1->setObjectName(QStringLiteral("sle_1"));
    sle_1->setDisplayOnly(true);
    sle_1->setFocusPolicy(Qt::NoFocus);
    sle_1->setGeometry(units::rect(40, 84, 1140, 80));
    cb_4 = new uo_commandbutton(QStringLiteral("..."), gb_1);
    cb_4->setObjectName(QStringLiteral("cb_4"));
    cb_4->place(1200, 80, 120, 84);

    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_1);
    setTabOrder(cb_1, cb_4);
    setTabOrder(cb_4, tab_1);

    // Connected after the tabs are added and the buttons exist: adding the first tab already emits
    // currentChanged, and pageChanged uses cb_1, cb_2, cb_4 and gb_1.
    connect(tab_1, &QTabWidget::currentChanged, this, &w_database::pageChanged);
    connect(cb_1, &QPushButton::clicked, this, [this] { showFolder(backup_files::defaultFolder()); });
    connect(cb_2, &QPushButton::clicked, this, &w_database::act);
    connect(cb_3, &QPushButton::clicked, this, [this] { closeLater(); });
    connect(cb_4, &QPushButton::clicked, this, &w_database::chooseFolder);
}

void w_database::onOpen()
{
    skin::apply(this);
    st_msg->hide();
    showFolder(backup_files::defaultFolder());
    tab_1->setCurrentIndex(1);
    // setCurrentIndex emits the signal only when the index changes, so the direct call makes sure
    // of the layout and the caption. A second run does no harm, as pageChanged sets plain values.
    pageChanged(1);
    cb_2->setFocus();
}

// Only the backup page shows the backup folder and its buttons.
void w_database::pageChanged(int index)
{
    const bool backupPage = index == 1;
    // The folder group ends at 692 + 188 = 880 units and needs the height of 992. Without it the
    // lowest controls are the buttons, which end at 540 + 96 = 636, so 780 is enough.
    resize(width(), units::toPixelsY(backupPage ? 992 : 780));
    for (QWidget *w : std::initializer_list<QWidget *>{cb_1, cb_4, gb_1}) {
        w->setEnabled(backupPage);
        w->setVisible(backupPage);
    }
    // Index 0 initialises, 1 backs up and any other index restores; a fourth page would need its
    // own case here and in act.
    cb_2->setText(index == 0 ? kInitialise : backupPage ? kBackUp : kRestore);
}

void w_database::say(const QString &text)
{
    st_msg->setText(text);
    st_msg->show();
    st_msg->raise();
    // The caller goes on with blocking work, so the panel has to be painted now. User input is
    // held back, not dropped: a click made meanwhile waits in the queue and cannot start a second
    // action from inside this call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// A long path shows shortened in its middle, whole in the field's tooltip.
void w_database::showFolder(const QString &folder)
{
    // The whole path is kept here because the field may hold a shortened one; code that needs the
    // folder must read m_folder, not the text of sle_1.
    m_folder = folder;
    const int room = sle_1->contentsRect().width() - 12;
    sle_1->setText(sle_1->fontMetrics().elidedText(folder, Qt::ElideMiddle, room));
    sle_1->setToolTip(folder);
}

void w_database::chooseFolder()
{
    const QString chosen = nvo_folderbrowse().browseforfolder(this, QStringLiteral("请选择备份到..."));
    // A blank answer keeps the present folder. Trimming serves the test alone; the path is taken
    // over as chosen.
    if (!chosen.trimmed().isEmpty())
        showFolder(chosen);
}

void w_database::act()
{
    const QString action = cb_2->text();
    // The two callbacks let the initialisation write to this window's panel and hide it. Unlike
    // the other two actions, this one has no server mode branch here.
    if (action == kInitialise)
        initialise_action::run(*this, [this](const QString &text) { say(text); }, [this] { st_msg->hide(); });
    else if (action == kBackUp)
        backUp();
    else if (action == kRestore)
        restore();
}

void w_database::backUp()
{
    if (serverMode()) {
        windows::openByName(QString::fromLatin1(names::w_sjwh));
        return;
    }
    say(backup_service::kConnecting);
    say(QStringLiteral("\r\n正在备份数据库，这大约需要几分钟时间！"));
    // Keeps the text readable for a moment, as the next say replaces it.
    pauseFor(backup_service::kTextPauseMs);
    say(QStringLiteral("\r\n正在查找数据库..."));
    // The cleaned path goes back through showFolder, so that the field, m_folder and the folder
    // passed to backupInto are the same.
    showFolder(backup_files::cleanFolder(m_folder));
    // The hook may be unset; the path is then empty, isFile is false and the backup ends with the
    // message below.
    const QString database = backup_service::link().localDatabaseFile ? backup_service::link().localDatabaseFile() : QString();
    if (!QFileInfo(database).isFile()) {
        st_msg->hide();
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("找不到数据库文件或数据库文件名为空！"));
        return;
    }
    const backup_files::Result result = backup_service::backupInto(m_folder, [this](const QString &text) { say(text); });
    // Hidden before either result box opens, so that no progress text stays behind it.
    st_msg->hide();
    if (result.ok)
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("数据库备份完毕！"));
    else
        msg::messageBox(kFailedTitle, QStringLiteral("数据库备份出错！\n") + result.reason);
}

// The questions come first, in the order permission, file, confirmation and doubtful target, and
// each refusal returns before anything is changed or the panel is shown.
void w_database::restore()
{
    if (serverMode()) {
        windows::openByName(QString::fromLatin1(names::w_sjwh));
        return;
    }
    if (!backup_service::maintenanceAllowed(QStringLiteral("还原数据库")))
        return;
    QString file;
    if (files::getFileOpenName(QStringLiteral("选择打算恢复的文件"), file, QStringLiteral("MKB"),
                               QStringLiteral("MOSKEL BACKUP FILES (*.MKB),*.MKB"), this)
        != 1)
        return;
    if (msg::messageBox(QStringLiteral("提示"),
                        QStringLiteral("还原数据库操作有可能会损坏当前使用") + QStringLiteral("数据库\n建议先备份当前数据库再继续恢复操作！\n你确定要还原数据库？"),
                        msg::Icon::Question, msg::Buttons::YesNo, 2)
        != 1)
        return;
    const QString database = backup_service::link().localDatabaseFile ? backup_service::link().localDatabaseFile() : QString();
    // A missing database file ends a backup, but here it only brings one more question, and answer
    // 1 goes on. When the file exists, the && skips the question.
    if (!QFileInfo(database).isFile()
        && msg::messageBox(QStringLiteral("提示"), QStringLiteral("即将恢复的数据库位置可能有错\n是否继续？"), msg::Icon::Question,
                           msg::Buttons::YesNo, 1)
               != 1)
        return;
    say(backup_service::kConnecting);
    const backup_files::Result result = backup_service::restoreLocal(file, [this](const QString &text) { say(text); });
    st_msg->hide();
    // The program may have ended by the time the restore returns; no result box is opened then.
    if (program::hasEnded())
        return;
    if (result.ok)
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("数据库恢复完毕，请重新登录（推荐重新启动）"));
    else
        msg::messageBox(kFailedTitle, QStringLiteral("数据库恢复出错！\n") + result.reason);
}
