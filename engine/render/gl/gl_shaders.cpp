/*
 * Assembles GLSL source as strings, for meshes, the shadow map, the sky and camera-facing quads.
 * The strings have no #version line, so one has to be put in front before compiling. Fragment
 * shaders that write colour work in linear light and end with finish() from the shared chunk,
 * which tone maps and applies gamma; anything added after it would act on display values. Vertex
 * outputs meet fragment inputs by name, so the two halves of a program change together, and the
 * mesh attribute locations must agree with the vertex arrays that Resources::mesh sets up.
 */
#include "engine/render/gl/gl_shaders.h"

#include "engine/render/gl/gl_shaders_surface.h"

namespace engine::gl::shaders {

namespace {

/// Fog and colour helpers used by every scene program.
const char* kCommon = R"(
uniform vec3 u_eye;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform float u_fogDensity;
uniform float u_exposure;
uniform vec4 u_viewportPx; // x, y, width, height of the camera's area in pixels
uniform int u_vignette;
vec3 toLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
// Linear light to what the display shows: filmic curve, gamma, a soft vignette on the
// screen and a little noise against banding in gradients.
vec3 finish(vec3 hdr) {
    vec3 x = max(hdr * u_exposure, vec3(0.0));
    vec3 c = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    if (u_vignette != 0) {
        vec2 q = (gl_FragCoord.xy - u_viewportPx.xy) / max(u_viewportPx.zw, vec2(1.0)) - 0.5;
        c *= 1.0 - 0.45 * dot(q, q);
    }
    c = pow(c, vec3(1.0 / 2.2));
    // Interleaved gradient noise: no trigonometry per pixel.
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715))));
    return c + (n - 0.5) / 255.0;
}
vec3 applyFog(vec3 c, vec3 worldPos) {
    if (u_fog == 0) return c;
    float d = length(worldPos - u_eye) * u_fogDensity;
    return mix(u_fogColor, c, exp(-d * d));
}
)";

} // namespace

// Locations 0 to 2 advance per vertex and 3 to 8 per instance, the matrix arriving as four
// columns. Dividing the normal by the squared column lengths and then multiplying by the matrix
// leaves it divided by the scale: stretched 2 times along x, its x part becomes n / 4 * 2 = n / 2,
// so it leans away from the stretch. The result is not of unit length, and the lit fragment path
// normalizes it. The max() calls keep an axis scaled to zero from dividing by zero.
std::string meshVertex() {
    // u_uvST scales before it offsets: with scale 2 and offset 0.5, a uv of 0.25 becomes 1.0.
    // v_local carries the scale but not the rotation or position, so a corner at 0.5 on an axis
    // scaled by 3 gives 1.5.
    return std::string(R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_m0;
layout(location = 4) in vec4 a_m1;
layout(location = 5) in vec4 a_m2;
layout(location = 6) in vec4 a_m3;
layout(location = 7) in vec4 a_color;
layout(location = 8) in vec4 a_emission;
uniform mat4 u_viewProj;
uniform vec4 u_uvST; // scale xy, offset zw
out vec3 v_pos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out vec3 v_emission;
out vec3 v_local;
out vec3 v_localNormal;
void main() {
    mat4 model = mat4(a_m0, a_m1, a_m2, a_m3);
    vec4 world = model * vec4(a_pos, 1.0);
    // Normals through the inverse transpose of a scale-and-rotate matrix without shear.
    mat3 m3 = mat3(model);
    vec3 s2 = vec3(dot(m3[0], m3[0]), dot(m3[1], m3[1]), dot(m3[2], m3[2]));
    v_normal = m3 * (a_normal / max(s2, vec3(1e-8)));
    // The object's own metres: a surface map keeps its size on a stretched box.
    v_local = a_pos * sqrt(s2);
    v_localNormal = a_normal / max(sqrt(s2), vec3(1e-4));
    v_pos = world.xyz;
    v_uv = a_uv * u_uvST.xy + u_uvST.zw;
    v_color = a_color;
    v_emission = a_emission.rgb;
    gl_Position = u_viewProj * world;
}
)");
}

