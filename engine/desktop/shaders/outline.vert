// The band just outside a box's outline (see BoxOutlines.h), placed on the CPU. It is lit here,
// at its corners, as the box is at its outline: the band is a pixel wide and at most half
// opaque, and lighting it a pixel at a time would cost a software renderer a full lit shader for
// every block of pixels the thin band touches.
precision highp float;

layout(location = 0) in vec4 aClip;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec4 aWorld;   // w: the box's finish
layout(location = 3) in vec4 aNormal;
layout(location = 4) in vec4 aSegment;

uniform mat4 uLightMatrix;    // world to shadow-map coordinates (0..1)
uniform float uNormalOffset;  // world units a receiver's lookup moves out along its normal

out vec3 vLit;
flat out vec4 vSegment;  // the outline edge, in window pixels

void main() {
    vec3 world = aWorld.xyz;
    vec3 n = normalize(aNormal.xyz);
    bool wood = aWorld.w > 0.5;
    vec3 albedo = aColor.rgb;
    // A wooden top's planks, in their mean tone (box.frag draws them in full).
    if (wood && n.y > 0.5) albedo *= vec3(0.91, 0.82, 0.67);
    float shadow = Shadow(uLightMatrix * vec4(world + n * uNormalOffset, 1.0));
    vLit = min(Lit(albedo, LightAt(n, world, shadow, wood ? 0.25 : 1.0)), vec3(1.0));
    vSegment = aSegment;
    gl_Position = aClip;
}
