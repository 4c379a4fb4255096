#pragma once

namespace engine {

// Frame clock: scaled game time, unscaled real time, and frame settings.
class Time {
public:
    float DeltaTime() const { return deltaTime; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime; }
    double TimeSinceStart() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float scale) { timeScale = scale < 0.0f ? 0.0f : scale; }
    // Frames run so far in this process; it keeps counting across scenes and reloads.
    int FrameCount() const { return frameCount; }
    int TargetFrameRate() const { return targetFrameRate; }
    // -1 means as fast as the platform allows.
    void SetTargetFrameRate(int rate) { targetFrameRate = rate; }
    int VSyncCount() const { return vSyncCount; }
    void SetVSyncCount(int count) { vSyncCount = count; }

    // Starts a new frame that lasted the given real seconds.
    void BeginFrame(float unscaledSeconds);

private:
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    static inline int frameCount = 0;
    int targetFrameRate = -1;
    int vSyncCount = 1;
};

}  // namespace engine