// kind becomes a macro, and main tests for TEXT, UNLIT and WATER; another name gives the plain lit
// path. TEXT and UNLIT return early, so the sun, lamps, occlusion and detail code does nothing for
// them. The defines stand first so that the chunks after them can test them too, and the chunks
// stand before main because GLSL needs functions such as fillLight and applyDetail declared before
// they are called.
std::string meshFragment(const char* kind, bool detail, bool occlusion) {
    // The shadow lookup moves 1.5 texels along the normal when facing the sun and up to 4.5 at
    // grazing angles. Shadows fade over the last fifth of their distance: from 40 to 50 when it is
    // 50. Ambient light takes the full occlusion and lamps half of it, so ao 0.4 gives lampAo 0.7.
    // A lamp's light falls to zero at its range, and the range test before the division also skips
    // a range of zero. The loop stops at 8, the size of the light arrays, even if u_lightCount is
    // larger.
    return std::string("#define ") + kind + " 1\n" + (detail ? "#define DETAIL 1\n" : "") +
           (occlusion ? "#define OCCLUSION 1\n" : "") + kCommon + surfaceChunk() + R"(
in vec3 v_pos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in vec3 v_emission;
out vec4 o_color;

uniform sampler2D u_mainTex;
uniform int u_hasTex;
uniform float u_gloss;
uniform float u_time;

uniform int u_hasSun;
uniform vec3 u_sunDir;   // the way the light travels
uniform vec3 u_sunColor;
uniform vec3 u_ambSky;
uniform vec3 u_ambEquator;
uniform vec3 u_ambGround;
uniform int u_lightCount;
uniform vec4 u_lightPos[8];   // xyz, range
uniform vec3 u_lightColor[8];

uniform int u_shadows;
uniform sampler2DShadow u_shadowMap;
uniform mat4 u_shadowVP;
uniform float u_shadowTexel;     // world units
uniform float u_shadowMapTexel;  // 1 / map size
uniform int u_shadowTaps;
uniform float u_shadowDistance;

vec3 ambient(vec3 n) {
    float y = n.y;
    vec3 a = y >= 0.0 ? mix(u_ambEquator, u_ambSky, y) : mix(u_ambEquator, u_ambGround, -y);
    return a;
}

float shadowFactor(vec3 p, vec3 n, float ndl) {
    if (u_shadows == 0) return 1.0;
    float dist = length(p - u_eye);
    if (dist > u_shadowDistance) return 1.0;
    // Push the lookup off the surface along its normal: no acne on grazing sun.
    vec3 offsetPos = p + n * u_shadowTexel * (1.5 + 3.0 * (1.0 - ndl));
    vec4 sp = u_shadowVP * vec4(offsetPos, 1.0);
    vec3 c = sp.xyz / sp.w * 0.5 + 0.5;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float ref = c.z - 0.0015;
    float s = 0.0;
    float t = u_shadowMapTexel;
    if (u_shadowTaps >= 9) {
        for (int y = -1; y <= 1; ++y)
            for (int x = -1; x <= 1; ++x)
                s += texture(u_shadowMap, vec3(c.xy + vec2(x, y) * t * 1.2, ref));
        s /= 9.0;
    } else if (u_shadowTaps >= 4) {
        s += texture(u_shadowMap, vec3(c.xy + vec2(-0.6, -0.6) * t, ref));
        s += texture(u_shadowMap, vec3(c.xy + vec2(0.6, -0.6) * t, ref));
        s += texture(u_shadowMap, vec3(c.xy + vec2(-0.6, 0.6) * t, ref));
        s += texture(u_shadowMap, vec3(c.xy + vec2(0.6, 0.6) * t, ref));
        s *= 0.25;
    } else {
        s = texture(u_shadowMap, vec3(c.xy, ref));
    }
    // Fade out towards the end of the shadow distance.
    float fade = smoothstep(u_shadowDistance * 0.8, u_shadowDistance, dist);
    return mix(s, 1.0, fade);
}

vec3 skyReflection(vec3 r) {
    float up = clamp(r.y, 0.0, 1.0);
    return mix(u_ambEquator * 1.1, u_ambSky * 1.2, pow(up, 0.6));
}

void main() {
    vec4 tex = u_hasTex != 0 ? texture(u_mainTex, v_uv) : vec4(1.0);
#ifdef TEXT
    // Distance-field glyphs drawn on a mesh.
    float d = tex.a;
    float w = max(fwidth(d), 1e-4) * 0.7;
    float a = smoothstep(0.5 - w, 0.5 + w, d) * v_color.a;
    if (a <= 0.003) discard;
    o_color = vec4(finish(applyFog(v_color.rgb + v_emission, v_pos)), a);
    return;
#endif
    vec3 albedo = v_color.rgb * toLinear(tex.rgb);
    float alpha = v_color.a * tex.a;
#ifdef UNLIT
    if (alpha <= 0.003) discard;
    o_color = vec4(finish(applyFog(albedo + v_emission, v_pos)), alpha);
    return;
#endif
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
#ifdef DETAIL
    applyDetail(albedo, n, v_pos);
#endif
    vec3 v = normalize(u_eye - v_pos);
#ifdef WATER
    // Gentle ripples from two scrolling waves bend the normal.
    float w1 = sin(v_pos.x * 1.7 + u_time * 1.3) + sin(v_pos.z * 2.3 - u_time * 1.1);
    float w2 = cos(v_pos.x * 2.9 - u_time * 0.9) + cos(v_pos.z * 1.9 + u_time * 1.7);
    n = normalize(n + vec3(w1, 0.0, w2) * 0.035);
#endif
#ifdef OCCLUSION
    vec2 occ = occlusion(v_pos, n);
#else
    vec2 occ = vec2(1.0, 0.0);
#endif
    float ao = occ.x;
    // Lamps' light is shaded a little by the same occluders: contact shadows indoors.
    float lampAo = mix(1.0, ao, 0.5);
    vec3 col = albedo * ambient(n) * (1.0 + u_bounce) * ao;
    float gloss = clamp(u_gloss, 0.0, 1.0);
    float specPow = mix(6.0, 160.0, gloss * gloss);
    float specNorm = (specPow + 8.0) / 25.0;
    if (u_hasSun != 0) {
        vec3 l = -u_sunDir;
        float ndl = max(dot(n, l), 0.0);
        float sh = ndl > 0.0 ? mix(1.0, shadowFactor(v_pos, n, ndl), u_shadowStrength) : 1.0;
        vec3 h = normalize(l + v);
        float spec = pow(max(dot(n, h), 0.0), specPow) * specNorm * gloss * 0.35;
        col += u_sunColor * (albedo * ndl + spec * ndl) * sh;
        // Shade on sunlit surfaces keeps a little bounce light.
        col += albedo * u_sunColor * 0.06 * (1.0 - sh) * ndl;
    }
    for (int i = 0; i < 8; ++i) {
        if (i >= u_lightCount) break;
        vec3 d = u_lightPos[i].xyz - v_pos;
        float dist = length(d);
        float range = u_lightPos[i].w;
        if (dist >= range) continue;
        vec3 l = d / max(dist, 1e-4);
        float ndl = max(dot(n, l), 0.0);
        float x = dist / range;
        float att = clamp(1.0 - x * x, 0.0, 1.0);
        att = att * att / (1.0 + 0.6 * dist * dist / (range * 0.2 + 0.5));
        vec3 h = normalize(l + v);
        float spec = pow(max(dot(n, h), 0.0), specPow) * specNorm * gloss * 0.35;
#ifdef OCCLUSION
        att *= lampReach(u_lightPos[i].xyz, occ.y);
#endif
        col += u_lightColor[i] * (albedo * ndl + spec * ndl) * att * lampAo;
    }
    // Indoors the fill (moonlight) hardly reaches.
    col += fillLight(albedo, n) * lampAo * (1.0 - 0.85 * occ.y);
    col += v_emission;
#ifdef WATER
    float fres = pow(1.0 - max(dot(n, v), 0.0), 4.0);
    vec3 refl = skyReflection(reflect(-v, n));
    col = mix(col, refl, 0.25 + 0.6 * fres);
    if (u_hasSun != 0) {
        vec3 h = normalize(-u_sunDir + v);
        col += u_sunColor * pow(max(dot(n, h), 0.0), 220.0) * 3.0;
    }
    alpha = clamp(alpha + fres * 0.4, 0.0, 1.0);
#endif
    o_color = vec4(finish(applyFog(col, v_pos)), alpha);
}
)";
}

