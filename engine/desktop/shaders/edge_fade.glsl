// Put before quad.frag: the world's sprites fade over their last pixel by the share of it they
// cover, which smooths a sprite's edge where nothing smooths the frame after it is drawn. Their
// pictures' coordinates run from 0 to 1 across each quad, so they tell how far the quad's edge is.
#define EDGE_FADE 1
