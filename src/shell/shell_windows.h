#pragma once

// Registers the shell's dialogs by name so that the frame's menu opens them: w_lock, w_jmsz,
// w_about (response windows) and w_help_hotkey (a work window floating above the frame).
void registerShellWindows();
