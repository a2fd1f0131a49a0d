/*
 * Turns the login window into one for a chain of stores, with a store list and a typed operator
 * name. The constructor takes the base window apart and lays it out anew, and onOpen fills the
 * store list. runLogin connects to the chosen store before it checks the operator, then leaves the
 * outcome to the inherited finishLogin.
 */
#include "app/w_login_ls.h"

#include "app/connection.h"
#include "hotel/session.h"
#include "platform/globals.h"
#include "platform/program.h"
#include "platform/text.h"
#include "platform/transaction.h"
#include "platform/units.h"
#include "uikit/nvo_color_edits.h"
#include "uikit/uo_commandbutton.h"
#include "app/names.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

w_login_ls::w_login_ls(QWidget *parent) : w_login(QString::fromLatin1(names::w_login_ls), Captions(), parent)
{
    // No operator list here: the operator types the name.
    delete ddlb_1;
    // The base versions of onOpen, runLogin and fillOperators use ddlb_1, so the overrides here
    // must not call them.
    ddlb_1 = nullptr;
    // A widget holds one layout at a time, so the old one has to go before the new grid can be
    // installed. The widgets in it belong to the window and survive.
    delete layout();

    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(9);
    st_3 = new QLabel(QStringLiteral("门店名(&M):"), this);
    st_3->setObjectName(QStringLiteral("st_3"));
    st_3->setFont(labelFont);
    ddlb_md = new QComboBox(this);
    ddlb_md->setObjectName(QStringLiteral("ddlb_md"));
    ddlb_md->setFont(labelFont);
    st_3->setBuddy(ddlb_md);
    sle_user = new QLineEdit(this);
    sle_user->setObjectName(QStringLiteral("sle_user"));
    sle_user->setFont(labelFont);
    st_1->setBuddy(sle_user);

    auto *grid = new QGridLayout(this);
    grid->addWidget(p_1, 0, 0, 4, 1);
    grid->addWidget(st_3, 0, 1);
    grid->addWidget(ddlb_md, 0, 2);
    grid->addWidget(st_1, 1, 1);
    grid->addWidget(sle_user, 1, 2);
    grid->addWidget(st_2, 2, 1);
    grid->addWidget(sle_1, 2, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cb_3);
    buttons->addWidget(cb_4);
    grid->addLayout(buttons, 3, 1, 1, 2);
    grid->addWidget(st_4, 4, 0, 1, 3);
    grid->setColumnMinimumWidth(2, units::toPixelsX(700));
    setTabOrder(ddlb_md, sle_user);
    setTabOrder(sle_user, sle_1);
    setTabOrder(sle_1, cb_3);
    setTabOrder(cb_3, cb_4);

}

void w_login_ls::fillStores()
{
    ddlb_md->clear();
    // A store list that cannot be read stays empty; nothing is shown.
    for (const Row &row : db::sqlca().select(QStringLiteral("SELECT mdmc FROM jd_mdmc ORDER BY bh")))
        ddlb_md->addItem(row.text(QStringLiteral("mdmc")));
    ddlb_md->setCurrentIndex(ddlb_md->count() > 0 ? 0 : -1);
}

void w_login_ls::onOpen()
{
    tretry = 3;
    sle_1->clear();
    sle_user->setFocus();
    fillStores();
}

void w_login_ls::runLogin(login::Key)
{
    ApplicationState &g = tavrinel();
    const QString store = ddlb_md->currentText();
    QString address;
    if (const auto row = db::sqlca().selectOne(QStringLiteral("SELECT ip FROM jd_mdmc WHERE mdmc = ?"), {store}))
        address = row->text(QStringLiteral("ip"));
    if (!f_connect_ls(g.g_ini, 2, address)) {
        // Without the store's connection there is nothing to check the operator against, so the
        // program ends without another try.
        program::end();
        return;
    }
    session::setStore(store);

    sle_1->setText(text::trimSpaces(sle_1->text()));
    // The key is ignored: Enter is checked as the button is, with the default messages. Only the
    // password is trimmed; the name goes in as typed.
    finishLogin(login::check(login::Key::Button, sle_user->text(), sle_1->text(), tretry, {}, login::Name::AsTyped));
}

