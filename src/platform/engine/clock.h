#pragma once
// Where frame times come from. The game runs on the real clock; tests and --headless use a manual
// one so that runs repeat exactly.
#include <SDL.h>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the previous call; the first call returns the nominal frame time.
    virtual double NextFrameDelta() = 0;
};

class RealClock final : public Clock {
  public:
    double NextFrameDelta() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = last_ ? double(now - last_) / double(SDL_GetPerformanceFrequency()) : 1.0 / 60;
        last_ = now;
        // A stall (debugger, window drag) must not make timed routines jump seconds ahead.
        return dt > 0.25 ? 0.25 : dt;
    }

  private:
    Uint64 last_ = 0;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(double dt = 1.0 / 60) : dt_(dt) {}
    double NextFrameDelta() override { return dt_; }
    void SetDelta(double dt) { dt_ = dt; }

  private:
    double dt_;
};

}  // namespace engine
