/*
 * Builds a framed push button with a small picture over its left part, and finds the packaged file
 * for a designed picture name. The frame holds a label for the picture and an inner button for the
 * bevel and caption; the label comes first, because the inner button reads its geometry to place
 * the caption. Size and frame changes lead to one layout method that fits the button and moves the
 * picture. Clicks pass from the inner button to the frame's own signal, and the concrete buttons
 * at the end supply just caption, picture and, for one, a stretch size.
 */
#include "uikit/uo_picbutton.h"

#include "platform/controls.h"
#include "platform/units.h"

#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace uikit {
namespace {

// One row of the lookup table: `name` is matched in full, backslashes included, and `file` is
// appended to the resource folder.
struct PictureFile {
    const char *name;
    const char *file;
};

// Picture names as the designs hold them (lower case) and the files drawn for them.
constexpr PictureFile kPictures[] = {
    {"e:\\tavrinel\\images\\ok.bmp", "picbutton_ok.png"},
    {"e:\\tavrinel\\images\\exit2.bmp", "picbutton_exit2.png"},
    {"e:\\tavrinel\\images\\print.bmp", "picbutton_print.png"},
    {"e:\\tavrinel\\images\\save.bmp", "picbutton_save.png"},
    {"e:\\tavrinel\\images\\add.bmp", "picbutton_add.png"},
    {"e:\\tavrinel\\images\\del.bmp", "picbutton_del.png"},
    {"e:\\tavrinel\\images\\bmp.bmp", "picbutton_bmp.png"},
    {"insert5!", "flat_add.png"},
    {"datamanip!", "flat_delete.png"},
    {"editdatagrid!", "flat_find.png"},
    {"print!", "flat_print.png"},
    {"exit!", "flat_close.png"},
    // Outlook-bar buttons of the frame.
    {"e:\\tavrinel\\images\\krdj.bmp", "outlook_krdj.png"},
    {"e:\\tavrinel\\images\\kryd.bmp", "outlook_kryd.png"},
    {"e:\\tavrinel\\images\\ydcl.bmp", "outlook_ydcl.png"},
    {"e:\\tavrinel\\images\\krrz.bmp", "outlook_krrz.png"},
    {"e:\\tavrinel\\images\\wpjc.bmp", "outlook_wpjc.png"},
    {"e:\\tavrinel\\images\\krxz.bmp", "outlook_krxz.png"},
    {"e:\\tavrinel\\images\\krhf.bmp", "outlook_krhf.png"},
    {"e:\\tavrinel\\images\\krtf.bmp", "outlook_krtf.png"},
    {"e:\\tavrinel\\images\\krjz.bmp", "outlook_krjz.png"},
    {"e:\\tavrinel\\images\\qdjz.bmp", "outlook_qdjz.png"},
    {"e:\\tavrinel\\images\\pjdy.bmp", "outlook_pjdy.png"},
    {"e:\\tavrinel\\images\\cyf.bmp", "outlook_cyf.png"},
    {"e:\\tavrinel\\images\\dhf.bmp", "outlook_dhf.png"},
    {"e:\\tavrinel\\images\\cf.bmp", "outlook_cf.png"},
    {"e:\\tavrinel\\images\\krxx.bmp", "outlook_krxx.png"},
    {"e:\\tavrinel\\images\\krxf.bmp", "outlook_krxf.png"},
    {"e:\\tavrinel\\images\\yztx.bmp", "outlook_yztx.png"},
    {"e:\\tavrinel\\images\\jjk.bmp", "outlook_jjk.png"},
    {"e:\\tavrinel\\images\\qdsj.bmp", "outlook_qdsj.png"},
    {"e:\\tavrinel\\images\\kfts.bmp", "outlook_kfts.png"},
    {"e:\\tavrinel\\images\\rzbb.bmp", "outlook_rzbb.png"},
    {"e:\\tavrinel\\images\\jzbb.bmp", "outlook_jzbb.png"},
    {"e:\\tavrinel\\images\\sybb.bmp", "outlook_sybb.png"},
    {"e:\\tavrinel\\images\\hzbb.bmp", "outlook_hzbb.png"},
    {"e:\\tavrinel\\images\\cwsj.bmp", "outlook_cwsj.png"},
    {"e:\\tavrinel\\images\\cwxf.bmp", "outlook_cwxf.png"},
    {"e:\\tavrinel\\images\\xtsx.bmp", "outlook_xtsx.png"},
    {"e:\\tavrinel\\images\\hmd.bmp", "outlook_hmd.png"},
    {"e:\\tavrinel\\images\\jdsz.bmp", "outlook_jdsz.png"},
    {"e:\\tavrinel\\images\\sjk.bmp", "outlook_sjk.png"},
    // Toolbar buttons of the frame menu.
    {"images\\login_info.ico", "login_info.ico"},
    {"images\\lock.ico", "lock.ico"},
    {"images\\loout.ico", "loout.ico"},
    {"images\\register.ico", "register.ico"},
    {"images\\stay.ico", "stay.ico"},
    {"images\\leave.ico", "leave.ico"},
    {"images\\pay.ico", "pay.ico"},
    {"images\\print.ico", "print.ico"},
    {"images\\userinfo.ico", "userinfo.ico"},
    {"images\\gq.ico", "gq.ico"},
    {"images\\roominf.ico", "roominf.ico"},
    {"images\\roomtype.ico", "roomtype.ico"},
};

} // namespace

