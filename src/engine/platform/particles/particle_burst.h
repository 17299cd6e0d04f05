// Sprite particles for sparkles, bubbles, coins and snow: a burst at Play() and/or a steady
// emission, each particle with a random speed, direction within a spread, lifetime and
// size, pulled by gravity and faded out over its life. Positions are in the object's
// local space (canvas units from its pivot), so the burst follows where it is placed.
// Simulated on the scaled delta unless useUnscaledTime; random draws come from zv::random().
#pragma once

#include <memory>
#include <vector>

#include "platform/random/random.h"
#include "platform/resources/sprite.h"
#include "platform/ui/graphic.h"

namespace zv {

class ParticleBurst : public Graphic {
  public:
    ParticleBurst() { raycastTarget = false; }

    std::shared_ptr<Sprite> sprite;  // null: solid squares in `color`
    int burstCount = 20;             // emitted at once by Play()
    float emissionRate = 0;          // particles per second while emitting
    float duration = 1;              // seconds of emission (looping restarts it)
    bool loop = false;
    Vec2 speed{200, 600};       // canvas units per second, min..max
    float direction = 90;       // degrees, counter-clockwise from +x
    float spreadAngle = 360;    // total cone around `direction`
    Vec2 gravity{0, -900};      // canvas units per second squared
    Vec2 lifetime{0.5f, 1.0f};  // seconds, min..max
    Vec2 startSize{16, 32};     // canvas units, min..max
    float endSizeFactor = 1;    // size at the end of life, relative to the start
    Vec2 emitBox{0, 0};         // particles start anywhere in this box around the pivot
    Vec2 spin{0, 0};            // degrees per second, min..max
    bool fadeOut = true;
    bool useUnscaledTime = false;
    bool playOnEnable = false;
    int maxParticles = 500;
    // Draws of this burst's own (null: the engine's generator). A purely decorative burst
    // keeps its own, so playing it never changes what the game's later random draws give.
    std::shared_ptr<Random> ownRandom;

    void Play();
    // Stops emitting; particles already out live their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // From Play() until Stop(), or until a one-shot burst has finished and its last particle died.
    bool isPlaying() const { return playing_; }
    size_t particleCount() const { return particles_.size(); }

    // Advances the simulation (Update calls it with the frame's delta).
    void Simulate(float dt);
    void Populate(DrawList& out, const GraphicContext& ctx) override;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1, size = 1, rotation = 0, spin = 0;
    };
    void emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0;
    float emitCarry_ = 0;
};

}  // namespace zv
