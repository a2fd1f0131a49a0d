#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class QFont;

// Tooltip manager: registers controls as tools with a tip text. The owner of a tool passes the
// control's mouse moves to relaymsg(); when the pointer rests on a tool its tip shows.
// A tool is identified by its control and its identifier; identifiers count up from 1 and are
// never reused.
class nvo_tooltips : public QObject {
    Q_OBJECT
public:
    // Tool flags of addtool(); a caller may add them together.
    static constexpr int ttf_centertip = 2;
    static constexpr int ttf_rtlreading = 4;
    static constexpr int ttf_subclass = 16;
    static constexpr int ttf_track = 32;
    static constexpr int ttf_absolute = 128;
    static constexpr int ttf_transparent = 256;
    static constexpr int ttf_di_setitem = -32768;

    explicit nvo_tooltips(QObject *parent = nullptr);
    ~nvo_tooltips() override;

    // A mouse move of `object` at `pos` (pixels, relative to the control).
    void relaymsg(QWidget *object, const QPoint &pos);
    // Font of the tips.
    void setfont(const QFont &font);
    // Screen point of a tracking tip.
    void settipposition(int x, int y);
    // New text of a tool, cut to 255 GBK bytes.
    void settiptext(QWidget *object, int uid, const QString &tiptext);
    // Shows (true) or hides (false) the tool's tip as a tracking tip at the tip position.
    void settrack(QWidget *object, int uid, bool status);
    // New rectangle of a tool, in pixels relative to its control (right and bottom exclusive).
    void updatetiprect(QWidget *object, int uid, int left, int top, int right, int bottom);
    // Registers the whole of `object` as a new tool with the first 80 GBK bytes of `tiptext`.
    // Returns the tool's identifier, or -1 when there is no control to register.
    int addtool(QWidget *object, const QString &tiptext, int flags);

private:
    struct Tool {
        QPointer<QWidget> control;
        int uid = 0;
        QRect rect;
        QString text;
    };

    Tool *find(QWidget *object, int uid);
    const Tool *toolAt(QWidget *object, const QPoint &pos) const;
    bool showing(QWidget *object, int uid) const;
    void show(const Tool &tool, const QPoint &globalPos, bool keepInRect);
    void wakeUp();

    QList<Tool> m_tools;
    int toolid = 1;

    QTimer m_wakeUp;
    QPointer<QWidget> m_pendingControl;
    int m_pendingUid = 0;
    QPoint m_pendingPos;

    QPointer<QWidget> m_shownControl;
    int m_shownUid = 0;
    QPoint m_shownAt;
    bool m_shownInRect = false;
    QPoint m_trackPos;
};
