#pragma once
// Engine types the game's headers name in their fields. Fields hold weak references
// (engine::Ref), so the headers only need the names; sources include the real headers.
namespace engine {
class GameObject;
class Transform;
class Component;
// rendering
class Camera;
class MeshRenderer;
class Light;
class SpriteRenderer;
class ParticleSystem;
class TextMesh;
class Material;
// physics
class Collider;
class BoxCollider;
class CapsuleCollider;
class Rigidbody;
class CharacterController;
struct ControllerHit;
// navigation
class NavMeshAgent;
class NavMeshObstacle;
// sound and animation
class AudioSource;
class AudioClip;
class Animation;
class Animator;
} // namespace engine

// widgets
namespace engine::ui {
class RectTransform;
class Canvas;
class Text;
class Image;
class RawImage;
class Button;
class InputField;
class Slider;
class Dropdown;
class Toggle;
class Outline;
class ScrollRect;
} // namespace engine::ui
