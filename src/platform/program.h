#pragma once

#include <functional>

// Ending the program at once (a failed start-up step, the third wrong password). Tests replace
// the ending with a recorder.
namespace program {

void end(int exitCode = 0);
bool hasEnded();
// nullptr restores the real ending; handlers receive the exit code.
void setEndHandler(std::function<void(int)> handler);
void resetEnded();

} // namespace program
