// A translucent box in the light's view, for the effects' opacity map (see lighting.glsl): what
// it keeps from the light, and its depth.
precision mediump float;

in vec4 vColor;

out vec4 fragColor;

void main() {
    fragColor = vec4(vec3(vColor.a), gl_FragCoord.z);
}
