#pragma once

namespace engine {

// One address per type, known at compile time: a cheap key for per-type tables (no type_info names are
// compared or hashed).
template <typename T>
inline constexpr char typeKey = 0;

}  // namespace engine
