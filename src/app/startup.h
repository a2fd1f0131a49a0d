#pragma once

#include <QWidget>
#include <functional>

// The start-up of the program, once, top to bottom: the switches (takeSwitches), Qt's texts in
// that language and the program's icon, program folder, skin, the product identity, the
// connection (a PC set up before asks before replacing a lost embedded database),
// the first run of this PC, the hotel's identity, one copy per machine, the first use of a new
// database (with the administrator's password), the PC clock check, the billing rule, and the
// login window.
namespace startup {

struct Hooks {
    // Holds the start-up for whole seconds (the minimum start-up time); tests pass a no-op.
    std::function<void(int seconds)> pause;
};

// The switches of this PC's settings: the language `language` ("c" when missing), the edition
// `ver` ("1", the standard edition), the door-lock cards `mk`, the one-card link `ykt`, the
// restaurant link `zhb`, the police files `gajk` (each "0", off), the connection mode `con`
// ("1" this PC's database, "2" the server of log.ini [DATA]) and the chain store `lsd` ("0").
void takeSwitches();

// Runs the start-up. Returns the login window it opened, or nullptr when the program ends
// (a message has then been shown, or the user declined the first use).
QWidget *run(const Hooks &hooks = {});

} // namespace startup
