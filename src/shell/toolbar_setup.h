#pragma once

#include "hotel/behaviour.h"

#include <QString>

class QWidget;
class uo_toolbar;

// The frame's toolbar: set up once from the per-PC settings and the menu, and kept in step with
// the menu's states.
namespace toolbar_setup {

using Settings = behaviour::toolbar::Settings;

// The settings showtoolbar, typetoolbar and sizetoolbar with their fall-backs.
Settings read();

// ue_init_controls: applies the settings to the toolbar and builds its buttons from the menu.
void initControls(uo_toolbar *toolbar, const QWidget *m_main, const Settings &settings);

// Each button (the menu table's entries with a toolbar picture, in menu order) enabled exactly
// when its item is enabled and its top menu shown;
// only the buttons change, never the items.
void setButtons(uo_toolbar *toolbar, const QWidget *m_main);

} // namespace toolbar_setup

// The frame's f_toolbarset.
void f_toolbarset();
