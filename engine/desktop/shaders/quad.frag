precision mediump float;
precision mediump sampler2D;

in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;

uniform sampler2D uTexture;

out vec4 fragColor;

void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
