// One triangle over the whole target, made from the vertex number alone (no buffers), on the far
// plane: with the depth test it covers only what nothing nearer has drawn.
precision highp float;

out vec2 vUv;

void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
