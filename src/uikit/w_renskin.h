#pragma once

#include "platform/windows.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>

class QGroupBox;

// The skin control of a skinned window (`ole_1`). The skin is the program's style sheet
// (skin::apply); the control itself shows nothing. Skin loading makes its three calls in a
// fixed order and ignores their outcome.
//
// An element applied to one control ("label") becomes the control's dynamic property
// `skinElement`, so a skin's style sheet styles such controls with `*[skinElement="label"]`.
class ole_skin : public QWidget {
    Q_OBJECT
public:
    static constexpr char kElementProperty[] = "skinElement";

    explicit ole_skin(QWidget *parent = nullptr);

    // The skin file to use (relative to the program folder); the style sheet is read from the
    // file the machine setting names when it is first applied.
    virtual void loadskin(const QString &path);
    virtual void applyskin(QWidget *window);
    virtual void applyskinbyname(QWidget *control, const QString &element);

    QString loadedPath() const { return m_path; }

private:
    QString m_path;
};

// The skin step a skinned window runs first when it opens: with skins switched on in log.ini
// ([skin] enable = "1") the skin file named by Skin_filePath is loaded and applied to the
// window; then each of the window's own controls (not those inside containers) that is a static
// text, or of the window's further kind, receives the "label" element. With skins off nothing
// is called. Nothing is reported.
namespace skin_loading {

inline const QString kLabelElement = QStringLiteral("label");

// The further kind of control a window's skin treats as a label, besides static texts.
using ControlKind = std::function<bool(const QWidget *control)>;

// A static text: a label showing text (not a picture).
bool isStaticText(const QWidget *control);

// The full form, with the per-control step.
void load(QWidget *window, ole_skin *ole_1, const ControlKind &alsoLabelled = {});
// The short form: the skin for the window alone.
void loadShort(QWidget *window, ole_skin *ole_1);

// A frame whose caption is a label lying over its top edge while skins are on; without skins
// the frame's own title says `text` and the label goes.
struct FramedCaption {
    QGroupBox *frame;
    QWidget *caption;  // none when the frame has no label of its own
    QString text;
};

// The guest windows' form: hides the skin control, loads the skin with group boxes labelled
// too, and with skins off turns each caption into its frame's title.
void loadWithFramedCaptions(QWidget *window, ole_skin *ole_1, std::initializer_list<FramedCaption> captions);

// Where each caption stands: on its label while a skin is applied (the frame untitled), in the
// frame's title otherwise (the label hidden).
void showFramedCaptions(bool skinned, const QList<FramedCaption> &captions);

} // namespace skin_loading

// The ancestor of the member and one-card dialogs: a modal dialog whose open event loads the
// skin (short form) before the descendant's own open work. Descendants give their own name,
// title and size, add their controls and call w_renskin::onOpen() first in theirs.
class w_renskin : public ResponseWindow {
    Q_OBJECT
public:
    explicit w_renskin(const QString &windowName = QStringLiteral("w_renskin"), QWidget *parent = nullptr);
    void onOpen() override;

protected:
    ole_skin *ole_1;
};
