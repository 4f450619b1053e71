// A mesh lit like the boxes' simple light, so that meshes and boxes stand in one scene; or flat.
precision mediump float;

in vec3 vNormal;
in vec4 vColor;

uniform vec4 uColor;
uniform vec3 uLight;
uniform int uLit;
uniform float uSolid;  // 1 for an opaque mesh: it covers its pixels whatever its alpha

out vec4 fragColor;

void main() {
    vec4 base = vColor * uColor;
    base.a = max(base.a, uSolid);
    if (uLit == 0) {
        fragColor = base;
        return;
    }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, uLight), 0.0);
    float sky = 0.5 + 0.5 * n.y;
    fragColor = vec4(min(base.rgb * (0.38 + 0.22 * sky + 0.5 * diffuse), vec3(1.0)), base.a);
}
