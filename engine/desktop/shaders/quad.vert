// Textured, tinted quads: sprites, ribbons and particles in the world, the UI in pixels.
precision highp float;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;

uniform mat4 uMatrix;

out vec2 vUv;
out vec4 vColor;
out vec3 vPosition;

void main() {
    vUv = aUv;
    vColor = aColor;
    vPosition = aPosition;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
