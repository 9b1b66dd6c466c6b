// Shader sources: lit and unlit meshes, particles, terrain, the procedural sky and the canvases.
#include "engine/render/gl/GLShaders.h"

namespace gl_shaders {

// Holds the GLSL text for meshes, sky and canvases as strings that carry no version line. To
// compile one, join Prologue's text, then the #define lines that choose a variant, then the body,
// because GLSL accepts only comments and white space before #version. The mesh vertex shader hands
// world position, normal, UV and colour to the mesh fragment shader, and both halves need the same
// SKINNED setting, since vLook exists only under it. The sky and canvas pairs take no variants.
std::string Prologue(bool es) {
    // GLSL ES gives fragment shaders no default precision for float, so they would not compile
    // without the precision line; desktop GLSL needs none.
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// A bone's rows lie side by side: bone 5 reads texels 15, 16 and 17 of row uBoneRow, and adding
// 0.5 keeps an interpolated 4.999 from becoming 4. SKINNED wins over INSTANCED if both are
// defined. The dot of a row with (position, 1) gives one world coordinate, translation included.
// The cofactors keep normals right under uneven scale without an inverse: scaling x by 2 turns
// normal (1,1,0) into (1,2,0), the direction of the inverse transpose's (0.5,1,0). Multiplying by
// side keeps normals from turning inward in mirrored placements.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
uniform vec4 uTexST;
#ifdef SKINNED
// Merged bodies: each vertex's bone is a part; three rows of its placement per bone, a texel a
// row (a texture holds more bones than uniforms would).
layout(location = 4) in float aBone;
// Each vertex's part look: its layer of uLayers and its glossiness (below 0: unlit).
layout(location = 5) in vec2 aLook;
uniform highp sampler2D uBones; // a row a body
uniform int uBoneRow;
flat out vec2 vLook;
#endif
#ifdef INSTANCED
// Repeated meshes in one draw: three rows of each copy's placement.
layout(location = 6) in vec4 aRow0;
layout(location = 7) in vec4 aRow1;
layout(location = 8) in vec4 aRow2;
#endif
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
#if defined(SKINNED) || defined(INSTANCED)
#ifdef SKINNED
    int b = int(aBone + 0.5) * 3;
    vec4 r0 = texelFetch(uBones, ivec2(b, uBoneRow), 0), r1 = texelFetch(uBones, ivec2(b + 1, uBoneRow), 0),
         r2 = texelFetch(uBones, ivec2(b + 2, uBoneRow), 0);
#else
    vec4 r0 = aRow0, r1 = aRow1, r2 = aRow2;
#endif
    vec4 p = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(r0, p), dot(r1, p), dot(r2, p), 1.0);
    // The normal matrix up to its scale (the fragment normalises): the cofactors, signed.
    vec3 c0 = vec3(r0.x, r1.x, r2.x), c1 = vec3(r0.y, r1.y, r2.y), c2 = vec3(r0.z, r1.z, r2.z);
    vec3 c12 = cross(c1, c2);
    float side = dot(c0, c12) < 0.0 ? -1.0 : 1.0;
    vNormal = mat3(c12, cross(c2, c0), cross(c0, c1)) * aNormal * side;
#ifdef SKINNED
    vLook = aLook;
#endif
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
#endif
    vWorldPos = world.xyz;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// TERRAIN reads the vertex colour as four layer weights and divides them by their sum. PARTICLE
// doubles the colour, so a tint of 0.5 leaves the texture unchanged. Normals flip on back faces,
// so both sides can be lit. Point light falls with the square of the remaining range: at half
// range a quarter is left. A spot's outer cosine must be below its inner one, as smoothstep is
// undefined otherwise. FogFactor is the share of own colour kept: linear fog from 10 to 50 keeps
// 0.75 at distance 20. Without ALPHA or PARTICLE, alpha is forced to 1.
const char* kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uMainTex;
uniform vec4 uColor;
uniform float uGloss;
uniform vec3 uCameraPos;
uniform vec3 uAmbient;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uPointCount;
uniform vec4 uPointPos[4];   // position, range
uniform vec4 uPointColor[4]; // colour x intensity, cosine of the spot's outer half-angle (-2: point)
uniform vec4 uPointDir[4];   // spot direction, cosine of the inner half-angle
uniform vec4 uFog;           // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
uniform vec3 uFogColor;
#ifdef TERRAIN
uniform sampler2D uSplat0;
uniform sampler2D uSplat1;
uniform sampler2D uSplat2;
uniform sampler2D uSplat3;
uniform vec4 uLayerColor[4];
uniform vec4 uTileSize;
#endif
#ifdef SKINNED
#ifdef GL_ES
precision mediump sampler2DArray;
#endif
uniform sampler2DArray uLayers;
flat in vec2 vLook;
#define GLOSS vLook.y
#else
#define GLOSS uGloss
#endif

vec3 Light(vec3 albedo, vec3 n, vec3 p) {
    float gloss = GLOSS;
    vec3 v = normalize(uCameraPos - p);
    vec3 l = -uSunDir;
    float ndl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float shininess = mix(8.0, 128.0, clamp(gloss, 0.0, 1.0));
    float spec = pow(max(dot(n, h), 0.0), shininess) * gloss * step(0.0, dot(n, l));
    vec3 diffuse = uAmbient + uSunColor * ndl;
    vec3 specular = uSunColor * spec * 0.6;
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPos[i].xyz - p;
        float dist = length(d);
        vec3 ld = d / max(dist, 1e-4);
        float att = clamp(1.0 - dist / max(uPointPos[i].w, 1e-4), 0.0, 1.0);
        att *= att;
        if (uPointColor[i].w > -1.5) {
            float c = dot(-ld, uPointDir[i].xyz);
            att *= smoothstep(uPointColor[i].w, uPointDir[i].w, c);
        }
        float pn = max(dot(n, ld), 0.0);
        diffuse += uPointColor[i].rgb * pn * att;
        vec3 ph = normalize(ld + v);
        specular += uPointColor[i].rgb * pow(max(dot(n, ph), 0.0), shininess) * gloss * att * 0.6 * step(0.0, pn);
    }
    return albedo * diffuse + specular;
}

