// Edge smoothing after the fact, for targets without multisampling. Each pixel compares its
// luminance with the neighbours above and to the right (unfiltered reads, cheap on a software
// renderer); where they differ enough, an edge runs by, the other two neighbours are read, and the
// pixel is blended towards the neighbour across the edge by how far it stands out from its
// surroundings. The blend mixes the two colours already read, which is what a filtered read part
// of the way over would give, without paying for the filtering. The pixel on the other side of an
// edge below or to the left finds it in turn.
// The scene was drawn over nothing (clear and transparent) and its alpha is how much of each
// pixel it covers; the sky is laid under it here, so that it costs no pass of its own.
precision mediump sampler2D;

in vec2 vUv;

uniform sampler2D uScene;

out vec4 fragColor;

float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

// The scene's colour over the sky at a pixel. Neighbours take the centre's sky: one row apart
// it differs by less than a step of the colour, and its dither never reads as an edge.
vec3 At(ivec2 p, vec3 sky) {
    vec4 c = texelFetch(uScene, p, 0);
    return c.rgb + (1.0 - c.a) * sky;
}

void main() {
    ivec2 last = textureSize(uScene, 0) - 1;
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 sky = Sky(1.0 - vUv.y);
    vec3 centre = At(p, sky);
    vec3 north = At(ivec2(p.x, min(p.y + 1, last.y)), sky);
    vec3 east = At(ivec2(min(p.x + 1, last.x), p.y), sky);
    float m = Luma(centre);
    float n = Luma(north);
    float e = Luma(east);
    float hi = max(m, max(n, e));
    if (hi - min(m, min(n, e)) < max(0.05, hi * 0.125)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec3 south = At(ivec2(p.x, max(p.y - 1, 0)), sky);
    vec3 west = At(ivec2(max(p.x - 1, 0), p.y), sky);
    float s = Luma(south);
    float w = Luma(west);
    float lo = min(m, min(min(n, s), min(e, w)));
    hi = max(hi, max(s, w));
    float range = hi - lo;
    // An edge across y changes luminance from south to north, and so on.
    bool horizontal = abs(n + s - 2.0 * m) >= abs(e + w - 2.0 * m);
    vec3 across = horizontal ? (abs(n - m) >= abs(s - m) ? north : south)
                             : (abs(e - m) >= abs(w - m) ? east : west);
    float standsOut = clamp(abs((n + s + e + w) * 0.25 - m) / range, 0.0, 1.0);
    float blend = smoothstep(0.0, 1.0, standsOut);
    blend = blend * blend * 0.75;
    // What a filtered read that far towards the neighbour would give, without the filtering.
    fragColor = vec4(mix(centre, across, blend), 1.0);
}
