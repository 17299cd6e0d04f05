/*
 * Runs a particle system in local space. Play restarts the emission clock and releases the burst,
 * Update passes the chosen frame delta to Simulate, and Populate turns the living particles into
 * quads. Simulate moves and ages particles whether or not emission is on, which lets them finish
 * after Stop.
 */
#include "platform/particles/particle_burst.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace zv {

namespace {
constexpr float kPi = 3.14159265358979f;

float range(Random& rng, Vec2 r) {
    // Equal or reversed bounds return x without drawing, so a fixed setting uses up no random
    // number.
    return r.x >= r.y ? r.x : rng.Range(r.x, r.y);
}
}  // namespace

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Play() {
    playing_ = emitting_ = true;
    elapsed_ = 0;
    // Drops the fraction left from an earlier run. Particles still alive from that run stay.
    emitCarry_ = 0;
    emit(burstCount);
}

void ParticleBurst::Stop() {
    playing_ = emitting_ = false;
}

void ParticleBurst::Clear() {
    particles_.clear();
}

void ParticleBurst::emit(int count) {
    Engine* engine = Engine::currentPtr();
    if (!engine || count <= 0) return;
    Random& rng = ownRandom ? *ownRandom : engine->random();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        float angle =
            (direction + (spreadAngle > 0 ? rng.Range(-spreadAngle / 2, spreadAngle / 2) : 0)) * kPi / 180;
        float s = range(rng, speed);
        p.vel = {std::cos(angle) * s, std::sin(angle) * s};
        p.pos = {emitBox.x > 0 ? rng.Range(-emitBox.x / 2, emitBox.x / 2) : 0,
                 emitBox.y > 0 ? rng.Range(-emitBox.y / 2, emitBox.y / 2) : 0};
        // The lower bound keeps the division by life in Populate away from zero.
        p.life = std::max(0.01f, range(rng, lifetime));
        p.size = range(rng, startSize);
        p.spin = range(rng, spin);
        // Particles start at a random angle only when spin has a real range; otherwise they start
        // upright.
        p.rotation = spin.y > spin.x ? rng.Range(0.f, 360.f) : 0;
        particles_.push_back(p);
    }
}

void ParticleBurst::Update() {
    Engine* engine = Engine::currentPtr();
    if (!engine) return;
    Simulate(useUnscaledTime ? engine->time().unscaledDeltaTime() : engine->time().deltaTime());
}

void ParticleBurst::Simulate(float dt) {
    if (dt <= 0) return;
    for (auto& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the path depends slightly on the step size.
        p.vel = p.vel + gravity * dt;
        p.pos = p.pos + p.vel * dt;
        p.rotation += p.spin * dt;
    }
    // The dead go before anything is emitted, which frees room under maxParticles. New particles
    // are not aged until the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.life; }),
                     particles_.end());
    if (emitting_) {
        elapsed_ += dt;
        if (emissionRate > 0) {
            // Keeps the fraction between steps: a rate of 10 with dt 0.25 adds 2.5, so 2 come out
            // now and 3 in the next step.
            emitCarry_ += emissionRate * dt;
            int n = static_cast<int>(emitCarry_);
            emitCarry_ -= static_cast<float>(n);
            emit(n);
        }
        if (elapsed_ >= duration) {
            if (loop) {
                elapsed_ = 0;
                emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    // A one-shot burst counts as playing until its last particle has died.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleBurst::Populate(DrawList& out, const GraphicContext& ctx) {
    if (particles_.empty()) return;
    Color base = vertexColor(ctx);
    if (base.a <= 0) return;
    const std::shared_ptr<Texture> none;
    const std::shared_ptr<Texture>& tex = sprite ? sprite->texture : none;
    Vec2 uv0{0, 1}, uv1{1, 0};
    if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
        float w = static_cast<float>(sprite->texture->width), h = static_cast<float>(sprite->texture->height);
        // Corner 0 is the lower left with y up, and it takes the region's y + h edge, so v runs
        // opposite to the canvas.
        uv0 = {sprite->region.x / w, (sprite->region.y + sprite->region.h) / h};
        uv1 = {(sprite->region.x + sprite->region.w) / w, sprite->region.y / h};
    }
    const Affine2& m = ctx.localToCanvas;
    for (const auto& p : particles_) {
        float t = p.age / p.life;
        float half = p.size * lerp(1, endSizeFactor, t) / 2;
        Color c = base;
        if (fadeOut) c.a *= 1 - t;
        float rad = p.rotation * kPi / 180;
        float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        // Perpendicular half-edges of the rotated square; adding and subtracting them gives the
        // corners.
        Vec2 ax{cs, sn}, ay{-sn, cs};
        Vec2 corners[4] = {m.apply(p.pos - ax - ay), m.apply(p.pos - ax + ay), m.apply(p.pos + ax + ay),
                           m.apply(p.pos + ax - ay)};
        Vec2 uvs[4] = {{uv0.x, uv0.y}, {uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}};
        out.AddQuad(tex, corners, uvs, c);
    }
}

}  // namespace zv