float FogFactor(float dist) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.z - dist) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    float f = uFog.w * dist;
    if (uFog.x < 2.5) return clamp(exp(-f), 0.0, 1.0);
    return clamp(exp(-f * f), 0.0, 1.0);
}

void main() {
#ifdef TERRAIN
    vec4 w = vColor;
    float total = max(w.x + w.y + w.z + w.w, 1e-4);
    w /= total;
    vec3 albedo = w.x * uLayerColor[0].rgb * texture(uSplat0, vUV / uTileSize.x).rgb
                + w.y * uLayerColor[1].rgb * texture(uSplat1, vUV / uTileSize.y).rgb
                + w.z * uLayerColor[2].rgb * texture(uSplat2, vUV / uTileSize.z).rgb
                + w.w * uLayerColor[3].rgb * texture(uSplat3, vUV / uTileSize.w).rgb;
    vec4 c = vec4(albedo * uColor.rgb, 1.0);
#elif defined(SKINNED)
    vec4 c = uColor * vColor * texture(uLayers, vec3(vUV, vLook.x));
#elif defined(PARTICLE)
    vec4 c = 2.0 * uColor * vColor * texture(uMainTex, vUV);
#else
    vec4 c = uColor * vColor * texture(uMainTex, vUV);
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef SKINNED
    if (vLook.y >= 0.0)
#endif
    c.rgb = Light(c.rgb, n, vWorldPos);
#endif
    float fog = FogFactor(length(vWorldPos - uCameraPos));
#ifdef ADDITIVE
    c.rgb *= fog; // added light fades out rather than towards the fog colour
#else
    c.rgb = mix(uFogColor, c.rgb, fog);
#endif
#if !defined(ALPHA) && !defined(PARTICLE)
    c.a = 1.0;
#endif
    fragColor = c;
}
)";

