#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

class QPainter;

// Building blocks of the toolbar's visual objects: line controls and user objects whose
// position and size are kept in layout units (the widget follows in pixels).
namespace toolbar_kit {


// A line control of a user object: drawn by the object that holds it. Coordinates and
// thickness are layout units relative to that object.
class line : public QObject {
    Q_OBJECT
public:
    line(QWidget *owner, const QString &name, int beginx, int beginy, int endx, int endy,
         long linecolor, int linethickness);

    int beginx() const { return m_beginx; }
    int beginy() const { return m_beginy; }
    int endx() const { return m_endx; }
    int endy() const { return m_endy; }
    long linecolor() const { return m_linecolor; }
    int linethickness() const { return m_linethickness; }

    void setBeginx(int value);
    void setBeginy(int value);
    void setEndx(int value);
    void setEndy(int value);
    void setLinecolor(long value);

    // A hidden line is not drawn.
    void setVisible(bool visible);
    void hide() { setVisible(false); }
    void show() { setVisible(true); }
    bool isHidden() const { return m_hidden; }

    void paint(QPainter &painter) const;

private:
    void changed();

    QWidget *m_owner;
    int m_beginx;
    int m_beginy;
    int m_endx;
    int m_endy;
    long m_linecolor;
    int m_linethickness;
    bool m_hidden = false;
};

// A visual user object: background colour, line controls, and geometry in layout units.
class user_object : public QWidget {
    Q_OBJECT
public:
    user_object(QWidget *parent, int width, int height, long backcolor);

    int unitX() const { return m_x; }
    int unitY() const { return m_y; }
    int unitWidth() const { return m_width; }
    int unitHeight() const { return m_height; }
    void setUnitX(int x);
    void setUnitY(int y);
    void setUnitWidth(int width);
    void setUnitHeight(int height);
    void moveUnits(int x, int y);

    long backColor() const { return m_backcolor; }
    void setBackColor(long color);

    // The object's own Enabled flag (not the state inherited from its parents).
    bool ownEnabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // Line controls in creation order.
    const QList<line *> &lines() const { return m_lines; }
    line *lineNamed(const QString &name) const;

protected:
    line *addLine(const QString &name, int beginx, int beginy, int endx, int endy, long linecolor,
                  int linethickness);
    void paintEvent(QPaintEvent *event) override;

private:
    void applyGeometry();

    int m_x = 0;
    int m_y = 0;
    int m_width;
    int m_height;
    long m_backcolor;
    QString m_tag;
    QList<line *> m_lines;
};

} // namespace toolbar_kit

// The drop-down triangle of a toolbar button: four short lines, black when enabled.
class uo_angle : public toolbar_kit::user_object {
    Q_OBJECT
public:
    explicit uo_angle(QWidget *parent = nullptr);

    void of_setenabled(bool ab_enabled);

private:
    toolbar_kit::line *ln_2 = nullptr;
    toolbar_kit::line *ln_4 = nullptr;
    toolbar_kit::line *ln_1 = nullptr;
    toolbar_kit::line *ln_3 = nullptr;
};
