#pragma once

#include "shell/frame_layout.h"

#include <QDateTime>
#include <QFrame>
#include <QString>

#include <optional>

class QLabel;

// The frame's status bar (`dw_frame_status_bar`): one row with the hotel (`user`), the server
// date and time when the frame opened (`sys_date`, with the label "取服务器时间："), that date
// written out (`day`) with its weekday (`weekname`, red on Saturday and Sunday), and the texts
// `st_mess` (the greeting) and `st_unitname` (the telephone line). Two layouts with the same
// fields: "d_cm_status_bar" (Chinese) and "d_cm_status_bar_e" (English). The etched lines
// `line_1` (top), `line_2` (between the rows) and `line_3` (right end) follow the frame's width.
class frame_status_bar : public QFrame {
    Q_OBJECT
public:
    explicit frame_status_bar(QWidget *parent = nullptr);

    static constexpr int kDesignHeight = 168;  // layout units

    void setDataObject(const QString &dataObject);
    QString dataObject() const { return m_dataObject; }
    bool isChinese() const { return m_dataObject == QLatin1String("d_cm_status_bar"); }

    // Row 1.
    void setUser(const QString &user);
    QString user() const;
    void setSysDate(const QDateTime &sysDate);
    QDateTime sysDate() const { return m_sysDate; }
    QString day() const;
    QString weekname() const;
    bool weekendColour() const;

    // The texts of the layout.
    void setText(const QString &object, const QString &text);
    QString text(const QString &object) const;

    // x1 of line_1, as the layout reads it; nothing when the layout has no such line.
    std::optional<int> line1X1() const { return m_line1X1; }
    // The width-bound objects, in layout units.
    void applyObjects(const frame_layout::StatusObjects &objects);
    frame_layout::StatusObjects objects() const { return m_objects; }

signals:
    // A double-click on the bar: the field under the pointer ("user", "sys_date", ...), empty
    // outside the fields.
    void doubleClicked(const QString &column);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *label(const QString &name, const QString &text = {});
    void refreshDate();
    void place();

    QString m_dataObject;
    QDateTime m_sysDate;
    std::optional<int> m_line1X1 = 0;
    frame_layout::StatusObjects m_objects;
    QLabel *m_user;
    QLabel *m_dateLabel;
    QLabel *m_sysDateText;
    QLabel *m_day;
    QLabel *m_weekname;
    QLabel *m_mess;
    QLabel *m_unitname;
};
