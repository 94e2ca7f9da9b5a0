#pragma once

namespace vnk::mediajudge {

// Opens the game's player on no device, bounds this process's memory and
// time, then answers each request read from `in` on `out` until `in` ends.
// Gives the exit code: 0 at the end of the input, 1 on a request it cannot read.
int judgeRequests(int in, int out);

}  // namespace vnk::mediajudge
