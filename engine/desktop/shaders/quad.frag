precision mediump float;
precision mediump sampler2D;

in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
#ifdef EDGE_FADE
    // How far inside the nearest edge the pixel's centre lies, in pixels.
    vec2 perPixel = sqrt(dFdx(vUv) * dFdx(vUv) + dFdy(vUv) * dFdy(vUv));
    vec2 inside = min(vUv, 1.0 - vUv) / max(perPixel, vec2(1e-6));
    fragColor.a *= clamp(min(inside.x, inside.y) + 0.5, 0.0, 1.0);
#endif
}
