#pragma once

#include "platform/money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

// The process-wide state of the application object, under the names every window uses:
// tavrinel().login_name, tavrinel().g_fjh, ... The transactions are db::sqlca() and friends,
// the open-parameter object is message(), and the work window is windows::opendwin().

struct str_gotoall {
    QString oper_name;
    QDateTime ldt_time;
    QString computername;
    QString regcompanyname;
    QString regid;
    QString proini;
    QString s_toolbar;
    QString path;
    QString skinpath;
    QString opid;
    QString lg_name;
    QString lg_tel;
    QString lg_bz;
    QString lg_dataname;
};

struct ApplicationState {
    // Paths and settings access.
    QString curdir;
    QString g_ini;
    QString gs_lsini;
    QString ini_file;
    QString regkey;
    QString dirt;

    // Language and feature switches.
    QString g_v;
    qint64 g_con = 0;
    int g_lsd = 0;
    int g_lsdw = 0;
    int g_zhb = 0;
    int g_ver = 0;
    int g_mk = 0;
    int g_ykt = 0;
    int g_print = 0;
    int g_gff = 0;
    int g_gajk = 0;

    // Hotel and product identity.
    QString hotel_name;
    QString hotel_area;
    QDate hotel_first_date;
    QString g_name;
    QString g_area;
    QString g_company;
    QString g_phone;
    QString g_www;
    QString g_xyname;
    QString g_add;
    QString g_email;

    // Logged-in operator and this PC's terminal.
    QString login_name;
    QString login_type;
    QString login_pwd;  // the digest of the typed password, never the password
    QDateTime login_time;
    qint64 login_power = 0;
    QString login_front_name;
    QDateTime login_front_time;
    QString g_zd;
    QString g_temp_real;

    // Hand-over between windows.
    QString g_fjh;
    QString g_userid;
    QString g_username;
    QString g_xzfjh;
    QString g_xffjh;
    qint64 g_xgfj = 0;
    int stayor = 0;
    QString userid_regtostay;
    QString username_regtostay;
    QString userid_leavetopay;
    QString username_leavetopay;
    QString userid_continue;
    QString username_continue;
    QString roomid_select;
    QString roomtype_select;
    int logout_menu = 0;
    QString g_ystf = QStringLiteral("0");
    QString g_ggqx = QStringLiteral("0");
    QString g_syd;
    QString g_dh;
    QString ls_tf;
    QString g_mdmc;
    Money g_xj;
    Money g_qd;
    Money g_yhk;
    QByteArray lb_blob1;
    QByteArray lb_blob2;
    QByteArray lb_blob5;
    str_gotoall lst_all;
};

// The one instance.
ApplicationState &tavrinel();
// Back to the initial values (tests, and the start of a run).
void resetGlobals();
