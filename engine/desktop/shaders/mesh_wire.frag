// The markers run from 1 at their corner to 0 along the opposite edge, so the smallest of the
// three is the distance to the nearest edge; divided by its change per pixel it is that distance
// in pixels, which keeps the line about 1.5 pixels wide at any size and angle.
precision highp float;

in vec3 vNormal;
in vec4 vColor;

uniform vec4 uColor;

out vec4 fragColor;

void main() {
    vec3 marker = vColor.rgb;
    vec3 perPixel = max(fwidth(marker), vec3(1e-5));
    vec3 pixels = marker / perPixel;
    float toEdge = min(min(pixels.x, pixels.y), pixels.z);
    float coverage = 1.0 - smoothstep(0.75, 1.75, toEdge);
    if (coverage <= 0.01) discard;
    fragColor = vec4(uColor.rgb, uColor.a * coverage);
}
