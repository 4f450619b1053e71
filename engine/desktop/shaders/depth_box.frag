// A translucent box's depth in the light's view, by its opacity.
in vec4 vColor;

void main() {
    if (!Covers(vColor.a)) discard;
}
