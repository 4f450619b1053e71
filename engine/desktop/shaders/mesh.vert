// Any mesh in its vertex colours: the lab's shapes and wireframes.
precision highp float;

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;

uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;

out vec3 vNormal;
out vec4 vColor;

void main() {
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