// Uses the same locations for position and matrix as meshVertex, so the mesh vertex arrays and
// instance data serve both. The u_viewProj given here must equal the lit programs' u_shadowVP, or
// their lookups would land on the wrong texels.
std::string shadowVertex() {
    return std::string(R"(
layout(location = 0) in vec3 a_pos;
layout(location = 3) in vec4 a_m0;
layout(location = 4) in vec4 a_m1;
layout(location = 5) in vec4 a_m2;
layout(location = 6) in vec4 a_m3;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * (mat4(a_m0, a_m1, a_m2, a_m3) * vec4(a_pos, 1.0)); }
)");
}

// No colour is written: the rasterizer stores the depth by itself, and depth is what the shadow
// lookup compares.
std::string shadowFragment() {
    return "void main() {}\n";
}

// Needs no vertex data, just a draw of three vertices: ids 0, 1 and 2 give (-1, -1), (3, -1) and
// (-1, 3), and clipping cuts the triangle to the screen. With z equal to w the depth is 1.0, the
// far plane, so against a depth buffer cleared to 1 the test must accept equal values.
std::string fullscreenVertex() {
    return std::string(R"(
out vec2 v_ndc;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    v_ndc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)");
}

// Each pixel's view ray runs from u_eye to its point on the far plane, so u_invViewProj and u_eye
// must come from the same camera. The sun's height drives the colours: day is 0.5 at a height of
// 0.05 and full from 0.22, while the warm low tint peaks at 0.04 and is gone by 0.39. Without a
// sun a fixed direction about 0.6 high is used, which gives full day and no low tint.
std::string skyFragment() {
    // Cloud cover moves the noise threshold: at 0.5, noise below 0.40 is clear and above 0.80 is
    // full cloud. Adding 0.12 to the ray's height keeps the cloud plane finite at the horizon,
    // where the layer fades out. Night is added after the exposure is applied, so the exposure
    // does not dim it: at full day with exposure 0.5, half of the night shows. About one star cell
    // in 286 passes the 0.9965 step, and clouds hide stars by their density.
    return std::string(kCommon) + R"(
in vec2 v_ndc;
out vec4 o_color;
uniform mat4 u_invViewProj;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform int u_hasSun;
uniform float u_skyExposure;
uniform float u_rotation; // radians
uniform vec3 u_skyTint;
uniform vec3 u_horizonTint;
uniform vec3 u_groundColor;
uniform float u_cloudCover;
uniform float u_time;
uniform int u_stars;

float hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}
float noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash(i), hash(i + vec2(1, 0)), u.x), mix(hash(i + vec2(0, 1)), hash(i + vec2(1, 1)), u.x), u.y);
}
float fbm(vec2 p) {
    float s = 0.0, a = 0.5;
    for (int i = 0; i < 4; ++i) { s += a * noise(p); p = p * 2.03 + vec2(17.0, 9.0); a *= 0.5; }
    return s;
}

