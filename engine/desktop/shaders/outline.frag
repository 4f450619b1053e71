// The band outside a box's outline: the box's colour there, as opaque as the share of the pixel
// the box covers, from how far the pixel's centre lies from the outline edge (a half on it,
// nothing half a pixel out).
precision mediump float;

in vec3 vLit;
flat in highp vec4 vSegment;  // see outline.vert

out vec4 fragColor;

void main() {
    highp vec2 a = vSegment.xy;
    highp vec2 ab = vSegment.zw - a;
    highp vec2 p = gl_FragCoord.xy - a;
    highp float t = clamp(dot(p, ab) / max(dot(ab, ab), 1e-6), 0.0, 1.0);
    float cover = clamp(0.5 - length(p - ab * t), 0.0, 1.0);
    if (cover <= 0.0) discard;
    fragColor = vec4(vLit, cover);
}
