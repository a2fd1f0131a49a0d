/*
 * Builds the one-item paste menu and shows it, or hands it to a handler set beforehand.
 */
#include "finance/night_audit/m_popupmain2.h"

namespace {
m_popupmain2::PopHandler &popHandler()
{
    // Created on first use and shared by every menu: a handler stays in force until
    // setPopHandler() replaces it.
    static m_popupmain2::PopHandler handler;
    return handler;
}
} // namespace

m_popupmain2::m_popupmain2(QWidget *parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("m_popupmain2"));
    m_paste = addAction(QStringLiteral("粘贴"));
    m_paste->setObjectName(QStringLiteral("m_粘贴"));
}

void m_popupmain2::popMenu(const QPoint &globalPosition)
{
    if (popHandler()) {
        popHandler()(*this);
        return;
    }
    exec(globalPosition);
}

void m_popupmain2::setPopHandler(PopHandler handler)
{
    popHandler() = std::move(handler);
}
