/*
 * Simulates short bursts of particles and hands them out as sprite items for drawing. Play refills
 * the particle buffer, Update ages and moves what is in it and drops the expired, and
 * AppendDrawItems reads the rest without changing them. The renderer is listed in the scene's
 * RenderWorld while enabled, and disabling it also clears the burst.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
// A small generator of its own, so effects never move the game's random sequence.
float Next(std::uint32_t& state, float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so dividing by 2^24 gives a
    // fraction from 0 to just under 1.
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void ParticleBurst::OnEnable() {
    GetScene().Service<RenderWorld>().bursts.Add(this, renderWorldSlot);
}

void ParticleBurst::OnDisable() {
    GetScene().Service<RenderWorld>().bursts.Remove(renderWorldSlot);
    Stop();
}

void ParticleBurst::Play() {
    particles.clear();
    // The counter goes up before it is used, so each replay on the same object starts from another
    // seed.
    std::uint32_t noise = static_cast<std::uint32_t>(InstanceId()) * 2654435761u + ++bursts;
    const Vec2 origin = GetTransform().Position().XY();
    // Code can set count past its declared range; a negative one gives no particles.
    const int n = std::clamp(count, 0, 1000);
    for (int i = 0; i < n; ++i) {
        const float angle = Next(noise, 0.0f, 6.2831853f);
        const float pace = speed * Next(noise, 0.4f, 1.0f);
        Particle p;
        p.position = origin;
        p.velocity = {std::cos(angle) * pace, std::sin(angle) * pace};
        p.size = size * Next(noise, 0.6f, 1.0f);
        p.color = Mix(color, secondColor, Next(noise, 0.0f, 1.0f));
        particles.push_back(p);
    }
}

void ParticleBurst::Stop() {
    particles.clear();
}

void ParticleBurst::Update() {
    if (particles.empty()) {
        return;
    }
    const Time& time = GetScene().GetTime();
    const float dt = useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime();
    for (Particle& p : particles) {
        p.age += dt;
        // Velocity changes first, so the move below already includes this frame's gravity.
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
    }
    const float life = std::max(lifetime, 0.01f);
    std::erase_if(particles, [life](const Particle& p) { return p.age >= life; });
}

}  // namespace engine

namespace engine {

void ParticleBurst::AppendDrawItems(std::vector<DrawItem>& items, const Vec3& cameraPosition) const {
    // The same floor as in Update keeps the division below from a zero lifetime. At age 0.15 of
    // 0.6 seconds, left is 0.75, so diameter and alpha are both at three quarters.
    const float life = std::max(lifetime, 0.01f);
    const int layer = SortingLayerRank();
    const float depth = std::abs(GetTransform().Position().z - cameraPosition.z);
    for (const Particle& p : particles) {
        const float left = std::clamp(1.0f - p.age / life, 0.0f, 1.0f);
        DrawItem item;
        item.kind = DrawItem::Kind::Sprite;
        item.layerRank = layer;
        item.order = sortingOrder;
        item.depth = depth;
        item.sequence = InstanceId();
        item.center = p.position;
        item.size = {p.size * left, p.size * left};
        item.sprite = "circle";
        item.color = {p.color.r, p.color.g, p.color.b, p.color.a * left};
        items.push_back(item);
    }
}

}  // namespace engine
