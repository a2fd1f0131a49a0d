#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <memory>

class QWidget;
class nvo_tooltips;

// Gives controls a tooltip. A control is registered with its tip text (controlregister) and
// then passes its mouse moves on (showtip); the tip shows when the pointer rests on the control
// and hides when it leaves. The tip window is made at the first registration, in the style that
// tipstyle holds then, and goes with this object, taking every tip with it.
class uo_tooltip : public QObject {
    Q_OBJECT
public:
    static constexpr int style_normal = 0;
    static constexpr int style_balloontip = 1;
    // Longest tip text, in characters.
    static constexpr int kMaxTipLength = 80;

    explicit uo_tooltip(QObject *parent = nullptr);
    ~uo_tooltip() override;

    // Read only when the tip window is made: a later change leaves the tips as they are.
    int tipstyle() const { return m_tipstyle; }
    void setTipstyle(int style) { m_tipstyle = style; }

    // Registers `controlobject` with the first 80 characters of `tip`. Balloon tips drop the
    // ampersands of the text and end at its first tab. A control registered before keeps its
    // identifier and takes the new text and its present size. Returns the identifier
    // (1, 2, 3, ... in the order of registration), or -1 when there is no control; an
    // identifier is never handed out twice.
    int controlregister(QWidget *controlobject, const QString &tip, int flag);
    // A mouse move over `controlobject` at `pos` (pixels, relative to the control).
    void showtip(QWidget *controlobject, const QPoint &pos);

    // Whether the tip window exists, and in which style it was made.
    bool hasWindow() const { return m_tips != nullptr; }
    bool isBalloon() const { return m_balloon; }
    // The registered controls still alive, and the tip text of one (empty when unregistered).
    int toolCount() const;
    QString tipText(const QWidget *controlobject) const;

    // What a tip of the given style shows for `tip`.
    static QString shownText(const QString &tip, bool balloon);

private:
    struct Tool {
        QPointer<QWidget> control;
        int uid = 0;
        QString text;
        QSize size;
    };

    const Tool *find(const QWidget *control) const;

    int m_tipstyle = style_normal;
    bool m_balloon = false;
    std::unique_ptr<nvo_tooltips> m_tips;
    QList<Tool> m_tools;
};
