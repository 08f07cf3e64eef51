#pragma once
// Scene tags used as categories. Tags are plain strings; these are the ones the
// engine and the game agree on.
namespace engine::Tags {
inline constexpr const char* Untagged = "Untagged";
inline constexpr const char* Player = "Player";
inline constexpr const char* MainCamera = "MainCamera";
} // namespace engine::Tags
