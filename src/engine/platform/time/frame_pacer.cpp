#include "platform/time/frame_pacer.h"

#include <algorithm>

namespace zv {

namespace {
// A display tick comes a little early or late; a tick this close to the deadline is on time.
constexpr double kTickSlack = 0.004;
constexpr int kFarBehindPeriods = 4;
}  // namespace

bool FramePacer::Due(double now, int fps) {
    double period = 1.0 / (fps > 0 ? fps : 60);
    if (!started_ || now > next_ + kFarBehindPeriods * period) {
        started_ = true;
        next_ = now + period;
        return true;
    }
    if (now + std::min(kTickSlack, period / 4) < next_) return false;
    next_ += period;
    return true;
}

}  // namespace zv
