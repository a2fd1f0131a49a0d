#pragma once

#include "platform/windows.h"

#include <QLabel>
#include <QString>

class QGroupBox;
class ole_skin;
class uo_xpbutton;

// A text that follows its link when clicked: underlined, in the link colour, with the hand
// pointer. The shown text and the link target are set apart.
class statichyperlink : public QLabel {
    Q_OBJECT
public:
    explicit statichyperlink(QWidget *parent = nullptr);

    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    // The address opened for the link: a mail address without a scheme as "mailto:", any
    // other text without one as a web address.
    static QString resolvedUrl(const QString &url);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_url;
};

// "关于系统": product title with the connection mode and edition, the version, the maker's
// rights notice and contact lines; closed only by its OK button (and Esc, which clicks it).
class w_about : public ResponseWindow {
    Q_OBJECT
public:
    // This window's own settings: the rights notice before the company name and the credit of
    // the system's about box (the version is the product's, build::kVersion).
    static const QString kRightsNotice;
    static const QString kSystemAboutCredit;

    explicit w_about(QWidget *parent = nullptr);
    void onOpen() override;
    // Only the OK button closes the window (Esc clicks it).
    bool onCloseQuery() override;

private:
    void systemAbout();

    QLabel *st_1;
    QLabel *st_2;
    QLabel *p_1;
    QGroupBox *gb_2;
    QLabel *st_3;
    QLabel *st_7;
    statichyperlink *shl_2;
    QLabel *st_6;
    QLabel *st_12;
    QLabel *st_13;
    QLabel *st_14;
    QLabel *st_4;
    statichyperlink *shl_1;
    QGroupBox *gb_1;
    uo_xpbutton *cb_1;
    uo_xpbutton *cb_3;
    ole_skin *ole_1;
    bool m_confirmed = false;
};
