/*
 * Applies the program's style sheet to a window and tags chosen child controls so that the sheet's
 * property selectors can match them. The skin_loading functions read the settings and then drive
 * the ole_skin they are given: loadskin() just stores the path, and applyskin() hands the window
 * to skin::apply without it. The full form goes on to tag children through applyskinbyname(),
 * while w_renskin::onOpen() uses the short form and tags none.
 */
#include "uikit/w_renskin.h"

#include "platform/inifile.h"
#include "platform/registry.h"
#include "platform/settings.h"
#include "platform/skin.h"
#include "platform/units.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>

ole_skin::ole_skin(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ole_1"));
    setFocusPolicy(Qt::NoFocus);
}

void ole_skin::loadskin(const QString &path)
{
    m_path = path;
}

void ole_skin::applyskin(QWidget *window)
{
    skin::apply(window);
}

void ole_skin::applyskinbyname(QWidget *control, const QString &element)
{
    if (!control)
        return;
    control->setProperty(kElementProperty, element);
    // Property selectors are matched when the widget is polished.
    control->style()->unpolish(control);
    control->style()->polish(control);
    control->update();
}

namespace skin_loading {
namespace {

// Steps 1 to 3; false when skins are off.
bool loadAndApply(QWidget *window, ole_skin *ole_1)
{
    QString path;
    registry::get(kSkinKey, kSkinValue, path);
    const QString enable = ini::profileString(QStringLiteral("log.ini"), QStringLiteral("skin"), QStringLiteral("enable"));
    // The match is on the exact text, so "1" turns skins on while "yes", "01" or a missing entry
    // leaves ole_1 uncalled.
    if (enable != QLatin1String("1"))
        return false;
    ole_1->loadskin(path);
    ole_1->applyskin(window);
    return true;
}

} // namespace

bool isStaticText(const QWidget *control)
{
    const auto *label = qobject_cast<const QLabel *>(control);
    // The text itself is not looked at, so a label that is still empty counts too.
    return label && label->pixmap().isNull() && !label->movie();
}

void load(QWidget *window, ole_skin *ole_1, const ControlKind &alsoLabelled)
{
    // The null checks come first because loadAndApply() dereferences ole_1; its false result also
    // skips the tagging.
    if (!window || !ole_1 || !loadAndApply(window, ole_1))
        return;
    for (QObject *child : window->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        // A dialog parented to this window is among its children too, but is a window of its own
        // and is left out.
        if (!control || control->isWindow())
            continue;
        if (isStaticText(control) || (alsoLabelled && alsoLabelled(control)))
            ole_1->applyskinbyname(control, kLabelElement);
    }
}

void loadShort(QWidget *window, ole_skin *ole_1)
{
    if (window && ole_1)
        loadAndApply(window, ole_1);
}

void loadWithFramedCaptions(QWidget *window, ole_skin *ole_1, std::initializer_list<FramedCaption> captions)
{
    ole_1->hide();
    load(window, ole_1, [](const QWidget *control) { return qobject_cast<const QGroupBox *>(control); });
    // With skins on, titles and caption labels stay as the window built them.
    if (!skin::enabled())
        showFramedCaptions(false, captions);
}

void showFramedCaptions(bool skinned, const QList<FramedCaption> &captions)
{
    for (const FramedCaption &framed : captions) {
        // An entry without a caption label still loses its title when skinned is true.
        framed.frame->setTitle(skinned ? QString() : framed.text);
        if (framed.caption)
            framed.caption->setVisible(skinned);
    }
}

} // namespace skin_loading

w_renskin::w_renskin(const QString &windowName, QWidget *parent) : ResponseWindow(windowName, parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    resize(units::toPixelsX(3214), units::toPixelsY(1864));
    // As a child of the dialog, the control is deleted with it.
    ole_1 = new ole_skin(this);
    ole_1->setGeometry(units::rect(667, 608, 146, 128));
}

void w_renskin::onOpen()
{
    skin_loading::loadShort(this, ole_1);
}
