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
    // A little brighter than the face under it, so that the printing stays clear on every side.
    vec3 lit = Shade(color.rgb, n, vPosition, shadow, 1.0) * 1.15;
    fragColor = vec4(min(lit, vec3(1.0)), color.a);
}
