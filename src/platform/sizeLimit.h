#pragma once
// A file that would grow past the process's size limit (a user's `ulimit -f`, a quota
// that sends the signal) makes the system end the process at once by default: every
// window's unsaved work would go with it. The program takes the limit as a failed write
// instead, as it takes a full disk: the write reports it, the window shows its own
// write-failure message, and a file written whole or not at all stays as it was.
namespace varnelo {

// Called once, first thing at start-up (runProgram). The programs the process starts
// keep the system's default.
void failWritesPastSizeLimit();

} // namespace varnelo
