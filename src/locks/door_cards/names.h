#pragma once

// Window names of the door-card windows (none yet: the windows are built on this folder's core).
namespace names {
} // namespace names
