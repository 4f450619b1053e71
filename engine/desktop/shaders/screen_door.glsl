// Translucent things in the light's view: a depth map holds one depth a texel, not a share of
// light, so a thing of opacity a writes depth on that share of texels, in a 2 x 2 ordered pattern.
// The lit shaders read this map with four filtered lookups half a texel either way of the point,
// which weigh every cell of the pattern alike: a flat opacity comes back as a smooth share of
// shadow, in quarters, with no pattern left. The map's texels are fixed in the world (the light's
// view only turns, and its corner snaps to whole texels), so the pattern holds still under a
// moving thing instead of crawling with it.
precision mediump float;

bool Covers(float alpha) {
    ivec2 q = ivec2(gl_FragCoord.xy) & 1;
    float threshold = q.x == q.y ? (q.x == 0 ? 0.125 : 0.375) : (q.x == 1 ? 0.625 : 0.875);
    return alpha > threshold;
}
