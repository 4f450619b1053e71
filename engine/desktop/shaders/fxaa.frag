// Edge smoothing after the fact, for targets without multisampling: where the luminance of the
// corners says an edge crosses the pixel, blend along the edge's direction.
precision highp float;
precision mediump sampler2D;

in vec2 vUv;

uniform sampler2D uScene;
uniform vec2 uTexel;  // one pixel in texture coordinates

out vec4 fragColor;

float Luma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

void main() {
    vec3 centre = texture(uScene, vUv).rgb;
    float lumaNW = Luma(texture(uScene, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float lumaNE = Luma(texture(uScene, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float lumaSW = Luma(texture(uScene, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float lumaSE = Luma(texture(uScene, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float lumaM = Luma(centre);
    float lumaMin = min(lumaM, min(min(lumaNW, lumaNE), min(lumaSW, lumaSE)));
    float lumaMax = max(lumaM, max(max(lumaNW, lumaNE), max(lumaSW, lumaSE)));
    if (lumaMax - lumaMin < max(0.04, lumaMax * 0.12)) {
        fragColor = vec4(centre, 1.0);
        return;
    }
    vec2 dir = vec2(-((lumaNW + lumaNE) - (lumaSW + lumaSE)), (lumaNW + lumaSW) - (lumaNE + lumaSE));
    float reduce = max((lumaNW + lumaNE + lumaSW + lumaSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-6.0), vec2(6.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                       texture(uScene, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 far = near * 0.5 + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb +
                                    texture(uScene, vUv + dir * 0.5).rgb);
    float lumaFar = Luma(far);
    fragColor = vec4((lumaFar < lumaMin || lumaFar > lumaMax) ? near : far, 1.0);
}
