// The sky behind the scene: the camera's background colour at the top, shading to uBottom
// towards the bottom edge, with a faint dither so the gradient shows no bands.
precision highp float;

in vec2 vUv;

uniform vec3 uTop;
uniform vec3 uBottom;
uniform float uStart;  // share of the height, from the top, where the shading begins

out vec4 fragColor;

void main() {
    float fromTop = 1.0 - vUv.y;
    float t = smoothstep(uStart, 1.0, fromTop);
    vec3 color = mix(uTop, uBottom, t);
    float dither = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    fragColor = vec4(color + dither * (t > 0.0 ? 1.5 / 255.0 : 0.0), 1.0);
}
