/*
 * Hands out one piece of GLSL text whose functions a lit fragment stage calls in turn.
 * applyDetail() scales the albedo and may bend the normal, both in place, so shading that is to
 * show the relief has to come after it. occlusion() walks the boxes in the uniforms, returns the
 * ambient and indoor shares, and leaves the room it chose in g_roomLo and g_roomHi. lampReach()
 * reads those two globals, so it must run after occlusion() and take that call's indoor value.
 * fillLight() depends on neither.
 */
#include "engine/render/gl/gl_shaders_surface.h"

namespace engine::gl::shaders {

// The pointer is to a string literal: it stays valid for the whole run and must not be freed. In
// applyDetail() the colour is doubled, so a texel of 0.5 leaves the albedo unchanged. The early
// return there tests uniforms only, so it does not itself put the later dFdx and dFdy calls under
// a per-pixel branch.
const char* surfaceChunk() {
    // A negative strength marks a box as a room. A floor point with n = (0, 1, 0) at one wall, far
    // from the others, has across = (1, 0, 1) and k near 1, so strength -0.4 gives ao = 1 - 0.4 *
    // 0.5 = 0.8; k / (1 + k) stays below 1 however many walls are near. inside is 1 on the wall's
    // face, 0.5 at 0.1 beyond it and 0 at 0.2. With indoor at 1, a lamp outside the room keeps
    // 0.15. A block skips points within 0.002, so it does not shade its own faces.
    return R"(
// ---- surface detail: a repeating map laid on each face by position ----
in vec3 v_local;       // object metres
in vec3 v_localNormal;
uniform sampler2D u_detailTex;
uniform int u_detail;        // 1 colour, 2 colour and relief (programs with DETAIL)
uniform float u_detailScale; // repeats per metre
uniform int u_detailWorld;
uniform float u_detailBump;
uniform float u_bounce;

// The map's coordinates on the face: its two axes across the normal's largest one.
vec2 detailUv(vec3 p, vec3 n) {
    vec3 a = abs(n);
    vec2 uv = a.x >= a.y && a.x >= a.z ? p.zy : (a.y >= a.z ? p.xz : p.xy);
    return uv * u_detailScale;
}

// Scales the albedo by the map and bends the normal by its height (in centimetres
// times the bump), through screen-space derivatives: no tangents needed.
void applyDetail(inout vec3 albedo, inout vec3 n, vec3 worldPos) {
    vec3 p = u_detailWorld != 0 ? worldPos : v_local;
    vec3 q = u_detailWorld != 0 ? n : normalize(v_localNormal);
    vec4 d = texture(u_detailTex, detailUv(p, q));
    albedo *= d.rgb * 2.0;
    if (u_detail < 2 || u_detailBump <= 0.0) return;
    float h = d.a * u_detailBump * 0.01;
    vec3 dpdx = dFdx(worldPos), dpdy = dFdy(worldPos);
    vec3 r1 = cross(dpdy, n), r2 = cross(n, dpdx);
    float det = dot(dpdx, r1);
    vec3 grad = sign(det) * (dFdx(h) * r1 + dFdy(h) * r2);
    n = normalize(abs(det) * n - grad);
}

// ---- ambient occlusion by a few boxes near the camera ----
uniform int u_aoCount;
uniform vec4 u_aoMin[16];
uniform vec4 u_aoMax[16];

// The room p lies in, when occlusion() found one.
vec3 g_roomLo = vec3(0.0), g_roomHi = vec3(-1.0);

// The share of light from around that reaches p (x), and how far p lies inside a room
// (y: 1 well inside, where moonlight does not reach).
vec2 occlusion(vec3 p, vec3 n) {
    float ao = 1.0, indoor = 0.0;
    for (int i = 0; i < 16; ++i) {
        if (i >= u_aoCount) break;
        vec3 lo = u_aoMin[i].xyz, hi = u_aoMax[i].xyz;
        float strength = u_aoMin[i].w, reach = u_aoMax[i].w;
        if (strength < 0.0) {
            // A room: its faces across the surface shade it near them (a floor by the
            // walls, a wall by the floor, the ceiling and the next wall).
            if (any(lessThan(p, lo - 0.2)) || any(greaterThan(p, hi + 0.2))) continue;
            vec3 across = clamp(1.0 - abs(n) * 1.2, 0.0, 1.0);
            vec3 near = exp(-max(p - lo, 0.0) / reach) + exp(-max(hi - p, 0.0) / reach);
            float k = dot(across, near);
            ao *= 1.0 - (-strength) * k / (1.0 + k);
            // The room's own walls count as inside; their outer faces, a wall's
            // thickness away, do not.
            vec3 depth = min(p - lo, hi - p) + 0.2;
            float inside = smoothstep(0.0, 0.2, min(depth.x, min(depth.y, depth.z)));
            if (inside > indoor) {
                indoor = inside;
                g_roomLo = lo;
                g_roomHi = hi;
            }
        } else {
            // A block: what faces it within its reach is shaded, most at its foot.
            vec3 nearest = clamp(p, lo, hi);
            float dist = length(nearest - p);
            if (dist >= reach || dist < 0.002) continue;
            vec3 toward = normalize(0.5 * (lo + hi) - p);
            float facing = clamp(dot(n, toward) * 1.3, 0.0, 1.0);
            float fall = 1.0 - dist / reach;
            ao *= 1.0 - strength * facing * fall * fall;
        }
    }
    return vec2(ao, indoor);
}

// A lamp outside the room p lies in lights it only a little, through its windows
// (lamps cast no shadows of their own).
float lampReach(vec3 lamp, float indoor) {
    if (indoor <= 0.0) return 1.0;
    bool inRoom = all(greaterThanEqual(lamp, g_roomLo - 0.2)) && all(lessThanEqual(lamp, g_roomHi + 0.2));
    return inRoom ? 1.0 : 1.0 - 0.85 * indoor;
}

// ---- a fill light without shadows (the moon), wrapped a little round the shape ----
uniform vec3 u_fillDir;
uniform vec3 u_fillColor;
uniform float u_shadowStrength;

// Without a fill light its colour is black: no branch, which software GL runs slower.
vec3 fillLight(vec3 albedo, vec3 n) {
    float w = clamp((dot(n, -u_fillDir) + 0.35) * (1.0 / 1.35), 0.0, 1.0);
    return u_fillColor * albedo * w;
}
)";
}

} // namespace engine::gl::shaders
