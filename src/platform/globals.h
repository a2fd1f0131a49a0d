#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

// The process-wide state of the application object, under the names every window uses:
// tavrinel().g_ini, tavrinel().hotel_name, ... The transactions are db::sqlca() and friends,
// the open-parameter object is message(), and the work window is windows::opendwin(). The
// operator's session and the values windows hand to each other are the hotel layer's
// (hotel/session.h, hotel/handover.h).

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
};

// The one instance.
ApplicationState &tavrinel();
// Back to the initial values (tests, and the start of a run), with every state registered
// below.
void resetGlobals();
// Process-wide state kept elsewhere registers how it is reset along with the globals.
void onResetGlobals(std::function<void()> reset);
