// Put before box.vert and box.frag: the program also prints each box's picture on the faces that
// carry it (a cube's numbers), in the pass that lights them, instead of a second lit pass of
// quads over the faces.
#define FACE_PRINTS 1
