// Frames at a target rate from a display's own ticks (the browser's animation frames):
// a tick runs a frame once the next deadline is near, and deadlines move on by whole
// periods, so a 60 Hz display gives 30 frames a second at 30, and a faster display still
// 60 at 60. Far behind (a hidden tab, a long stall), it starts afresh instead of catching up.
#pragma once

namespace zv {

class FramePacer {
  public:
    // Whether the tick at `now` (seconds) should run a frame at `fps` frames a second.
    bool Due(double now, int fps);

  private:
    double next_ = 0;
    bool started_ = false;
};

}  // namespace zv
