// A sprite, a ribbon or a particle in the light's view, for the effects' opacity map (see
// lighting.glsl), with the same opacity the colour pass blends with: the picture's alpha times the
// tint's, so that a soft dot leaves a round, soft shadow and a ribbon one with soft edges that
// fades along its length. Clear parts are dropped, so they leave no depth behind.
precision mediump float;
precision mediump sampler2D;

in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
    float opacity = texture(uTexture, vUv).a * vColor.a;
    if (opacity < 1.0 / 255.0) discard;
    fragColor = vec4(vec3(opacity), gl_FragCoord.z);
}
