#pragma once

// The action "journal the exit", used when the frame closes: the login journal's exit row for
// the logged-in operator (right 0, stamped with the server's clock), committed on its own.
// Nothing is shown, as the program ends either way; a failure is rolled back. True when it was
// committed.
bool journalExit();