void main() {
    vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - u_eye);
    vec3 toSun = u_hasSun != 0 ? -u_sunDir : normalize(vec3(0.3, 0.5, 0.6));
    float elev = toSun.y;
    float day = smoothstep(-0.12, 0.22, elev);
    float low = 1.0 - smoothstep(0.0, 0.35, abs(elev - 0.04));

    vec3 zenithDay = vec3(0.16, 0.34, 0.78) * u_skyTint;
    vec3 horizonDay = vec3(0.62, 0.76, 0.92) * u_horizonTint;
    vec3 horizonLow = vec3(1.0, 0.52, 0.26);
    vec3 zenithNight = vec3(0.006, 0.01, 0.03);
    vec3 horizonNight = vec3(0.025, 0.035, 0.07);
    vec3 zenith = mix(zenithNight, mix(zenithDay, zenithDay * vec3(0.7, 0.6, 0.8), low * 0.5), day);
    vec3 horizon = mix(horizonNight, mix(horizonDay, horizonLow, low * 0.85), day);

    float up = max(dir.y, 0.0);
    vec3 col = mix(horizon, zenith, pow(up, 0.45));
    // Warm glow around the sun, stronger when it is low.
    float cosA = dot(dir, toSun);
    if (u_hasSun != 0) {
        col += u_sunColor * pow(max(cosA, 0.0), 6.0) * (0.12 + 0.5 * low) * day;
        col += u_sunColor * pow(max(cosA, 0.0), 64.0) * 0.6;
        float disc = smoothstep(0.9994, 0.9998, cosA);
        col += u_sunColor * disc * 30.0 * step(-0.02, dir.y);
    }
    // Clouds on a flat layer above the town, turning with the sky.
    float cloud = 0.0;
    if (dir.y > 0.0 && u_cloudCover > 0.0) {
        float cr = cos(u_rotation), sr = sin(u_rotation);
        vec3 rd = vec3(cr * dir.x - sr * dir.z, dir.y, sr * dir.x + cr * dir.z);
        vec2 uv = rd.xz / (rd.y + 0.12) * 0.9 + vec2(u_time * 0.004, u_time * 0.0015);
        float n = fbm(uv);
        float cover = clamp(u_cloudCover, 0.0, 1.0);
        float c = smoothstep(1.0 - cover * 0.9 - 0.15, 1.05 - cover * 0.9 + 0.2, n);
        c *= smoothstep(0.0, 0.18, dir.y);
        vec3 lit = mix(vec3(0.05, 0.06, 0.09), vec3(1.0, 0.97, 0.93), day) + u_sunColor * 0.25 * low;
        // Thicker cloud is darker underneath: reuse the density instead of more noise.
        vec3 shade = mix(horizon, lit, 0.45 + 0.55 * (1.0 - c * 0.6) * smoothstep(0.3, 0.9, n));
        col = mix(col, shade * (0.7 + 0.3 * up), c * 0.85);
        cloud = c;
    }
    // Below the horizon: the ground colour, fading in quickly.
    if (dir.y < 0.0) col = mix(horizon, u_groundColor * (0.25 + 0.75 * day), smoothstep(0.0, 0.08, -dir.y));
    col *= u_skyExposure;
    // As the daylight fades ("_Exposure" towards 0) the night sky shows: deep blue
    // over a lighter horizon, with stars on the quality levels that have them.
    float dark = 1.0 - clamp(u_skyExposure, 0.0, 1.0) * day;
    if (dark > 0.0) {
        vec3 nightHorizon = vec3(0.035, 0.05, 0.1), nightZenith = vec3(0.003, 0.006, 0.024);
        vec3 night = mix(nightHorizon, nightZenith, pow(max(dir.y, 0.0), 0.5));
        if (dir.y < 0.0) night = mix(nightHorizon, u_groundColor * 0.03, smoothstep(0.0, 0.08, -dir.y));
        if (u_stars != 0 && dir.y > 0.02) {
            float cr = cos(u_rotation), sr = sin(u_rotation);
            vec3 rd = vec3(cr * dir.x - sr * dir.z, dir.y, sr * dir.x + cr * dir.z);
            vec2 sp = rd.xz / (rd.y + 0.35) * 170.0;
            vec2 cell = floor(sp);
            float h = hash(cell);
            float star = step(0.9965, h) * smoothstep(0.16, 0.02, length(fract(sp) - 0.5));
            star *= (0.35 + 0.65 * hash(cell + 7.0)) * smoothstep(0.02, 0.3, dir.y);
            // A faint twinkle, out of step from star to star.
            star *= 0.8 + 0.2 * sin(u_time * 2.3 + h * 400.0);
            night += vec3(0.85, 0.9, 1.0) * star * 1.6 * (1.0 - cloud);
        }
        col += night * dark;
    }
    if (u_fog != 0) col = mix(col, u_fogColor, (1.0 - smoothstep(0.0, 0.25, abs(dir.y))) * 0.6);
    o_color = vec4(finish(col), 1.0);
}
)";
}

