// Pictures lying on a surface (a cube's numbers): lit and shadowed as the surface under them, so
// a number in the shade darkens with its face. The quad's normal comes from its own slope.
precision highp sampler2D;

in vec2 vUv;
in vec4 vColor;
in vec3 vPosition;

uniform sampler2D uTexture;
uniform mat4 uLightMatrix;
uniform float uNormalOffset;

out vec4 fragColor;

void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    vec3 n = normalize(cross(dFdx(vPosition), dFdy(vPosition)));
    if (dot(n, uEye - vPosition) < 0.0) n = -n;
    float shadow = Shadow(uLightMatrix * vec4(vPosition + n * uNormalOffset, 1.0));
    fragColor = vec4(PrintLit(color.rgb, LightAt(n, vPosition, shadow, 1.0)), color.a);
}
