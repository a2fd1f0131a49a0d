/*
 * Lists the operators, shows the selected one's photo and replaces it with a picture file the user
 * picks. cb_1_clicked refills the list and ends in cb_2_clicked, which also runs on each selection
 * change and after a successful replacement, so all display goes through that one method. It takes
 * the name from selectedName, looks up the stored extension, builds the path from both and lets
 * showPhoto decode the file. p_1 and st_3 take turns: either the photo is visible or the note that
 * there is none.
 */
#include "settings/operators/w_manager_photo.h"

#include "platform/file_dialogs.h"
#include "platform/messagebox.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "settings/operators/names.h"
#include "settings/operators/photos_data.h"
#include "uikit/uo_commandbutton.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Lets places be kept as a QRect in layout units, as photos::kPhotoBox and the result of
// photos::fit are, and converts them only when a widget is positioned.
QRect unitRect(const QRect &r)
{
    return units::rect(r.x(), r.y(), r.width(), r.height());
}

QLabel *label(QWidget *window, const char *name, const QString &text, const QRect &place)
{
    auto *l = new QLabel(text, window);
    l->setObjectName(QString::fromUtf8(name));
    l->setGeometry(unitRect(place));
    return l;
}

void makeBold(QLabel *l)
{
    QFont font = l->font();
    font.setBold(true);
    l->setFont(font);
}

// Places a button in the bottom row: y 1112 and height 88 are the same for all of them, so only x
// and width vary.
uo_commandbutton *button(QWidget *window, const char *name, const QString &text, int x, int width)
{
    auto *b = new uo_commandbutton(text, window);
    b->setObjectName(QString::fromUtf8(name));
    b->place(x, 1112, width, 88);
    return b;
}

QString badNameText(const QString &name)
{
    return QStringLiteral("操作员〖") + name + QStringLiteral("〗的姓名中含有不能用于文件名的字符（\\ / : * ? \" < > | 等），不能设置照片！");
}

const QString kBadExtensionText = QStringLiteral("照片只能是JPG、JPEG、PNG、BMP或GIF格式的图片文件！");

} // namespace

w_manager_photo::w_manager_photo(QWidget *parent) : ResponseWindow(names::w_manager_photo, parent)
{
    setWindowTitle(QStringLiteral("员工照片设置"));
    setFixedSize(units::toPixelsX(1879), units::toPixelsY(1320));

    gb_1 = new QGroupBox(QStringLiteral("员工姓名列表"), this);
    gb_1->setObjectName(QStringLiteral("gb_1"));
    gb_1->setGeometry(units::rect(27, 0, 544, 1088));

    st_1 = label(this, "st_1", QString(), QRect(59, 64, 480, 988));
    st_1->setEnabled(false);
    st_1->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    lb_1 = new QListWidget(this);
    lb_1->setObjectName(QStringLiteral("lb_1"));
    lb_1->setSortingEnabled(false);
    lb_1->setSelectionMode(QAbstractItemView::SingleSelection);
    lb_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lb_1->setFrameShape(QFrame::NoFrame);
    lb_1->setGeometry(units::rect(64, 68, 466, 976));

    st_2 = label(this, "st_2", QString(), QRect(599, 64, 1234, 984));
    st_2->setEnabled(false);
    st_2->setFrameStyle(QFrame::Panel | QFrame::Raised);

    p_1 = label(this, "p_1", QString(), photos::kPhotoBox);
    p_1->setScaledContents(true);
    p_1->hide();

    st_3 = label(this, "st_3", QStringLiteral("照片占无或照片错误"), QRect(923, 468, 553, 60));
    makeBold(st_3);
    st_4 = label(this, "st_4", QStringLiteral("照片数据读取中，请稍候......"), QRect(745, 408, 946, 108));
    makeBold(st_4);
    st_4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    st_4->setFrameStyle(QFrame::Panel | QFrame::Raised);

    gb_2 = new QGroupBox(this);
    gb_2->setObjectName(QStringLiteral("gb_2"));
    gb_2->setGeometry(units::rect(599, 1052, 1234, 36));
    gb_3 = new QGroupBox(this);
    gb_3->setObjectName(QStringLiteral("gb_3"));
    gb_3->setGeometry(units::rect(599, 0, 1234, 36));

    cb_1 = button(this, "cb_1", QStringLiteral("员工刷新(&R)"), 64, 475);
    cb_2 = button(this, "cb_2", QStringLiteral("刷新"), 599, 288);
    cb_3 = button(this, "cb_3", QStringLiteral("修改员工照片"), 914, 603);
    cb_5 = button(this, "cb_5", QStringLiteral("关闭"), 1545, 288);
    cb_5->setCancel(true);

    ole_1 = new QWidget(this);
    ole_1->setObjectName(QStringLiteral("ole_1"));

    // Overlapping siblings are drawn in stacking order. st_4 is raised last so that the reading
    // note lies above the photo.
    lb_1->raise();
    p_1->raise();
    st_4->raise();

    setTabOrder(lb_1, cb_1);
    setTabOrder(cb_1, cb_2);
    setTabOrder(cb_2, cb_3);
    setTabOrder(cb_3, cb_5);

    // Selecting an operator does the same as pressing cb_2, so moving through the list shows each
    // photo at once.
    connect(lb_1, &QListWidget::itemSelectionChanged, this, &w_manager_photo::cb_2_clicked);
    connect(cb_1, &QPushButton::clicked, this, &w_manager_photo::cb_1_clicked);
    connect(cb_2, &QPushButton::clicked, this, &w_manager_photo::cb_2_clicked);
    connect(cb_3, &QPushButton::clicked, this, &w_manager_photo::cb_3_clicked);
    connect(cb_5, &QPushButton::clicked, this, [this] { closeLater(); });
}

