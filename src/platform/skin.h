#pragma once

class QWidget;

// Window skins are Qt style sheets. A window calls apply() when it opens: when log.ini
// ([skin] enable = "1") turns skins on, the style sheet file named by the machine setting
// Skin_filePath (relative to the program folder) is applied to it. Skins off, no setting or no
// file: the window keeps the plain look.
namespace skin {

bool enabled();
void apply(QWidget *window);
// Forgets the loaded style sheet (after the skin was changed).
void reload();

} // namespace skin
