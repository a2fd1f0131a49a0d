#pragma once

#include "platform/controls.h"
#include "platform/windows.h"

#include <QPushButton>

// A room board stand-in whose refresh button `cb_3` counts its clicks: what the front-desk
// windows press when they close.
class CountingBoard : public SheetWindow {
public:
    explicit CountingBoard(const QString &name) : SheetWindow(name)
    {
        auto *refresh = ui::named(new QPushButton(QStringLiteral("刷新"), this), "cb_3");
        connect(refresh, &QPushButton::clicked, this, [this] { ++refreshes; });
    }
    int refreshes = 0;
};
