// Edge smoothing after the fact, for targets without multisampling. Each pixel compares its
// luminance with the neighbours above and to the right (unfiltered reads, cheap on a software
// renderer: most pixels stop there); where they differ enough, an edge runs by, the other two
// neighbours are read, and the pixel is blended towards the neighbour across the edge by how far
// it stands out from its surroundings. The pixel on the other side of an edge below or to the
// left finds it in turn.
precision highp float;
precision mediump sampler2D;

in vec2 vUv;

uniform sampler2D uScene;
uniform vec2 uTexel;  // one pixel in texture coordinates

out vec4 fragColor;

float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

void main() {
    ivec2 last = textureSize(uScene, 0) - 1;
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 centre = texelFetch(uScene, p, 0).rgb;
    float m = Luma(centre);
    float n = Luma(texelFetch(uScene, ivec2(p.x, min(p.y + 1, last.y)), 0).rgb);
    float e = Luma(texelFetch(uScene, ivec2(min(p.x + 1, last.x), p.y), 0).rgb);
    float hi = max(m, max(n, e));
    if (hi - min(m, min(n, e)) < max(0.05, hi * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    float s = Luma(texelFetch(uScene, ivec2(p.x, max(p.y - 1, 0)), 0).rgb);
    float w = Luma(texelFetch(uScene, ivec2(max(p.x - 1, 0), p.y), 0).rgb);
    float lo = min(m, min(min(n, s), min(e, w)));
    hi = max(hi, max(s, w));
    float range = hi - lo;
    // An edge across y changes luminance from south to north, and so on.
    bool horizontal = abs(n + s - 2.0 * m) >= abs(e + w - 2.0 * m);
    float towards = horizontal ? (abs(n - m) >= abs(s - m) ? 1.0 : -1.0)
                               : (abs(e - m) >= abs(w - m) ? 1.0 : -1.0);
    float standsOut = clamp(abs((n + s + e + w) * 0.25 - m) / range, 0.0, 1.0);
    float blend = smoothstep(0.0, 1.0, standsOut);
    blend = blend * blend * 0.75;
    vec2 step = horizontal ? vec2(0.0, uTexel.y) : vec2(uTexel.x, 0.0);
    vec2 uv = (vec2(p) + 0.5) * uTexel + step * towards * blend;
    fragColor = vec4(texture(uScene, uv).rgb, 1.0);
}