QString pictureResource(const QString &name)
{
    // The rows are tried in order and the first match wins, so a second row with the same name
    // would never be reached.
    for (const PictureFile &picture : kPictures) {
        if (name.compare(QLatin1String(picture.name), Qt::CaseInsensitive) == 0)
            return QStringLiteral(":/uikit/resources/") + QLatin1String(picture.file);
    }
    // The empty result lets a caller try something else: outlook_kit::picture then looks for a
    // file of that name on disk.
    return {};
}

} // namespace uikit

namespace {

// Room left between the picture and the caption, in pixels.
constexpr int kPictureGap = 2;

// The inner button: its caption, the blanks in front of the word included, centred on the
// button as a push button writes it. Only where the picture would then cover a character does
// the bare word stand centred in the part right of the picture.
class CaptionBesidePicture final : public QPushButton, public ui::OwnTextRoom {
public:
    // The label is borrowed, not owned: the frame is the parent of both, and the label must exist
    // whenever the caption is measured or painted.
    CaptionBesidePicture(const QString &caption, const QLabel *picture, QWidget *parent)
        : QPushButton(caption, parent), m_picture(picture)
    {
    }

    // The bare word loses its leading blanks because they would push it off centre in the narrower
    // room that textRoom then returns.
    QString roomText() const override { return picturesCaption() ? text().trimmed() : text(); }
    QRect textRoom() const override
    {
        QRect room = contentsRoom();
        // QRect::right() is the last pixel inside the rectangle, so 1 more is the first free one:
        // a picture ending at pixel 20 starts the caption room at 23. The right edge stays, so the
        // room gets narrower.
        if (picturesCaption())
            room.setLeft(qMax(room.left(), pictureEnd() + 1 + kPictureGap));
        return room;
    }
    int textFlags() const override { return Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine; }

protected:
    // Paints in two passes so that the caption can have its own text and rectangle while the bevel
    // keeps the whole button.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // CE_PushButton draws the label as well; without clearing the text the caption would
        // appear twice, once at the style's own place.
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);  // the bevel and the focus
        option.text = roomText();
        option.rect = textRoom();
        painter.drawControl(QStyle::CE_PushButtonLabel, option);
    }

private:
    // The area the style leaves for contents inside the bevel; it depends on the style and the
    // button's present state and size.
    QRect contentsRoom() const
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    }
    // The picture's right edge in the button's pixels.
    int pictureEnd() const { return m_picture->geometry().translated(-pos()).right(); }
    // Whether the caption as designed would be cut: its first character under the picture, or
    // the whole wider than the button's contents.
    bool picturesCaption() const
    {
        // Counts the leading blanks, since a picture lying over them hides nothing.
        const QString caption = text();
        qsizetype blanks = 0;
        while (blanks < caption.size() && caption.at(blanks).isSpace())
            ++blanks;
        // An empty or all-blank caption has no character to cover, so it keeps the designed
        // placement.
        if (blanks == caption.size())
            return false;
        const QRect room = contentsRoom();
        const QFontMetrics metrics = fontMetrics();
        // Measured with the same flags that textFlags() gives, so the rectangle matches the
        // centred line and leaves out the mnemonic mark.
        const QRect written = metrics.boundingRect(room, textFlags(), caption);
        const int firstCharacter = written.left() + metrics.horizontalAdvance(caption.left(blanks));
        return firstCharacter <= pictureEnd() || !room.contains(written);
    }

    const QLabel *m_picture;
};

} // namespace

QPoint uo_picbutton::pictureOrigin(QSize objectUnits)
{
    // Whole-number division rounds down: the default 288 by 92 units gives 18 across and 13 down.
    return QPoint(objectUnits.width() / 16, objectUnits.height() / 7);
}

