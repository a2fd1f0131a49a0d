#pragma once

#include <QFrame>
#include <QPoint>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace uikit {

// The packaged picture of a picture name used in the designs: a developer path such as
// "e:\tavrinel\images\ok.bmp" or a stock name such as "Exit!", compared without regard to case.
// Returns the resource path (":/uikit/resources/..."), or an empty string for an unknown name.
QString pictureResource(const QString &name);

} // namespace uikit

// A push button (`cb_1`) filling the object, with a small picture (`p_1`) in front of its left
// part. The picture lets the mouse through, so a press on it presses the button. `clicked` is
// posted: it arrives after the button's own click handling has returned, once per click or Space.
class uo_picbutton : public QFrame {
    Q_OBJECT
public:
    // Where the picture goes for an object of this size, both in layout units: a sixteenth of
    // the width across, a seventh of the height down.
    static QPoint pictureOrigin(QSize objectUnits);
    // A click of the button, as the mouse or Space makes one (Esc clicks a window's close button so).
    Q_INVOKABLE void click();

signals:
    void clicked();

protected:
    // `stretchTo` (layout units) scales the picture to that size; empty keeps its own size.
    uo_picbutton(const QString &caption, const QString &pictureName, QWidget *parent,
                 QSize stretchTo = QSize());

    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void layoutControls();

    QLabel *m_picture;
    QPushButton *m_button;
};

class uo_picbutton_ok : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_ok(QWidget *parent = nullptr);
};

class uo_picbutton_exit : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_exit(QWidget *parent = nullptr);
};

class uo_picbutton_print : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_print(QWidget *parent = nullptr);
};

class uo_picbutton_save : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_save(QWidget *parent = nullptr);
};

class uo_picbutton_add : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_add(QWidget *parent = nullptr);
};

class uo_picbutton_del : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_del(QWidget *parent = nullptr);
};

class uo_picbutton_update : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_update(QWidget *parent = nullptr);
};

class uo_picbutton_lr : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_lr(QWidget *parent = nullptr);
};

class uo_picbutton_jr : public uo_picbutton {
    Q_OBJECT
public:
    explicit uo_picbutton_jr(QWidget *parent = nullptr);
};
