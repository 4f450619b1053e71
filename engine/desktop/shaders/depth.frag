// The shadow pass writes depth only.
precision mediump float;

void main() {}
