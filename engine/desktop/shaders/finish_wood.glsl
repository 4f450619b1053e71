// Put before box.frag: the program also draws boxes of the wooden finish. Boxes without it are
// drawn by a program without the planks, which a software renderer would otherwise work out on
// every pixel of every box and then throw away.
#define WOOD_FINISH 1