// Both children must be created before anything here changes the size or the frame, because the
// resize and change handlers call layoutControls(), which uses both pointers.
uo_picbutton::uo_picbutton(const QString &caption, const QString &pictureName, QWidget *parent,
                           QSize stretchTo)
    : QFrame(parent)
{
    // A child widget does not fill its background by default, so the grey palette colour would not
    // show without this.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(background);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("p_1"));
    m_picture->setFocusPolicy(Qt::NoFocus);
    // The picture is part of the button: presses over it go to the button below.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // An unknown name gives a null pixmap of size 0 by 0, so the button simply shows no picture.
    const QPixmap pixmap(uikit::pictureResource(pictureName));
    m_picture->setPixmap(pixmap);
    // isEmpty() is true when either side is 0 or less, so a size with one side missing also keeps
    // the picture's own size.
    if (stretchTo.isEmpty()) {
        m_picture->resize(pixmap.size());
    } else {
        // Without scaled contents the label would grow but the picture inside it would stay at its
        // own size.
        m_picture->setScaledContents(true);
        m_picture->resize(units::toPixelsX(stretchTo.width()), units::toPixelsY(stretchTo.height()));
    }

    m_button = new CaptionBesidePicture(caption, m_picture, this);
    m_button->setObjectName(QStringLiteral("cb_1"));
    // Set on the frame, so that the caption follows a size the window gives the frame.
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(10);
    font.setWeight(QFont::Normal);
    setFont(font);
    // A click still waiting in the event queue when the frame is destroyed is dropped with it.
    connect(m_button, &QPushButton::clicked, this, &uo_picbutton::clicked, Qt::QueuedConnection);

    // The button was created after the label and so lies above it; without raising, the picture
    // would be hidden.
    m_picture->raise();
    setFrameStyle(QFrame::Box | QFrame::Plain);
    // Giving the frame the focus gives it to the inner button, which is the one that handles the
    // keys.
    setFocusProxy(m_button);
    resize(units::toPixelsX(288), units::toPixelsY(92));
    // A hidden widget gets its resize event only when it is shown, so the children are placed here
    // to have valid geometry before that.
    layoutControls();
}

void uo_picbutton::click()
{
    // Going through the inner button keeps its rules: a disabled button ignores the call, and the
    // signal takes the same queued route as a mouse click.
    m_button->click();
}

void uo_picbutton::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutControls();
}

void uo_picbutton::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The frame's line width can change the contents rectangle without a change of size, and no
    // resize event would then refit the children.
    if (event->type() == QEvent::ContentsRectChange)
        layoutControls();
}

void uo_picbutton::layoutControls()
{
    const QRect client = contentsRect();
    m_button->setGeometry(client);
    // The offset comes from the outer size of the frame, but is applied from the corner inside its
    // line.
    const QPoint origin = pictureOrigin(QSize(units::toUnitsX(width()), units::toUnitsY(height())));
    m_picture->move(client.topLeft() + QPoint(units::toPixelsX(origin.x()), units::toPixelsY(origin.y())));
}

// The three leading blanks in this and the following captions move the centred word to the right,
// away from the picture.
uo_picbutton_ok::uo_picbutton_ok(QWidget *parent)
    : uo_picbutton(QStringLiteral("   确定"), QStringLiteral("e:\\tavrinel\\images\\ok.bmp"), parent)
{
}

uo_picbutton_exit::uo_picbutton_exit(QWidget *parent)
    : uo_picbutton(QStringLiteral("   退出"), QStringLiteral("e:\\tavrinel\\images\\exit2.bmp"), parent)
{
}

uo_picbutton_print::uo_picbutton_print(QWidget *parent)
    : uo_picbutton(QStringLiteral("   打印"), QStringLiteral("e:\\tavrinel\\images\\print.bmp"), parent)
{
}

// The save picture is stretched to the size of its picture control.
uo_picbutton_save::uo_picbutton_save(QWidget *parent)
    : uo_picbutton(QStringLiteral("   保存"), QStringLiteral("e:\\tavrinel\\images\\save.bmp"), parent,
                   QSize(69, 52))
{
}

uo_picbutton_add::uo_picbutton_add(QWidget *parent)
    : uo_picbutton(QStringLiteral("   新增"), QStringLiteral("e:\\tavrinel\\images\\add.bmp"), parent)
{
}

uo_picbutton_del::uo_picbutton_del(QWidget *parent)
    : uo_picbutton(QStringLiteral("   删除"), QStringLiteral("e:\\tavrinel\\images\\del.bmp"), parent)
{
}

// The name is in capitals here and in small letters in the table; the lookup ignores case, so they
// match.
uo_picbutton_update::uo_picbutton_update(QWidget *parent)
    : uo_picbutton(QStringLiteral("   修改"), QStringLiteral("E:\\tavrinel\\images\\BMP.BMP"), parent)
{
}

// Shares its picture with the add and join-style buttons; changing that table row changes them
// all.
uo_picbutton_lr::uo_picbutton_lr(QWidget *parent)
    : uo_picbutton(QStringLiteral("   录入"), QStringLiteral("e:\\tavrinel\\images\\add.bmp"), parent)
{
}

uo_picbutton_jr::uo_picbutton_jr(QWidget *parent)
    : uo_picbutton(QStringLiteral("   加入"), QStringLiteral("e:\\tavrinel\\images\\add.bmp"), parent)
{
}
