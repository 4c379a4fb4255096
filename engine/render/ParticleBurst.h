#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/FieldList.h"
#include "engine/render/Renderer.h"

namespace engine {

// A short burst of round particles thrown out from the object and falling back, fading as they go
// (a sale's sparkle, a pack's puff). Play restarts it; the particles live in a buffer kept between
// bursts, so a burst allocates nothing once the buffer has grown.
class ParticleBurst : public Renderer {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float size = 0.0f;
        Color color;
    };

    int count = 24;
    float lifetime = 0.6f;  // seconds a particle lives
    float speed = 3.0f;     // the fastest start speed, world units per second
    float size = 0.16f;     // start diameter, shrinking to nothing
    float gravity = -6.0f;  // vertical acceleration
    Color color{1.0f, 0.85f, 0.3f, 1.0f};
    Color secondColor{1.0f, 1.0f, 1.0f, 1.0f};  // particles take a colour between the two
    bool useUnscaledTime = true;                // effects keep playing while the game is paused

    // Throws a new burst from the object's position; particles of an earlier burst are cleared.
    void Play();
    // Clears every particle.
    void Stop();
    bool IsPlaying() const { return !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    static void DeclareFields(FieldList<ParticleBurst>& fields) {
        fields.Add("count", &ParticleBurst::count).Between(0, 1000)
            .Add("lifetime", &ParticleBurst::lifetime).Above(0)
            .Add("speed", &ParticleBurst::speed).AtLeast(0)
            .Add("size", &ParticleBurst::size).AtLeast(0)
            .Add("gravity", &ParticleBurst::gravity)
            .Add("color", &ParticleBurst::color)
            .Add("secondColor", &ParticleBurst::secondColor)
            .Add("useUnscaledTime", &ParticleBurst::useUnscaledTime)
            .Add("sortingLayerName", &ParticleBurst::sortingLayerName)
            .Add("sortingOrder", &ParticleBurst::sortingOrder);
    }

    // The particles as sprites of the draw list: discs that shrink and fade with age.
    void AppendDrawItems(std::vector<struct DrawItem>& items, const Vec3& cameraPosition) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Particle> particles;
    std::uint32_t bursts = 0;
    int renderWorldSlot = -1;
};

}  // namespace engine
