// The sky behind the scene: the camera's background colour at the top, shading to uBottom
// towards the bottom edge, with a faint dither so the gradient shows no bands. A flat sky has the
// same colour at both ends and no dither.
precision highp float;

uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uStart;   // share of the height, from the top, where the shading begins
uniform float uDither;  // 0 for a flat sky

// fromTop: 0 at the top edge, 1 at the bottom.
vec3 Sky(float fromTop) {
    float t = smoothstep(uStart, 1.0, fromTop);
    vec3 color = mix(uTop, uBottom, t);
    // An arithmetic hash of the pixel: sine is dear on a software renderer.
    vec3 q = fract(vec3(gl_FragCoord.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    float dither = fract((q.x + q.y) * q.z) - 0.5;
    return color + dither * (t > 0.0 ? uDither : 0.0);
}
