// Boxes with rounded edges, one instance per box. Each vertex names a corner of the unit cube
// (aCorner, +1 or -1 per axis) and the normal of the rounded surface there (aNormal); the box is
// the inner box, shrunk by the edge radius on every side, grown by a ball of that radius. So the
// radius is in world units whatever the box's scale, and a radius of 0 is the sharp box.
precision highp float;

layout(location = 0) in vec3 aCorner;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aParams;  // x: edge radius as a share of the smallest side, y: finish
layout(location = 4) in mat4 aModel;   // locations 4 to 7

#ifdef FACE_PRINTS
// x: the picture's layer, y: the faces that carry it (a bit each, in the faces' order), zw: the
// layer's texture coordinates per unit of the box's side, across and up.
layout(location = 8) in vec4 aPrint;
layout(location = 9) in vec4 aPrintTint;
out vec3 vBoxPoint;   // the point in the box's own axes, the box a unit cube
out vec3 vBoxNormal;  // its normal in those axes
flat out vec4 vPrint;
flat out vec4 vPrintTint;
#endif

uniform mat4 uViewProjection;
uniform mat4 uLightMatrix;    // world to shadow-map coordinates (0..1)
uniform float uNormalOffset;  // world units a receiver's lookup moves out along its normal

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vShadow;
flat out float vFinish;

void main() {
    vec3 axisX = aModel[0].xyz;
    vec3 axisY = aModel[1].xyz;
    vec3 axisZ = aModel[2].xyz;
    vec3 size = vec3(length(axisX), length(axisY), length(axisZ));
    mat3 turn = mat3(axisX / max(size.x, 1e-6), axisY / max(size.y, 1e-6),
                     axisZ / max(size.z, 1e-6));
    float radius = aParams.x * min(size.x, min(size.y, size.z));
    vec3 world = (aModel * vec4(aCorner * 0.5, 1.0)).xyz + turn * ((aNormal - aCorner) * radius);
    vec3 normal = normalize(turn * aNormal);
    vWorld = world;
    vNormal = normal;
    vColor = aColor;
    vFinish = aParams.y;
    vShadow = uLightMatrix * vec4(world + normal * uNormalOffset, 1.0);
    gl_Position = uViewProjection * vec4(world, 1.0);
#ifdef FACE_PRINTS
    vBoxPoint = aCorner * 0.5 + (aNormal - aCorner) * radius / max(size, vec3(1e-6));
    vBoxNormal = aNormal;
    vPrint = aPrint;
    vPrintTint = aPrintTint;
#endif
}
