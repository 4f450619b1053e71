// The boxes' surfaces: smooth plastic, or light wood planks laid along z, drawn from the world
// position so that no texture is needed.
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vShadow;
flat in float vFinish;
#ifdef FACE_PRINTS
in vec3 vBoxPoint;
in vec3 vBoxNormal;
flat in vec4 vPrint;
flat in vec4 vPrintTint;

precision mediump sampler2DArray;
uniform sampler2DArray uPrints;
// Each face's print axes in the box's own axes, in the faces' order: -z, +z, -x, +x, +y, -y.
uniform vec3 uPrintAcross[6];
uniform vec3 uPrintUp[6];

// The picture printed where this point lies, with its cover (alpha); clear on a face without one.
vec4 Print() {
    vec3 a = abs(vBoxNormal);
    int face;
    if (a.z >= a.x && a.z >= a.y)
        face = vBoxNormal.z < 0.0 ? 0 : 1;
    else if (a.x >= a.y)
        face = vBoxNormal.x < 0.0 ? 2 : 3;
    else
        face = vBoxNormal.y > 0.0 ? 4 : 5;
    float carries = mod(floor(vPrint.y / exp2(float(face))), 2.0);
    vec2 st = vec2(0.5 + dot(vBoxPoint, uPrintAcross[face]) * vPrint.z,
                   0.5 - dot(vBoxPoint, uPrintUp[face]) * vPrint.w);
    vec4 picture = texture(uPrints, vec3(st, vPrint.x)) * vPrintTint;
    return vec4(picture.rgb, picture.a * carries);
}
#endif

out vec4 fragColor;

// A hash from arithmetic alone: sine is dear on a software renderer.
float Hash(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x),
               mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0, 1.0)), u.x), u.y);
}

// Planks 1.5 wide across x, boards 9 long along z with staggered ends, streaked grain.
vec3 Wood(vec3 albedo, vec3 p) {
    const float kPlank = 1.5;
    const float kBoard = 9.0;
    float plank = floor(p.x / kPlank);
    float across = p.x - plank * kPlank;
    float along = p.z + Hash(vec2(plank, 7.0)) * kBoard;
    float board = floor(along / kBoard);
    float lengthwise = along - board * kBoard;
    float tone = 0.92 + 0.08 * Hash(vec2(plank, board));
    float streaks = Noise(vec2(across * 7.0, along * 0.25) + vec2(plank * 13.0, 0.0));
    float fine = Noise(vec2(across * 38.0, along * 0.8));
    float grain = 0.90 + 0.07 * streaks + 0.03 * fine;
    // Joints a few hundredths wide, widened where they would fall between pixels.
    float wx = max(0.025, fwidth(p.x) * 1.2);
    float wz = max(0.025, fwidth(p.z) * 1.2);
    float joint = min(smoothstep(0.0, wx, across) * smoothstep(0.0, wx, kPlank - across),
                      smoothstep(0.0, wz, lengthwise) * smoothstep(0.0, wz, kBoard - lengthwise));
    vec3 warm = albedo * vec3(1.0, 0.9, 0.74);
    return warm * tone * grain * mix(0.82, 1.0, joint);
}

void main() {
    vec3 n = normalize(vNormal);
    float shadow = Shadow(vShadow);
#ifdef WOOD_FINISH
    bool wood = vFinish > 0.5;
#else
    bool wood = false;  // plain boxes only: the planks are compiled out
#endif
    vec3 albedo = vColor.rgb;
    // Only the top of a wooden box shows planks; its sides are end grain, plain.
    if (wood && n.y > 0.5) albedo = Wood(albedo, vWorld);
    Light light = LightAt(n, vWorld, shadow, wood ? 0.25 : 1.0);
    vec3 lit = min(Lit(albedo, light), vec3(1.0));
#ifdef FACE_PRINTS
    vec4 print = Print();
    lit = mix(lit, PrintLit(print.rgb, light), print.a);
#endif
    fragColor = vec4(lit, vColor.a);
}
