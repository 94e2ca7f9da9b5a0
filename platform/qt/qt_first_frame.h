#pragma once

class QApplication;

namespace vnk::qt {

// For measuring start-up from outside: when VNK_FIRST_FRAME_STAMP is set in
// the environment, prints "first frame <nanoseconds since the epoch>" to
// standard error once the first window has been painted. Otherwise nothing.
void reportFirstFrameWhenAsked(QApplication& app);

}  // namespace vnk::qt