void w_manager_photo::onOpen()
{
    ole_1->hide();
    cb_1_clicked();
}

// Returns the trimmed name, or an empty string when nothing is selected. A current item need not
// be a selected one in Qt, so both are tested; callers take empty as no operator.
QString w_manager_photo::selectedName() const
{
    const QListWidgetItem *item = lb_1->currentItem();
    if (!item || !item->isSelected())
        return {};
    return text::trimSpaces(item->text());
}

void w_manager_photo::cb_1_clicked()
{
    // Clearing and refilling the list would emit itemSelectionChanged and run cb_2_clicked in
    // between. With the signals blocked, the photo is refreshed once, by the explicit call at the
    // end.
    const QSignalBlocker quiet(lb_1);
    lb_1->clear();
    const std::optional<QStringList> names = photos::operatorNames(db::sqlca());
    if (!names) {
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("员工姓名读取错误！"));
        closeLater();
        return;
    }
    lb_1->addItems(*names);
    if (lb_1->count() > 0)
        lb_1->setCurrentRow(0);
    // Needed for an empty list as well: it hides the photo of an operator who is no longer listed.
    cb_2_clicked();
}

void w_manager_photo::cb_2_clicked()
{
    // Starts from the state without a photo, so each early return below can simply leave and st_3
    // stays visible.
    p_1->hide();
    st_3->show();
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    st_4->show();
    const QString extension = photos::storedExtension(db::sqlca(), name);
    st_4->hide();
    if (extension.isEmpty())
        return;
    // Only a picture of the operator's own name in the photo folder is ever read.
    const QString path = photos::photoPath(name, extension);
    // Covers both a name and extension that give no path and a stored extension whose file is
    // missing or is a directory.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    st_3->hide();
    st_4->show();
    const bool shown = showPhoto(path);
    st_4->hide();
    if (!shown) {
        st_3->show();
        return;
    }
    p_1->show();
}

// Returns false before touching p_1 when the file cannot be decoded. On success it sets the
// picture and its place but leaves showing p_1 to the caller.
bool w_manager_photo::showPhoto(const QString &path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the picture, so the width and height used below are those
    // of the upright image.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    // fit works in layout units, so the pixel size is converted to units here and the result back
    // to pixels by unitRect. As p_1 scales its contents, this rectangle alone decides the size and
    // proportions drawn.
    const QRect place = photos::fit(QSize(units::toUnitsX(image.width()), units::toUnitsY(image.height())));
    p_1->setProperty("picturename", path);
    p_1->setPixmap(QPixmap::fromImage(image));
    p_1->setGeometry(unitRect(place));
    return true;
}

void w_manager_photo::cb_3_clicked()
{
    const QString name = selectedName();
    if (name.isEmpty()) {
        msg::messageBox(QStringLiteral("提示"), QStringLiteral("请选择打算修改照片的操作员！"));
        return;
    }
    // The name becomes the base of the photo's file name, so an unusable one is refused before the
    // user has to pick a file.
    if (!photos::isFileBaseName(name)) {
        msg::messageBox(QStringLiteral("提示"), badNameText(name));
        return;
    }
    QString docname;
    if (files::getFileOpenName(QStringLiteral("选择『") + name + QStringLiteral("』照片"), docname, QStringLiteral("JPG"),
                               QStringLiteral("JPG Files (*.JPG),*.JPG,BMP Files (*.BMP),*.BMP,JPEG Files (*.JPEG),*.JPEG,"
                                              "GIF Files (*.GIF),*.GIF"),
                               this)
        != 1)
        return;
    // The dialog's filter does not bind the user, who may type another file name, so the extension
    // is checked again here.
    if (!photos::isPictureExtension(photos::extensionOf(QFileInfo(docname).fileName()))) {
        msg::messageBox(QStringLiteral("提示"), kBadExtensionText);
        return;
    }
    if (msg::messageBox(QStringLiteral("提示"), QStringLiteral("你确认要更改『") + name + QStringLiteral("』的照片吗？"),
                        msg::Icon::Question, msg::Buttons::YesNo, 1)
        != 1)
        return;

    // The action reports bad names and extensions itself too, so those cases repeat the messages
    // used above.
    const photos::Change change = photos::replacePhoto(db::sqlca(), name, docname);
    switch (change.result) {
    case photos::ChangeResult::Changed:
        // Reads the photo again through the normal path, so the window shows the file as it is now
        // stored.
        cb_2_clicked();
        break;
    case photos::ChangeResult::BadName:
        msg::messageBox(QStringLiteral("提示"), badNameText(name));
        break;
    case photos::ChangeResult::BadExtension:
        msg::messageBox(QStringLiteral("提示"), kBadExtensionText);
        break;
    case photos::ChangeResult::UpdateFailed:  // reported by the action
        break;
    case photos::ChangeResult::CopyFailed:
        // change.target is the path the copy should have reached; it is shown with the platform's
        // separators so the user can copy the file there by hand.
        msg::messageBox(QStringLiteral("错误"), QStringLiteral("对不起，照片复制失败！请手动复制文件到以下目录并重命名：\n")
                                                   + QDir::toNativeSeparators(change.target));
        break;
    }
}