// The attributes describe a whole quad, so they must advance per instance, with four vertices
// drawn as a triangle strip: ids 0 to 3 give (-1, -1), (1, -1), (-1, 1) and (1, 1). As corners run
// from -1 to 1, a_right and a_up are half the width and height. a_uv.xy belongs to the first
// corner and a_uv.zw to the opposite one.
std::string quadVertex() {
    return std::string(R"(
layout(location = 0) in vec4 a_center;
layout(location = 1) in vec4 a_right;
layout(location = 2) in vec4 a_up;
layout(location = 3) in vec4 a_uv;
layout(location = 4) in vec4 a_color;
uniform mat4 u_viewProj;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_color;
out vec3 v_pos;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) != 0 ? 1.0 : -1.0, (gl_VertexID & 2) != 0 ? 1.0 : -1.0);
    vec3 p = a_center.xyz + a_right.xyz * corner.x + a_up.xyz * corner.y;
    v_local = corner;
    v_uv = mix(a_uv.xy, a_uv.zw, corner * 0.5 + 0.5);
    v_color = a_color;
    v_pos = p;
    gl_Position = u_viewProj * vec4(p, 1.0);
}
)");
}

// Text alpha crosses one half where the distance field is 0.5, and fwidth keeps that edge about a
// pixel wide at any size. Rain has its full alpha at the middle of the a_up end and 0.15 of it at
// the other, falling to 0 at the sides. The vertex colour is taken as linear already, while a
// sprite's texture is converted first. Colour is not multiplied by alpha, so blending has to do
// that, and it acts on values finish() has already encoded.
std::string quadFragment() {
    return std::string(kCommon) + R"(
in vec2 v_uv;
in vec2 v_local;
in vec4 v_color;
in vec3 v_pos;
out vec4 o_color;
uniform sampler2D u_tex;
uniform int u_mode; // 0 sprite, 1 text, 2 rain
uniform int u_hasTex;
void main() {
    if (u_mode == 1) {
        float d = texture(u_tex, v_uv).a;
        float w = max(fwidth(d), 1e-4) * 0.7;
        float a = smoothstep(0.5 - w, 0.5 + w, d) * v_color.a;
        if (a <= 0.003) discard;
        o_color = vec4(finish(applyFog(v_color.rgb, v_pos)), a);
    } else if (u_mode == 2) {
        // A streak: bright head, fading tail, soft sides.
        float along = v_local.y * 0.5 + 0.5;
        float side = 1.0 - abs(v_local.x);
        float a = v_color.a * side * mix(0.15, 1.0, along);
        o_color = vec4(finish(applyFog(v_color.rgb, v_pos)), a);
    } else {
        vec4 t = u_hasTex != 0 ? texture(u_tex, v_uv) : vec4(1.0);
        vec4 c = vec4(v_color.rgb * toLinear(t.rgb), v_color.a * t.a);
        if (c.a <= 0.003) discard;
        o_color = vec4(finish(applyFog(c.rgb, v_pos)), c.a);
    }
}
)";
}

} // namespace engine::gl::shaders
