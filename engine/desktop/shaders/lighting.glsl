// Light and shadow shared by everything lit: one directional light with a filtered shadow map, a
// sky-and-ground ambient that keeps the faces of one box close in tone, and a soft highlight.
precision highp float;
precision highp sampler2DShadow;

uniform vec3 uLight;  // unit vector towards the light
uniform vec3 uEye;    // camera position
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;  // one texel of the map in its coordinates; 0: no shadows
// The effects' opacity map, drawn each frame over the same square as the boxes' kept map, so that
// the boxes' map need not be redrawn while only effects move. A depth map holds one depth a texel
// and no share of light; this one holds, a texel, what the effects let through (multiplied over
// all of them) and the depth of the nearest, in the effects' own depth range, so eight bits
// place it finely. One filtered lookup gives a smooth, soft share of shadow, where a screen-door
// pattern in a depth map would need four lookups to hide its pattern on every lit pixel.
precision mediump sampler2D;
uniform sampler2D uEffectMap;
uniform float uEffectsCast;  // 0: no effect casts this frame
uniform vec4 uEffectRect;    // where effects cast, in map coordinates: lower corner, upper corner
uniform vec2 uEffectDepth;   // the boxes' map depth to the effects' depth range: scale, offset

// The share of light the effects let through to p, a point in the boxes' map.
float EffectLight(vec3 p) {
    if (uEffectsCast <= 0.0 || any(lessThan(p.xy, uEffectRect.xy)) ||
        any(greaterThan(p.xy, uEffectRect.zw)))
        return 1.0;
    vec2 e = texture(uEffectMap, p.xy).rg;
    float depth = p.z * uEffectDepth.x + uEffectDepth.y;
    // Only what lies beyond the nearest effect, seen from the light, is shaded by them; the
    // step is softened over a few of the depth's steps.
    float behind = clamp((depth - e.y) * 64.0, 0.0, 1.0);
    return 1.0 - behind * (1.0 - e.x);
}

float Shadow(vec4 coord) {
    if (uShadowTexel <= 0.0) return 1.0;
    vec3 p = coord.xyz / coord.w;
    // Outside the map nothing is known to stand in the light's way.
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Two filtered comparisons (each already blends four texels) a texel and a half apart on a
    // diagonal: a penumbra about three texels wide for the price of two lookups, which a
    // software renderer feels on every pixel of the floor.
    vec2 d = vec2(0.75, -0.75) * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + d, p.z)) + texture(uShadowMap, vec3(p.xy - d, p.z));
    // Where the boxes already shade the point fully, the effects cannot darken it further.
    return lit > 0.0 ? lit * 0.5 * EffectLight(p) : 0.0;
}

// The light at a point: what multiplies the surface's colour, and the highlight and sheen added
// over it. gloss 0 is matt, 1 a smooth plastic.
struct Light {
    vec3 diffuse;
    float added;
};

Light LightAt(vec3 normal, vec3 world, float shadow, float gloss) {
    vec3 toEye = normalize(uEye - world);
    float direct = max(dot(normal, uLight), 0.0) * shadow;
    float sky = 0.5 + 0.5 * normal.y;
    vec3 ambient = mix(vec3(0.56, 0.55, 0.58), vec3(0.66, 0.67, 0.70), sky);
    vec3 halfway = normalize(uLight + toEye);
    // Powers by multiplying: pow is dear on a software renderer.
    float h = max(dot(normal, halfway), 0.0);
    float h4 = h * h * h * h;
    float h8 = h4 * h4;
    float h32 = h8 * h8 * h8 * h8;
    float highlight = h32 * h8 * 0.28 * gloss * shadow;
    float rim = 1.0 - max(dot(normal, toEye), 0.0);
    float rim2 = rim * rim;
    float sheen = rim2 * rim2 * rim * 0.12 * gloss;
    return Light(ambient + 0.34 * direct, highlight + sheen);
}

vec3 Lit(vec3 albedo, Light light) {
    return albedo * light.diffuse + vec3(light.added);
}

vec3 Shade(vec3 albedo, vec3 normal, vec3 world, float shadow, float gloss) {
    return Lit(albedo, LightAt(normal, world, shadow, gloss));
}

// A picture printed on a surface (a cube's number): a little brighter than the surface under it,
// so that the printing stays clear on every side.
vec3 PrintLit(vec3 picture, Light light) {
    return min(Lit(picture, light) * 1.15, vec3(1.0));
}