// Needs no vertex buffer, only a draw of three vertices with a vertex array bound, as core GL
// demands. The corners (-1,-1), (3,-1) and (-1,3) just enclose the visible square, whose corner
// (1,1) lies on the long edge. Depth comes out as exactly 1, so the depth test must let equal
// values pass, or the sky would fail against a buffer cleared to 1.
const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    // One triangle over the whole viewport, at the far plane.
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is carried back to the far plane, divided by w, and the camera position taken off to
// give its view ray. Sky and ground blend over a thin band around the horizon, which hides the
// seam. Adding 0.15 to the height keeps the cloud coordinates finite near the horizon, and the
// noise weights 0.5, 0.3 and 0.2 sum to 1, so the cover thresholds stay within the noise's range.
// uSunSize is an angle in radians above 0, and uToSun must have unit length. With exposure 1, a
// tint of 0.5 leaves the colour unchanged.
const char* kSkyFragment = R"(
in vec2 vNdc;
layout(location = 0) out vec4 fragColor;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyTint;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec4 uTint;
uniform float uExposure;
uniform float uRotation; // radians about the vertical
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform float uSunSize;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = Hash(i), b = Hash(i + vec2(1.0, 0.0)), c = Hash(i + vec2(0.0, 1.0)), d = Hash(i + vec2(1.0, 1.0));
    return mix(mix(a, b, f.x), mix(c, d, f.x), f.y);
}

void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float y = dir.y;
    vec3 sky = mix(uHorizon, uSkyTint, pow(clamp(y, 0.0, 1.0), 0.45));
    vec3 ground = mix(uHorizon * 0.8, uGround, pow(clamp(-y, 0.0, 1.0), 0.35));
    vec3 c = mix(ground, sky, smoothstep(-0.015, 0.015, y));
    if (y > 0.0) {
        // Clouds turn with the sky's rotation.
        float s = sin(uRotation), co = cos(uRotation);
        vec3 r = vec3(co * dir.x - s * dir.z, dir.y, s * dir.x + co * dir.z);
        vec2 uv = r.xz / (r.y + 0.15) * 1.6;
        float n = Noise(uv) * 0.5 + Noise(uv * 2.1 + 7.3) * 0.3 + Noise(uv * 4.3 + 1.7) * 0.2;
        float cover = smoothstep(0.5, 0.75, n) * smoothstep(0.0, 0.25, y);
        c = mix(c, vec3(0.96, 0.97, 1.0), cover * 0.8);
    }
    float sd = dot(dir, uToSun);
    float disc = smoothstep(cos(uSunSize * 1.2), cos(uSunSize), sd);
    float glow = pow(max(sd, 0.0), 48.0) * 0.35;
    c += uSunColor * (disc + glow);
    fragColor = vec4(c * uTint.rgb * 2.0 * uExposure, 1.0);
}
)";

// Positions share uScreen's unit and start at the bottom left: with uScreen at 800 by 600, (0,0)
// lands on (-1,-1) and (400,300) on the centre. uScreen must not hold a zero.
const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With uAlphaTexture at 1 only the texel's alpha counts, so the texture's red, green and blue may
// hold anything: vertex alpha 0.5 and texel alpha 0.5 give 0.25. Any other value multiplies all
// four channels.
const char* kCanvasFragment = R"(
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
uniform sampler2D uTex;
uniform int uAlphaTexture;
void main() {
    vec4 t = texture(uTex, vUV);
    fragColor = uAlphaTexture == 1 ? vec4(vColor.rgb, vColor.a * t.a) : vColor * t;
}
)";

} // namespace gl_shaders
