// The sky drawn as a pass of its own, where the scene is not smoothed by the post pass (which
// lays the sky under the scene itself).
in vec2 vUv;

out vec4 fragColor;

void main() {
    fragColor = vec4(Sky(1.0 - vUv.y), 1.0);
}
