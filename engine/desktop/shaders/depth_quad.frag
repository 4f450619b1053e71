// A sprite's, a ribbon's or a particle's depth in the light's view, by the same opacity the colour
// pass blends with: the picture's alpha times the tint's, so a soft dot leaves a round, soft
// shadow and a ribbon one with soft edges that fades along its length.
precision mediump sampler2D;

in vec2 vUv;
in vec4 vColor;

uniform sampler2D uTexture;

void main() {
    if (!Covers(texture(uTexture, vUv).a * vColor.a)) discard;
}
